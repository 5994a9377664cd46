#pragma once

#include <cstdint>
#include <string>

#include "platform/window.h"

namespace cutimage {

// Writes the C source file cPath declaring every byte of the font data file
// binPath as one unsigned char array. Shows a message and returns false on failure;
// the C file is then written completely or not at all.
bool EmitCSource(Window& window, const std::string& binPath, const std::string& cPath, int32_t fileNumber);

}  // namespace cutimage
