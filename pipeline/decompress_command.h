// The DeCompress button.
#pragma once

#include <string>

#include "platform/window.h"

namespace cutimage {

inline constexpr const char* kFontFileFilter = "*.bin|*.bin|";

// Chooses a font data file, decompresses it in place and writes its C source anew
// from the decompressed bytes. Returns true when both were written; a file that
// cannot be decompressed gets one message and no C source. After a success the
// rewritten file's path goes to rewrittenPath, when given.
bool RunDecompress(Window& window, std::string* rewrittenPath = nullptr);

}  // namespace cutimage
