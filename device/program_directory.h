#pragma once

#include <string>

namespace cutimage {

// The absolute folder of the running program's executable, taken from the
// operating system (never from argv[0] or the current directory); "" when the
// system cannot tell.
std::string ProgramDirectory();

}  // namespace cutimage
