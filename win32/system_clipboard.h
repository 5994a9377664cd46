// The platform's clipboard as text (CF_UNICODETEXT), for the pixel editor's copy,
// cut and paste: what the session copies goes there, so that it can be pasted into
// another sheet, another CutImage or any program that takes text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace cutimage::win32 {

// Puts text (UTF-8, lines ended by LF) on the clipboard, its lines ended by CR LF
// as Windows programs expect. False when the clipboard could not be taken.
bool PutClipboardText(HWND owner, const std::string& text);

// The clipboard's text, UTF-8; nothing when it holds none or could not be opened.
std::optional<std::string> ClipboardText(HWND owner);

}  // namespace cutimage::win32
