// The flash download commands of the main window: loading the device's
// configuration, choosing the file to download, and DownToFlash.
#pragma once

#include <cstdint>
#include <string>

#include "device/device_library.h"
#include "platform/window.h"

namespace cutimage {

inline constexpr const char* kDeviceIniName = "usb_cam770.ini";
inline constexpr const char* kDownloadSection = "DownLoad";
inline constexpr const char* kDownloadFilter = "*.*|*.*|";
inline constexpr int32_t kMaxFileNo = 10000;
inline constexpr size_t kTransferTailSize = 1024;      // zero bytes behind the file in the transfer buffer
inline constexpr int32_t kCannotOpenDownloadFile = 2;  // error codes the command itself shows
inline constexpr int32_t kCannotAllocateBuffer = 8;

inline constexpr const char* kLoadIniOk = "Load ini file ok!  Please select a file to cut.";
inline constexpr const char* kLoadIniError = "Load ini file Error!";
inline constexpr const char* kDownloadOk = "Download file to Flash OK!";
inline constexpr const char* kDownloadFail = "Download file to Flash Fail!";
inline constexpr const char* kInvalidFileNo = "You input an invalid FileNo";
inline constexpr const char* kFileNotInIni = "the file you select to download does not define in ini file";
inline constexpr const char* kInvalidSectorText = "The Sector (Hex) box must begin with a hexadecimal number of at most 32 bits";
inline constexpr const char* kFileTooLarge = "The file is too large to download: it must be smaller than 4 GiB";

// Start-up step: passes startDir/usb_cam770.ini to the device library and writes
// "Error Code= <result>" then the outcome into the status line. True when the
// library returned 0 (nothing depends on it: downloads are offered anyway).
bool LoadDeviceConfig(Window& window, const std::string& startDir, DeviceLibrary& device);

// The "..." button beside FileName: a chosen file that can be opened puts its
// name (without folder) into the FileName box; its folder is the current
// directory from now on. True when a file was taken.
bool SelectDownloadFile(Window& window);

// DownToFlash: the file and sector from the window, or from section DownLoad of
// startDir's CutImage.ini when GetFromIni is ticked, go to the device. True only
// when the device returned 0.
bool RunDownloadToFlash(Window& window, const std::string& startDir, DeviceLibrary& device);

}  // namespace cutimage
