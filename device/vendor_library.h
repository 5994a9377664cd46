// The camera maker's closed library, loaded at run time by its full path.
#pragma once

#include <memory>
#include <string>

#include "device/device_library.h"

namespace cutimage {

// Loads the library at libraryPath, which must be absolute (a bare or relative
// name would be looked up through the current directory or the system's search
// path). Returns null and sets error when the path is not absolute, the library
// cannot be loaded or lacks one of its two functions.
std::unique_ptr<DeviceLibrary> OpenVendorLibrary(const std::string& libraryPath, std::string& error);

}  // namespace cutimage
