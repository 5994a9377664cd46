// The command line front end as a function of its arguments, for cutimage-cli's main.
#pragma once

#include <string>
#include <vector>

namespace cutimage {

// Parses arguments (UTF-8, the program's name first), runs the subcommand they
// name and returns the exit status: 0, 1 when the command failed, 2 for a usage
// error. Status lines go to standard output, messages to standard error.
int RunCommandLine(const std::vector<std::string>& arguments);

}  // namespace cutimage
