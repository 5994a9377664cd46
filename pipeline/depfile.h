// A Make-style dependency file ("depfile"): which files an output was made from, so
// that a build (Make, Ninja, CMake's DEPFILE) makes it again when one of them changes.
#pragma once

#include <string>
#include <vector>

namespace cutimage {

// "TARGET: INPUT INPUT ...\n", one rule, with the characters Make and Ninja read
// specially in a name (space, '#', '$', a backslash before them) escaped.
std::string DepfileText(const std::string& target, const std::vector<std::string>& inputs);

}  // namespace cutimage
