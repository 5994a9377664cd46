// The flash download commands of the main window: loading the device's
// configuration, choosing the file to download, and DownToFlash.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "device/device_library.h"
#include "pipeline/cut_state.h"
#include "platform/window.h"

namespace cutimage {

inline constexpr const char* kDeviceIniName = "usb_cam770.ini";
inline constexpr const char* kDownloadSection = "DownLoad";
inline constexpr const char* kDownloadFilter = "*.*|*.*|";
inline constexpr int32_t kMaxFileNo = 10000;
inline constexpr uint32_t kSectorSize = 512;
inline constexpr int32_t kMaxSector = 0x7FFFFF;        // the last sector below 4 GiB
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

// Start-up step: passes StartDir/usb_cam770.ini to the device library and writes
// "Error Code= <result>" then the outcome into the status line. True when the
// library returned 0 (nothing depends on it: downloads are offered anyway).
bool LoadDeviceConfig(CutState& state, DeviceLibrary& device);

// The "..." button beside FileName: a chosen file that can be opened puts its
// name (without folder) into the FileName box; its folder is the current
// directory from now on. True when a file was taken.
bool SelectDownloadFile(CutState& state);

// A number read like "%x": leading white space, an optional sign, an optional
// "0x", hexadecimal digits up to the first other character, kept as signed 32 bits
// (FFFFFFFF is -1). Empty text is 0. Nothing when no digit follows, or when the
// digits need more than 32 bits.
std::optional<int32_t> ParseHexNumber(std::string_view text);
std::optional<int32_t> ReadHexField(Window& window, int controlId);

// The flash byte address of sector when the sector is 0 to kMaxSector and
// length bytes from there stay within the 32-bit address range.
std::optional<uint32_t> FlashAddress(int32_t sector, uint64_t length);

// DownToFlash: the file and sector from the window, or from section DownLoad of
// CutImage.ini when GetFromIni is ticked, go to the device. True only when the
// device returned 0.
bool RunDownloadToFlash(CutState& state, DeviceLibrary& device);

}  // namespace cutimage
