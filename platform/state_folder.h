// The user's folder for what a program keeps between runs that is no document: the
// sheet editor's recovery files when a sheet's own folder takes none.
#pragma once

#include <string>

namespace cutimage {

// $XDG_STATE_HOME/cutimage, else ~/.local/state/cutimage ($HOME); on Windows
// %LOCALAPPDATA%\CutImage. Not made here. Empty when the environment names none.
std::string UserStateFolder();

}  // namespace cutimage
