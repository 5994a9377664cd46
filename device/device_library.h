// The camera maker's device library: it loads its own configuration file and
// writes a buffer into the device's flash. Two backends implement it: the maker's
// closed library when it lies beside the program, and a simulated device whose
// flash is an image file (the default, so that any machine can download).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window.h"

namespace cutimage {

// Both operations return 0 for success; any other value is an error code that the
// system shows as "Error Code= %d" without interpreting it.
inline constexpr int32_t kDeviceOk = 0;

// Returned by every operation when the maker's library lies beside the program but
// cannot be loaded (the download must not silently go to the simulated flash).
inline constexpr int32_t kDeviceUnavailable = 110;

class DeviceLibrary {
 public:
  virtual ~DeviceLibrary() = default;

  // iniPath: full path of the device's configuration file, usb_cam770.ini.
  virtual int32_t Load_IniFile(const std::string& iniPath) = 0;

  // Writes length bytes from buffer at the flash byte address flashAddress. The
  // buffer holds at least length + 1024 bytes, the bytes behind length being zero.
  // Progress goes to statusWindow's status line.
  virtual int32_t DnloadBuffer2Flash(uint8_t* buffer, uint32_t flashAddress, uint32_t length,
                                     Window& statusWindow) = 0;
};

// File name of the maker's library.
#ifdef _WIN32
inline constexpr const char* kVendorLibraryName = "USB_CAM.dll";
#else
inline constexpr const char* kVendorLibraryName = "libUSB_CAM.so";
#endif

// The maker's library when kVendorLibraryName lies in programDir, else the
// simulated device. programDir must be absolute: a relative or empty one would
// resolve against the current directory, which follows the file choosers, so it
// never selects the maker's library. When the library lies there but cannot be
// loaded, the result answers kDeviceUnavailable and problem (if given) tells why.
// Never returns null.
std::unique_ptr<DeviceLibrary> OpenDeviceLibrary(const std::string& programDir, std::string* problem = nullptr);

}  // namespace cutimage
