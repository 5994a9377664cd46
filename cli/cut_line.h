// The command line that cuts a sheet a subcommand wrote (sheet, place), printed
// for the user to run next.
#pragma once

#include <string>

#include "pipeline/validate.h"

namespace cutimage {

// A word as the shell reads it back: quoted when it holds anything but safe characters.
// On Windows the command prompt's: backslashes are safe, quotes are double (no file
// name holds one).
std::string ShellWord(const std::string& word);

// "cutimage-cli cut OUT.bmp --width 8 --height 16 ... --bits 1", with --split when
// the grid holds more glyphs than a file and the configuration folder when given
// (configDir empty: not given).
std::string CutCommandLine(const std::string& programName, const std::string& sheet, const CutRequest& cut,
                           const std::string& configDir);

}  // namespace cutimage
