#include "device/device_library.h"

#include "device/simulated_flash.h"
#include "device/vendor_library.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

// The maker's library lies beside the program but cannot be used: every call fails,
// so that the user sees the failure instead of a download into the simulated flash.
class UnavailableDevice final : public DeviceLibrary {
 public:
  int32_t Load_IniFile(const std::string&) override { return kDeviceUnavailable; }
  int32_t DnloadBuffer2Flash(uint8_t*, uint32_t, uint32_t, Window&) override { return kDeviceUnavailable; }
};

}  // namespace

std::unique_ptr<DeviceLibrary> OpenDeviceLibrary(const std::string& programDir, std::string* problem) {
  if (programDir.empty() || !NativePath(programDir).is_absolute()) {
    return std::make_unique<SimulatedFlash>();
  }
  const std::string libraryPath = JoinPath(programDir, kVendorLibraryName);
  if (!FileExists(libraryPath)) return std::make_unique<SimulatedFlash>();
  std::string error;
  std::unique_ptr<DeviceLibrary> vendor = OpenVendorLibrary(libraryPath, error);
  if (vendor) return vendor;
  if (problem != nullptr) *problem = error;
  return std::make_unique<UnavailableDevice>();
}

}  // namespace cutimage
