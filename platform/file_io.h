// File helpers of the core. Every file the system writes goes through
// AtomicFileWriter: the bytes go to a scratch file beside the final name, which is
// renamed over it in one step, so a failure or a kill never leaves a half-written
// file under the final name. Each step consults the fault hook, so tests can make
// any create, write, close or rename fail.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cutimage {

// Suffix of the scratch file written beside a final name.
inline constexpr const char* kScratchSuffix = ".cutimage-part";

enum class FileStep { Create, Write, Close, Rename };
enum class FaultAction { None, Fail, ShortWrite, NoSpace };

// Test seam: called before each step of a write; FaultAction::None lets it run.
using FileFaultHook = std::function<FaultAction(FileStep step, const std::string& path)>;
void SetFileFaultHook(FileFaultHook hook);

// After a failed read errno tells why, for FileErrorText: the system's error, or
// EISDIR for a folder and EINVAL for a device or a pipe, which are never read.
enum class ReadStatus { Ok, CannotOpen, ReadError };

// Reads the whole regular file at path.
ReadStatus ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// Reads at most maxBytes from the start of the file.
ReadStatus ReadFilePrefix(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// Whether the regular file at path opens for reading; when not, errno tells why.
bool FileOpensForReading(const std::string& path);

// Size of a regular file, or nothing when it is none (errno telling why).
std::optional<uint64_t> RegularFileSize(const std::string& path);

bool FileExists(const std::string& path);

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::string finalPath);
  ~AtomicFileWriter();  // removes the scratch file unless Commit() succeeded
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Open();
  bool Write(const void* data, size_t size);
  bool Write(std::span<const uint8_t> bytes) { return Write(bytes.data(), bytes.size()); }
  // Flushes and closes the scratch file: the last step that can fail for want of
  // space. Commit() closes it when this was not called, then renames it into place.
  bool Close();
  bool Commit();

  // After a failure: a message naming the file and the reason.
  const std::string& Error() const { return error_; }
  const std::string& ScratchPath() const { return scratchPath_; }

 private:
  bool Fail(const std::string& reason);
  bool Put(const void* data, size_t size);  // straight to the file
  bool PutGathered();

  std::string finalPath_;
  std::string scratchPath_;
  std::FILE* file_ = nullptr;  // unbuffered: Write() gathers small writes itself
  std::vector<char> gathered_;
  bool closed_ = false;
  bool committed_ = false;
  std::string error_;
};

// Writes bytes to path through an AtomicFileWriter; on failure error holds the message.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// The same for a file made of several parts (a header and a large body, say), each
// written as it is, without first copying them together.
bool WritePartsAtomically(const std::string& path, std::initializer_list<std::span<const uint8_t>> parts,
                          std::string& error);

}  // namespace cutimage
