// A stand-in for the camera maker's library, for the loader's tests. Every call
// appends one line to the file named by USB_CAM_RECORD_FILE:
//   Load_IniFile <iniPath>
//   DnloadBuffer2Flash address=<hex> length=<decimal> window=<hex> bytes=<hex of length + 1024 bytes>
// and returns the number in USB_CAM_RESULT (0 when unset).
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "device/usb_cam_abi.h"

#ifdef _WIN32
#define USB_CAM_EXPORT extern "C" __declspec(dllexport)
#else
#define USB_CAM_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

// The transfer buffer holds this many zero bytes behind the file's bytes.
constexpr uint32_t kTailSize = 1024;

int32_t Result() {
  const char* text = std::getenv("USB_CAM_RESULT");
  return text != nullptr ? static_cast<int32_t>(std::atoi(text)) : 0;
}

std::FILE* OpenRecord() {
  const char* path = std::getenv("USB_CAM_RECORD_FILE");
  return path != nullptr ? std::fopen(path, "ab") : nullptr;
}

}  // namespace

USB_CAM_EXPORT int32_t Load_IniFile(const char* iniPath) {
  if (std::FILE* record = OpenRecord()) {
    std::fprintf(record, "Load_IniFile %s\n", iniPath);
    std::fclose(record);
  }
  return Result();
}

USB_CAM_EXPORT int32_t DnloadBuffer2Flash(unsigned char* buffer, uint32_t flashAddress, uint32_t length,
                                          void* statusWindow) {
  if (std::FILE* record = OpenRecord()) {
    std::fprintf(record, "DnloadBuffer2Flash address=%08" PRIX32 " length=%" PRIu32 " window=%" PRIXPTR " bytes=",
                 flashAddress, length, reinterpret_cast<uintptr_t>(statusWindow));
    for (uint64_t i = 0; i < uint64_t{length} + kTailSize; ++i) std::fprintf(record, "%02X", buffer[i]);
    std::fprintf(record, "\n");
    std::fclose(record);
  }
  return Result();
}

// The definitions must match the interface the program calls through.
static_assert(std::is_same_v<decltype(&Load_IniFile), UsbCamLoadIniFile>);
static_assert(std::is_same_v<decltype(&DnloadBuffer2Flash), UsbCamDnloadBuffer2Flash>);
