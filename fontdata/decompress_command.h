#pragma once

#include <cstdint>
#include <string>

#include "platform/window.h"

namespace cutimage {

inline constexpr const char* kFontFileFilter = "*.bin|*.bin|";

// binPath less its last four characters (".bin"), followed by ".c".
std::string CSourcePathFor(const std::string& binPath);

// The number read like "%d" from the start of the last five characters of cPath
// (the three before ".c", then ".c"); 0 when none can be read: "menu012.c" gives 12.
int32_t FileNumberFromCPath(const std::string& cPath);

// The DeCompress button: choose a font data file, decompress it in place and
// write its C source anew. Returns true when both steps succeeded; a file that
// cannot be decompressed gets one message and no C source.
bool RunDecompress(Window& window);

}  // namespace cutimage
