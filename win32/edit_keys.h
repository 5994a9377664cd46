// The pixel editor's keys on Windows: a key as the windows' menus write it ("P",
// "Shift+R", "Ctrl+Shift+Z", "Del", "Left"), matched against a key pressed. The
// session's table (EditShortcuts) holds the editor's keys; the window's own, which
// need its clipboard, its file chooser or its toggle, are here.
#pragma once

#include <windows.h>

#include <string_view>

namespace cutimage::win32 {

inline constexpr const char* kEditToggleKeys = "E";
inline constexpr const char* kPasteKeys = "Ctrl+V";
inline constexpr const char* kSaveKeys = "Ctrl+S";
inline constexpr const char* kSaveAsKeys = "Ctrl+Shift+S";

// A WM_KEYDOWN's virtual key with the Ctrl and Shift held with it.
struct KeyPress {
  WPARAM key = 0;
  bool ctrl = false;
  bool shift = false;
};

// The key of a WM_KEYDOWN, with the modifiers held now.
KeyPress PressedKey(WPARAM key);

// Whether press is keys: the same key, and Ctrl and Shift held exactly as written.
// A key name this window does not know matches nothing.
bool KeysMatch(std::string_view keys, const KeyPress& press);

}  // namespace cutimage::win32
