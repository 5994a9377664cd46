// A simulated camera device: its flash is an image file named in usb_cam770.ini.
//
//   [Flash]
//   Image=flash.img      ; absolute, or relative to the INI file's folder
//   Size=8388608         ; bytes, decimal or 0x-prefixed hexadecimal, 1 to 4 GiB
//
// A missing image is created filled with 0xFF, like erased flash. A download
// writes the bytes at the address and keeps every other byte; the new image is
// written beside the old one and renamed over it, so a failure never corrupts it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "device/device_library.h"

namespace cutimage {

inline constexpr const char* kFlashSection = "Flash";
inline constexpr const char* kFlashImageKey = "Image";
inline constexpr const char* kFlashSizeKey = "Size";
inline constexpr const char* kDefaultFlashImage = "flash.img";
inline constexpr uint64_t kMaxFlashSize = uint64_t{1} << 32;  // the whole 32-bit address range
inline constexpr uint8_t kErasedByte = 0xFF;

// Error codes of the simulated device.
inline constexpr int32_t kFlashNotConfigured = 101;     // no configuration loaded
inline constexpr int32_t kFlashOutOfRange = 102;        // address + length beyond the flash
inline constexpr int32_t kFlashIoError = 103;           // the image could not be read or written
inline constexpr int32_t kFlashBadConfiguration = 104;  // INI missing, bad Size, or image of another size

// "8388608" or "0x800000": 1 to kMaxFlashSize bytes; nothing for anything else.
std::optional<uint64_t> ParseFlashSize(std::string_view text);

class SimulatedFlash final : public DeviceLibrary {
 public:
  int32_t Load_IniFile(const std::string& iniPath) override;
  int32_t DnloadBuffer2Flash(uint8_t* buffer, uint32_t flashAddress, uint32_t length, Window& statusWindow) override;

  // The loaded image's absolute path ("" before a successful load).
  const std::string& ImagePath() const { return imagePath_; }

 private:
  std::string imagePath_;
  uint64_t size_ = 0;
};

}  // namespace cutimage
