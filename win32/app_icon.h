// Icon 128 as a native icon, drawn from the shared pixels.
#pragma once

#include <windows.h>

namespace cutimage::win32 {

// A new icon of size x size pixels; the caller destroys it with DestroyIcon.
HICON CreateAppIcon(int size);

}  // namespace cutimage::win32
