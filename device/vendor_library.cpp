/*
 * Loads the maker's library by its absolute path, resolves its two exported functions and wraps
 * them as a DeviceLibrary that unloads the library when destroyed. Each platform supplies the same
 * five helpers: loading, symbol lookup, unloading, an error text and a name conversion for the INI
 * path, which only Windows changes. The calls pass straight through, with the Window reduced to
 * its status line handle.
 */
#include "device/vendor_library.h"

#include "device/usb_cam_abi.h"
#include "platform/file_system.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <dlfcn.h>
#endif

namespace cutimage {
namespace {

#ifdef _WIN32
using LibraryHandle = HMODULE;
// The library itself comes from its full path; the libraries it needs come from its
// own folder or from System32, never from the current directory or PATH.
LibraryHandle LoadByFullPath(const std::string& path) {
  return LoadLibraryExW(WideText(path).c_str(), nullptr,
                        LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}
void* FindFunction(LibraryHandle library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(library, name));
}
void Unload(LibraryHandle library) { FreeLibrary(library); }
std::string LoadError() {
  // The error code is read first, before another call can change it.
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  constexpr DWORD kSystemMessage =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
  // through the pointer, hence the cast and the LocalFree.
  const DWORD length = FormatMessageW(kSystemMessage, nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text != nullptr ? text : L"", length);
  LocalFree(text);
  // System messages end with a period and a line break, trimmed so the text fits inside the
  // parentheses.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.')) {
    message.pop_back();
  }
  return "error " + std::to_string(code) + (message.empty() ? "" : " (" + Utf8Text(message) + ")");
}
// The maker's library takes names in the ANSI code page. A name that has no form
// there goes by its short 8.3 alias, where the volume keeps one.
std::string NameForLibrary(const std::string& path) {
  if (std::optional<std::string> ansi = AnsiFromUtf8(path)) return *ansi;
  std::wstring shortName(32768, L'\0');  // the longest path Windows has
  const DWORD length =
      GetShortPathNameW(WideText(path).c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
  // A zero length is a failure, and one reaching the buffer size means the short name did not fit.
  if (length > 0 && length < shortName.size()) {
    if (std::optional<std::string> ansi = AnsiFromUtf8(Utf8Text(shortName.substr(0, length)))) return *ansi;
  }
  // With neither form available the UTF-8 path is passed unchanged.
  return path;
}
#else
using LibraryHandle = void*;
// RTLD_NOW binds every symbol at load, so a missing dependency fails here rather than at the first
// call.
LibraryHandle LoadByFullPath(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* FindFunction(LibraryHandle library, const char* name) { return dlsym(library, name); }
void Unload(LibraryHandle library) { dlclose(library); }
std::string LoadError() {
  const char* message = dlerror();
  return message != nullptr ? message : "unknown error";
}
std::string NameForLibrary(const std::string& path) { return path; }
#endif

// Owns the library handle; copying is deleted so the handle is unloaded only once.
class VendorLibrary final : public DeviceLibrary {
 public:
  VendorLibrary(LibraryHandle library, UsbCamLoadIniFile loadIniFile, UsbCamDnloadBuffer2Flash download)
      : library_(library), loadIniFile_(loadIniFile), download_(download) {}
  ~VendorLibrary() override { Unload(library_); }
  VendorLibrary(const VendorLibrary&) = delete;
  VendorLibrary& operator=(const VendorLibrary&) = delete;

  // The converted name lives until the call returns, so its c_str stays valid during the call.
  int32_t Load_IniFile(const std::string& iniPath) override { return loadIniFile_(NameForLibrary(iniPath).c_str()); }

  int32_t DnloadBuffer2Flash(uint8_t* buffer, uint32_t flashAddress, uint32_t length, Window& statusWindow) override {
    // The C interface takes the status line's handle as a void pointer.
    return download_(buffer, flashAddress, length, statusWindow.StatusLineHandle());
  }

 private:
  LibraryHandle library_;
  UsbCamLoadIniFile loadIniFile_;
  UsbCamDnloadBuffer2Flash download_;
};

}  // namespace

std::unique_ptr<DeviceLibrary> OpenVendorLibrary(const std::string& libraryPath, std::string& error) {
  if (!NativePath(libraryPath).is_absolute()) {
    error = "Can not load " + libraryPath + ": the device library is only loaded by its full path";
    return nullptr;
  }
  LibraryHandle library = LoadByFullPath(libraryPath);
  if (library == nullptr) {
    error = "Can not load " + libraryPath + ": " + LoadError();
    return nullptr;
  }
  // Both symbols are looked up before either is checked, so the error names the first one missing.
  auto loadIniFile = reinterpret_cast<UsbCamLoadIniFile>(FindFunction(library, USB_CAM_LOAD_INI_FILE));
  auto download = reinterpret_cast<UsbCamDnloadBuffer2Flash>(FindFunction(library, USB_CAM_DNLOAD_BUFFER_TO_FLASH));
  if (loadIniFile == nullptr || download == nullptr) {
    error = "Can not load " + libraryPath + ": it lacks " +
            (loadIniFile == nullptr ? USB_CAM_LOAD_INI_FILE : USB_CAM_DNLOAD_BUFFER_TO_FLASH);
    // The handle is freed here, since no VendorLibrary has taken ownership of it.
    Unload(library);
    return nullptr;
  }
  return std::make_unique<VendorLibrary>(library, loadIniFile, download);
}

}  // namespace cutimage
