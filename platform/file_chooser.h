#pragma once

#include <optional>
#include <string>

#include "platform/window.h"

namespace cutimage {

// Shows the window's open-file chooser. A chosen file's full path is returned and
// its folder becomes the process's current directory, as with every open-file
// dialog of the system; relative names typed later resolve there.
std::optional<std::string> ChooseFile(Window& window, const std::string& filter);

// What the chooser does with a file once chosen: its full path, its folder made
// the current directory. For a file named another way (a program argument).
std::string TakeChosenFile(const std::string& chosen);

}  // namespace cutimage
