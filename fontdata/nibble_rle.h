#pragma once

#include <string>

#include "platform/window.h"

namespace cutimage {

// Rewrite the font data file at binPath in place, run-length coded or decoded.
// Each shows a message and returns false, the file untouched, on failure.
bool CompressFontFile(Window& window, const std::string& binPath);
bool DecompressFontFile(Window& window, const std::string& binPath);

}  // namespace cutimage
