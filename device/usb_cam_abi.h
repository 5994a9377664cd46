// The C interface of the camera maker's USB library (libUSB_CAM.so, USB_CAM.dll).
// Both functions return 0 for success, any other value is an error code.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// iniPath: zero-terminated full path of usb_cam770.ini.
typedef int32_t (*UsbCamLoadIniFile)(const char* iniPath);

// buffer: the transfer buffer (length file bytes followed by 1024 zero bytes);
// flashAddress: flash byte address (sector x 512); length: number of file bytes;
// statusWindow: the window handle of the status line, which the library may use
// to show progress.
typedef int32_t (*UsbCamDnloadBuffer2Flash)(unsigned char* buffer, uint32_t flashAddress, uint32_t length,
                                           void* statusWindow);

#ifdef __cplusplus
}
#endif

// Exported names of the two functions.
#define USB_CAM_LOAD_INI_FILE "Load_IniFile"
#define USB_CAM_DNLOAD_BUFFER_TO_FLASH "DnloadBuffer2Flash"
