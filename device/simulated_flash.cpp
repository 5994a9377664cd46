/*
 * Simulates the device's flash with an image file. Load_IniFile reads the Flash section, resolves
 * the image beside the INI file, creates it erased when it is missing, and only then stores its
 * path and size. DnloadBuffer2Flash needs that state, checks the range and rewrites the image
 * through an AtomicFileWriter, copying the old bytes around the new ones. Files are streamed in
 * chunks of at most 1 MiB.
 */
#include "device/simulated_flash.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text_fields.h"

namespace cutimage {
namespace {

constexpr size_t kChunkSize = size_t{1} << 20;

// A relative image name is taken from the INI file's folder, whatever the current
// directory is when the download runs.
std::string ResolveImagePath(const std::string& iniPath, const std::string& image) {
  if (NativePath(image).is_absolute()) return image;
  return AbsolutePath(JoinPath(FolderPart(AbsolutePath(iniPath)), image));
}

bool WriteErasedImage(const std::string& path, uint64_t size) {
  AtomicFileWriter writer(path);
  if (!writer.Open()) return false;
  // One chunk of erased bytes, no larger than the image, is written repeatedly: an 8 MiB image
  // takes eight writes.
  const std::vector<uint8_t> erased(static_cast<size_t>(std::min<uint64_t>(size, kChunkSize)), kErasedByte);
  for (uint64_t left = size; left > 0;) {
    size_t count = static_cast<size_t>(std::min<uint64_t>(left, erased.size()));
    if (!writer.Write(erased.data(), count)) return false;
    left -= count;
  }
  return writer.Commit();
}

bool CopyBytes(std::ifstream& source, uint64_t count, AtomicFileWriter& writer, std::vector<char>& chunk) {
  while (count > 0) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(count, chunk.size()));
    // A short read, from a file that shrank meanwhile, fails the copy.
    if (!source.read(chunk.data(), static_cast<std::streamsize>(want))) return false;
    if (!writer.Write(chunk.data(), want)) return false;
    count -= want;
  }
  return true;
}

// The image with [address, address + length) replaced by the buffer's bytes, written
// beside the old image and renamed over it. On failure error tells why.
bool RewriteImage(const std::string& path, uint64_t size, const uint8_t* buffer, uint32_t address, uint32_t length,
                  std::string& error) {
  error = "Can not read the flash image " + path;
  // The size must still match the loaded one, else copying around [address, end) would misplace or
  // lose bytes.
  if (RegularFileSize(path) != size) {
    error = "The flash image " + path + " was removed or resized since it was loaded";
    return false;
  }
  std::ifstream source(NativePath(path), std::ios::binary);
  if (!source) {
    error += ": " + FileErrorText(errno);
    return false;
  }
  AtomicFileWriter writer(path);
  std::vector<char> chunk(kChunkSize);
  const uint64_t end = uint64_t{address} + length;
  // Three parts in order, the && chain stopping at the first failure: address 0x100 with length
  // 0x10 copies 0x100 bytes, writes the 0x10 new ones, seeks to 0x110 and copies the rest.
  bool ok = writer.Open() && CopyBytes(source, address, writer, chunk) && writer.Write(buffer, length) &&
            source.seekg(static_cast<std::streamoff>(end)) && CopyBytes(source, size - end, writer, chunk);
  source.close();  // before the rename, for systems that refuse to replace an open file
  ok = ok && writer.Commit();
  // The writer's own message, when it has one, replaces the preset one.
  if (!writer.Error().empty()) error = writer.Error();
  return ok;
}

}  // namespace

std::optional<uint64_t> ParseFlashSize(std::string_view text) {
  int base = 10;
  // A bare "0x" stays in base 10 and is refused at its 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    int digit = HexDigitValue(c);
    // Hex letters have digit values, so the base check is what refuses them in decimal text.
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * base + digit;
    // Checked after each digit, so the value stays at most 2^32 before the next multiplication and
    // cannot overflow 64 bits.
    if (value > kMaxFlashSize) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return value;
}

int32_t SimulatedFlash::Load_IniFile(const std::string& iniPath) {
  // The state is cleared first, so after any failed load a download answers kFlashNotConfigured.
  imagePath_.clear();
  size_ = 0;
  // A missing INI file, or a path that is not a regular file, fails before any key is read.
  if (!RegularFileSize(iniPath)) return kFlashBadConfiguration;
  std::string image = GetProfileString(iniPath, kFlashSection, kFlashImageKey, kDefaultFlashImage);
  std::optional<uint64_t> size = ParseFlashSize(GetProfileString(iniPath, kFlashSection, kFlashSizeKey, ""));
  // An empty Image key or an unreadable Size rejects the configuration; Size has no default.
  if (image.empty() || !size) return kFlashBadConfiguration;
  std::string imagePath = ResolveImagePath(iniPath, image);
  if (FileExists(imagePath)) {
    std::optional<uint64_t> existingSize = RegularFileSize(imagePath);
    if (!existingSize) return kFlashIoError;                  // a folder or a device, not an image
    if (*existingSize != *size) return kFlashBadConfiguration;  // never cut or grow someone's image
  } else if (!WriteErasedImage(imagePath, *size)) {
    return kFlashIoError;
  }
  imagePath_ = imagePath;
  size_ = *size;
  return kDeviceOk;
}

int32_t SimulatedFlash::DnloadBuffer2Flash(uint8_t* buffer, uint32_t flashAddress, uint32_t length,
                                           Window& statusWindow) {
  if (imagePath_.empty()) return kFlashNotConfigured;
  // Summed in 64 bits: address 0xFFFFFFF0 plus length 0x20 would wrap around in 32.
  if (uint64_t{flashAddress} + length > size_) return kFlashOutOfRange;
  char progress[96];
  std::snprintf(progress, sizeof progress, "Writing %u bytes to the simulated flash at 0x%08X", length, flashAddress);
  statusWindow.SetStatusText(progress);
  if (length == 0) return kDeviceOk;
  std::string error;
  if (RewriteImage(imagePath_, size_, buffer, flashAddress, length, error)) return kDeviceOk;
  ShowMessage(statusWindow, error);  // the code alone would not tell which file failed
  return kFlashIoError;
}

}  // namespace cutimage
