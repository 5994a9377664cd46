// The About box (template 100), shown modally over owner; it closes through its OK
// button or its close box.
#pragma once

#include <windows.h>

namespace cutimage::win32 {

void ShowAboutBox(HWND owner);

}  // namespace cutimage::win32
