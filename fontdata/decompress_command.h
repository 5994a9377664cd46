#pragma once

#include "platform/window.h"

namespace cutimage {

// The DeCompress button: choose a font data file, decompress it in place and
// write its C source anew. Returns true when both steps succeeded.
bool RunDecompress(Window& window);

}  // namespace cutimage
