/*
 * Loads the device configuration, chooses the download file, and runs DownToFlash.
 * RunDownloadToFlash takes a file name and sector either from the window's boxes or from the
 * DownLoad section of the configuration file. It opens the file as a regular file, checks its size
 * and flash address, reads it whole into a zero-filled buffer with a tail, and hands that buffer
 * to the device library. Each refusal shows a message and returns false before anything is sent.
 */
#include "pipeline/download_command.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "device/flash_address.h"
#include "image/palette.h"
#include "pipeline/messages.h"
#include "platform/controls.h"
#include "platform/file_chooser.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text_fields.h"

namespace cutimage {
namespace {

// The length limit passed to GetProfileString for a file name.
constexpr size_t kMaxIniString = 255;

struct DownloadSource {
  std::string fileName;
  int32_t sector = 0;
};

// Deleters that close the file and free the calloc'd buffer on every early return.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
struct MemoryReleaser {
  void operator()(uint8_t* block) const { std::free(block); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;
using TransferBuffer = std::unique_ptr<uint8_t, MemoryReleaser>;

// Uppercase hexadecimal with no prefix; through the unsigned cast, -1 prints as FFFFFFFF.
std::string HexText(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

// A regular file opened for reading, with its size; null when it cannot be opened.
OpenFile OpenRegularFile(const std::string& path, uint64_t& size) {
  // RegularFileSize gives nothing for a path that is not a regular file, so a folder that fopen
  // accepts still gives null.
  OpenFile file(FOpen(path, "rb"));
  if (!file) return nullptr;
  std::optional<uint64_t> fileSize = RegularFileSize(path);
  if (!fileSize) return nullptr;  // a folder or a device
  size = *fileSize;
  return file;
}

std::optional<DownloadSource> SourceFromIni(Window& window, const std::string& startDir) {
  // In this mode the FileName box holds a hexadecimal file number from 0 to kMaxFileNo. The keys
  // use it in decimal, so 1A gives "File26" and "Add26".
  std::optional<int32_t> fileNo = ParseHexNumber(window.GetText(control::kDownloadFileNameBox));
  if (!fileNo || *fileNo < 0 || *fileNo > kMaxFileNo) {
    ShowMessage(window, kInvalidFileNo);
    return std::nullopt;
  }
  const std::string ini = ConfigFilePath(startDir);
  const std::string number = std::to_string(*fileNo);
  DownloadSource source;
  source.fileName = GetProfileString(ini, kDownloadSection, "File" + number, "", kMaxIniString);
  if (source.fileName.empty()) {
    ShowMessage(window, kFileNotInIni);
    return std::nullopt;
  }
  // A missing Add entry gives sector 0.
  source.sector = GetProfileInt(ini, kDownloadSection, "Add" + number, 0);
  return source;
}

std::optional<DownloadSource> SourceFromWindow(Window& window) {
  // Only the hex syntax is checked here; FlashAddress checks the range later.
  std::optional<int32_t> sector = ParseHexNumber(window.GetText(control::kSectorBox));
  if (!sector) {
    ShowMessage(window, kInvalidSectorText);
    return std::nullopt;
  }
  return DownloadSource{window.GetText(control::kDownloadFileNameBox), *sector};
}

// Picks the message: a sector outside 0 to kMaxSector, or else a file that runs past the range
// from that sector.
std::string SectorRangeMessage(int32_t sector) {
  if (sector < 0 || sector > kMaxSector) {
    return "Sector " + HexText(sector) + " is out of range: the largest sector is " + HexText(kMaxSector);
  }
  return "The file does not fit in the flash address range at sector " + HexText(sector);
}

}  // namespace

bool LoadDeviceConfig(Window& window, const std::string& startDir, DeviceLibrary& device) {
  int32_t result = device.Load_IniFile(JoinPath(startDir, kDeviceIniName));
  ShowErrorCode(window, result);
  window.SetStatusText(result == kDeviceOk ? kLoadIniOk : kLoadIniError);
  return result == kDeviceOk;
}

bool SelectDownloadFile(Window& window) {
  std::optional<std::string> chosen = ChooseFile(window, kDownloadFilter);
  if (!chosen) return false;
  uint64_t size = 0;
  // The file is only opened as a test; the temporary closes it at once.
  if (!OpenRegularFile(*chosen, size)) {
    ShowMessage(window, kCanNotOpenFile);
    return false;
  }
  window.SetText(control::kDownloadFileNameBox, FileNamePart(*chosen));
  return true;
}

bool RunDownloadToFlash(Window& window, const std::string& startDir, DeviceLibrary& device) {
  std::optional<DownloadSource> source =
      window.IsChecked(control::kGetFromIniCheck) ? SourceFromIni(window, startDir) : SourceFromWindow(window);
  if (!source) return false;

  uint64_t size = 0;
  OpenFile file = OpenRegularFile(source->fileName, size);
  if (!file) {
    ShowErrorCode(window, kCannotOpenDownloadFile);
    return false;
  }
  // The size must be below the address range before it is narrowed to uint32_t for the device
  // call.
  if (size >= kFlashAddressRange) {
    ShowMessage(window, kFileTooLarge);  // the length would lose its high bits
    return false;
  }
  std::optional<uint32_t> address = FlashAddress(source->sector, size);
  if (!address) {
    ShowMessage(window, SectorRangeMessage(source->sector));  // a wrapped address writes the wrong place
    return false;
  }

  // calloc zeroes the kTransferTailSize bytes after the file's contents; the SIZE_MAX test refuses
  // a size whose sum would wrap, before any allocation.
  const size_t bufferSize = static_cast<size_t>(size) + kTransferTailSize;
  TransferBuffer buffer(size > SIZE_MAX - kTransferTailSize ? nullptr
                                                             : static_cast<uint8_t*>(std::calloc(bufferSize, 1)));
  if (!buffer) {
    ShowErrorCode(window, kCannotAllocateBuffer);
    return false;
  }
  // A short read names errno's text when the stream reports an error, or otherwise an early end,
  // and sends nothing.
  if (std::fread(buffer.get(), 1, static_cast<size_t>(size), file.get()) != size) {
    const std::string reason = std::ferror(file.get()) ? FileErrorText(errno) : "it ended early";
    ShowMessage(window, "Can not read the whole file " + source->fileName + ": " + reason + "; nothing was sent");
    return false;
  }
  // The file is closed before the device call, which may take long.
  file.reset();

  int32_t result = device.DnloadBuffer2Flash(buffer.get(), *address, static_cast<uint32_t>(size), window);
  buffer.reset();  // nothing uses the transfer buffer once the device has returned
  // The device's code is always shown, then the outcome in the status line.
  ShowErrorCode(window, result);
  window.SetStatusText(result == kDeviceOk ? kDownloadOk : kDownloadFail);
  return result == kDeviceOk;
}

}  // namespace cutimage
