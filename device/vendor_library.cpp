#include "device/vendor_library.h"

#include <filesystem>

#include "device/usb_cam_abi.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace cutimage {
namespace {

#ifdef _WIN32
using LibraryHandle = HMODULE;
// LOAD_WITH_ALTERED_SEARCH_PATH: the library's own dependencies come from its folder.
LibraryHandle LoadByFullPath(const std::string& path) {
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
void* FindFunction(LibraryHandle library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(library, name));
}
void Unload(LibraryHandle library) { FreeLibrary(library); }
std::string LoadError() { return "error " + std::to_string(GetLastError()); }
#else
using LibraryHandle = void*;
LibraryHandle LoadByFullPath(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* FindFunction(LibraryHandle library, const char* name) { return dlsym(library, name); }
void Unload(LibraryHandle library) { dlclose(library); }
std::string LoadError() {
  const char* message = dlerror();
  return message != nullptr ? message : "unknown error";
}
#endif

class VendorLibrary final : public DeviceLibrary {
 public:
  VendorLibrary(LibraryHandle library, UsbCamLoadIniFile loadIniFile, UsbCamDnloadBuffer2Flash download)
      : library_(library), loadIniFile_(loadIniFile), download_(download) {}
  ~VendorLibrary() override { Unload(library_); }
  VendorLibrary(const VendorLibrary&) = delete;
  VendorLibrary& operator=(const VendorLibrary&) = delete;

  int32_t Load_IniFile(const std::string& iniPath) override { return loadIniFile_(iniPath.c_str()); }

  int32_t DnloadBuffer2Flash(uint8_t* buffer, uint32_t flashAddress, uint32_t length, Window& statusWindow) override {
    return download_(buffer, flashAddress, length, statusWindow.StatusLineHandle());
  }

 private:
  LibraryHandle library_;
  UsbCamLoadIniFile loadIniFile_;
  UsbCamDnloadBuffer2Flash download_;
};

}  // namespace

std::unique_ptr<DeviceLibrary> OpenVendorLibrary(const std::string& libraryPath, std::string& error) {
  if (!std::filesystem::path(libraryPath).is_absolute()) {
    error = "Can not load " + libraryPath + ": the device library is only loaded by its full path";
    return nullptr;
  }
  LibraryHandle library = LoadByFullPath(libraryPath);
  if (library == nullptr) {
    error = "Can not load " + libraryPath + ": " + LoadError();
    return nullptr;
  }
  auto loadIniFile = reinterpret_cast<UsbCamLoadIniFile>(FindFunction(library, USB_CAM_LOAD_INI_FILE));
  auto download = reinterpret_cast<UsbCamDnloadBuffer2Flash>(FindFunction(library, USB_CAM_DNLOAD_BUFFER_TO_FLASH));
  if (loadIniFile == nullptr || download == nullptr) {
    error = "Can not load " + libraryPath + ": it lacks " +
            (loadIniFile == nullptr ? USB_CAM_LOAD_INI_FILE : USB_CAM_DNLOAD_BUFFER_TO_FLASH);
    Unload(library);
    return nullptr;
  }
  return std::make_unique<VendorLibrary>(library, loadIniFile, download);
}

}  // namespace cutimage
