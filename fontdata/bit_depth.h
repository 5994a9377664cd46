#pragma once

#include <string>

#include "platform/window.h"

namespace cutimage {

// Rewrites the plain 4-bit font data file at binPath at 2 or 1 bits per pixel
// (bits 1 selects 1 bit, any other value 2 bits). Shows a message and returns false,
// the file untouched, when it cannot be read, is truncated, or cannot be replaced.
bool ReduceBitDepth(Window& window, int bits, const std::string& binPath);

}  // namespace cutimage
