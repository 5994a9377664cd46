#include "win32/edit_keys.h"

#include <optional>

namespace cutimage::win32 {
namespace {

// The virtual key of a key's name: a letter or digit, or one of the named keys.
std::optional<WPARAM> VirtualKey(std::string_view name) {
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    return WPARAM(name[0]);  // the virtual keys of letters and digits are their capitals
  }
  constexpr struct {
    std::string_view name;
    WPARAM key;
  } kNamed[] = {{"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP},         {"Down", VK_DOWN},
                {"Del", VK_DELETE}, {"Delete", VK_DELETE}, {"Ins", VK_INSERT}, {"Home", VK_HOME},
                {"End", VK_END},   {"Space", VK_SPACE}};
  for (const auto& named : kNamed) {
    if (named.name == name) return named.key;
  }
  return std::nullopt;
}

}  // namespace

KeyPress PressedKey(WPARAM key) { return {key, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0}; }

bool KeysMatch(std::string_view keys, const KeyPress& press) {
  bool ctrl = false;
  bool shift = false;
  for (size_t plus = keys.find('+'); plus != std::string_view::npos && plus + 1 < keys.size(); plus = keys.find('+')) {
    const std::string_view modifier = keys.substr(0, plus);
    if (modifier == "Ctrl") {
      ctrl = true;
    } else if (modifier == "Shift") {
      shift = true;
    } else {
      return false;  // Alt and others come as system keys, never here
    }
    keys.remove_prefix(plus + 1);
  }
  const std::optional<WPARAM> key = VirtualKey(keys);
  return key && *key == press.key && ctrl == press.ctrl && shift == press.shift;
}

}  // namespace cutimage::win32
