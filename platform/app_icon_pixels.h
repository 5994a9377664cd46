// Icon 128, the windows' icon, as pixels: a white glyph on dark blue with a red
// cut line under it. Every front end draws its icon from these.
#pragma once

#include <cstdint>
#include <vector>

namespace cutimage {

// The icon at size x size pixels (a multiple of 8), rows from the top, each pixel
// 0xAARRGGBB and opaque.
std::vector<uint32_t> AppIconPixels(int size);

}  // namespace cutimage
