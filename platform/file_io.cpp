/*
 * Reads files into byte vectors and writes them through AtomicFileWriter. ReadWholeFile checks for
 * a regular file, reserves room for its size, and then lets ReadFilePrefix read it in 64 KiB
 * chunks. A writer's Open creates an unbuffered scratch file, Write gathers small pieces, Close
 * flushes, and Commit renames the scratch file over the final name. Every failing step goes
 * through Fail, which keeps the first message, closes the file and removes the scratch file. A
 * process-wide fault hook is consulted before each create, write, close and rename.
 */
#include "platform/file_io.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/file_system.h"

namespace cutimage {
namespace {

// One hook for the whole process, made on first use; an empty function makes no step fail.
FileFaultHook& FaultHook() {
  static FileFaultHook hook;
  return hook;
}

FaultAction Consult(FileStep step, const std::string& path) {
  return FaultHook() ? FaultHook()(step, path) : FaultAction::None;
}

// Writes smaller than this are gathered before they go to the file.
constexpr size_t kGatherLimit = size_t{16} << 10;

// Reserves room for size bytes. Filling megabytes of fresh memory one 4 KiB page
// fault at a time costs more than reading the file, so where the system offers
// large pages, the buffer is offered to them.
void ReserveForReading(std::vector<uint8_t>& bytes, size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const uint8_t* before = bytes.data();
  bytes.reserve(size);
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  if (bytes.data() == before || size < 2 * kLargePage) return;  // nothing fresh, or too small to matter
  const auto start = reinterpret_cast<uintptr_t>(bytes.data());
  // Only whole large pages inside the buffer are advised. Example: start 0x201000 and capacity 5
  // MiB give first 0x400000 and last 0x600000, so 2 MiB are advised.
  const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t last = (start + bytes.capacity()) & ~(kLargePage - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  bytes.reserve(size);
#endif
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) { FaultHook() = std::move(hook); }

ReadStatus ReadFilePrefix(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Folders, devices and pipes are refused before fopen, with errno set by RegularFileSize.
  if (!RegularFileSize(path)) return ReadStatus::CannotOpen;
  std::FILE* file = FOpen(path, "rb");
  if (file == nullptr) return ReadStatus::CannotOpen;
  ReadStatus status = ReadStatus::Ok;
  int readError = 0;
  uint8_t chunk[1 << 16];
  while (bytes.size() < maxBytes) {
    // The last chunk is cut to what maxBytes still allows; with maxBytes 0 the loop never runs, so
    // only the open is tried.
    size_t want = std::min(sizeof chunk, maxBytes - bytes.size());
    size_t got = std::fread(chunk, 1, want, file);
    bytes.insert(bytes.end(), chunk, chunk + got);
    // A short read is either the end of the file or an error; only ferror tells them apart, and
    // the end counts as Ok.
    if (got < want) {
      if (std::ferror(file)) {
        status = ReadStatus::ReadError;
        // EIO is used when the failed read left errno at zero.
        readError = errno != 0 ? errno : EIO;
      }
      break;
    }
  }
  std::fclose(file);
  if (status == ReadStatus::ReadError) errno = readError;  // what the read said, not the close
  return status;
}

bool FileOpensForReading(const std::string& path) {
  std::vector<uint8_t> nothing;
  // Reading zero bytes goes through the same checks and opening as a real read, so errno tells the
  // same reason.
  return ReadFilePrefix(path, 0, nothing) == ReadStatus::Ok;
}

ReadStatus ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::optional<uint64_t> size = RegularFileSize(path);
  if (!size) return ReadStatus::CannotOpen;
  // The size only sizes the reservation; the read itself runs to the end of the file.
  ReserveForReading(bytes, static_cast<size_t>(*size));
  return ReadFilePrefix(path, SIZE_MAX, bytes);
}

std::optional<uint64_t> RegularFileSize(const std::string& path) {
  std::optional<FileFacts> facts = StatFile(path);
  if (!facts) return std::nullopt;
  if (!facts->regular) {
    // A folder gives EISDIR; anything else that is not a regular file gives EINVAL.
    errno = facts->folder ? EISDIR : EINVAL;
    return std::nullopt;
  }
  return facts->size;
}

bool FileExists(const std::string& path) { return StatFile(path).has_value(); }

AtomicFileWriter::AtomicFileWriter(std::string finalPath)
    : finalPath_(std::move(finalPath)), scratchPath_(finalPath_ + kScratchSuffix) {}

AtomicFileWriter::~AtomicFileWriter() {
  if (file_ != nullptr) std::fclose(file_);
  if (!committed_ && !scratchPath_.empty()) RemoveFile(scratchPath_);
}

bool AtomicFileWriter::Fail(const std::string& reason) {
  // Only the first reason is kept, so later failures during cleanup do not replace it.
  if (error_.empty()) error_ = "Can not write file " + finalPath_ + ": " + reason;
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  RemoveFile(scratchPath_);
  return false;
}

bool AtomicFileWriter::Open() {
  if (Consult(FileStep::Create, finalPath_) != FaultAction::None) return Fail("cannot create it");
  file_ = FOpen(scratchPath_, "wb");
  if (file_ == nullptr) return Fail(FileErrorText(errno));
  // With stdio buffering off, a large write reaches the system in one call without a copy into a
  // stdio buffer.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  gathered_.reserve(kGatherLimit);
  return true;
}

bool AtomicFileWriter::Put(const void* data, size_t size) {
  // An empty put succeeds without calling fwrite, so flushing an empty gather does nothing.
  return size == 0 || std::fwrite(data, 1, size, file_) == size;
}

bool AtomicFileWriter::PutGathered() {
  const bool ok = Put(gathered_.data(), gathered_.size());
  gathered_.clear();
  return ok;
}

bool AtomicFileWriter::Write(const void* data, size_t size) {
  if (file_ == nullptr) return Fail("it is not open");
  switch (Consult(FileStep::Write, finalPath_)) {
    case FaultAction::None:
      break;
    case FaultAction::ShortWrite:
      // Half the bytes really reach the scratch file before the failure, as a real short write
      // would leave them.
      std::fwrite(data, 1, size / 2, file_);
      return Fail("short write");
    case FaultAction::NoSpace:
      return Fail(FileErrorText(ENOSPC));
    case FaultAction::Fail:
      return Fail(FileErrorText(EIO));
  }
  // A large write goes to the file as it is, with no copy; small ones are gathered
  // into one system call.
  const auto* bytes = static_cast<const char*>(data);
  // Gathered bytes go out first when the new ones would not fit, so the file keeps the order of
  // the calls. Example: 15 KiB gathered and a 3 KiB write flush the 15 KiB, then gather the 3 KiB.
  if (gathered_.size() + size > kGatherLimit && !PutGathered()) return Fail(FileErrorText(errno));
  if (size >= kGatherLimit) return Put(bytes, size) || Fail(FileErrorText(errno));
  gathered_.insert(gathered_.end(), bytes, bytes + size);
  return true;
}

bool AtomicFileWriter::Close() {
  if (file_ == nullptr) return Fail("it is not open");
  bool closeFault = Consult(FileStep::Close, finalPath_) != FaultAction::None;
  // A failed put of the gathered bytes counts as a failed flush; the file is closed either way.
  int flushed = PutGathered() ? std::fflush(file_) : EOF;
  int closed = std::fclose(file_);
  file_ = nullptr;
  if (closeFault || flushed != 0 || closed != 0) return Fail(closeFault ? FileErrorText(EIO) : FileErrorText(errno));
  closed_ = true;
  return true;
}

bool AtomicFileWriter::Commit() {
  // Commit closes first when the caller did not, so no gathered bytes are left behind at the
  // rename.
  if (!closed_ && !Close()) return false;
  if (Consult(FileStep::Rename, finalPath_) != FaultAction::None) return Fail("cannot rename the scratch file over it");
  if (RenameFile(scratchPath_, finalPath_) != 0) return Fail(FileErrorText(errno));
  committed_ = true;
  return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  AtomicFileWriter writer(path);
  // Evaluation stops at the first failing step, whose message Error then holds.
  bool ok = writer.Open() && writer.Write(bytes) && writer.Commit();
  if (!ok) error = writer.Error();
  return ok;
}

bool WritePartsAtomically(const std::string& path, std::initializer_list<std::span<const uint8_t>> parts,
                          std::string& error) {
  AtomicFileWriter writer(path);
  bool ok = writer.Open();
  // Once a part fails, ok stays false and no later part is written.
  for (std::span<const uint8_t> part : parts) ok = ok && writer.Write(part);
  ok = ok && writer.Commit();
  if (!ok) error = writer.Error();
  return ok;
}

}  // namespace cutimage
