// A picture of 8-bit red, green, blue and alpha, held whole: one read from a PNG
// file, with text drawn over it.
#pragma once

#include <cstdint>
#include <vector>

namespace cutimage {

struct RgbaPicture {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;  // rows from the top, 4 bytes a pixel: red, green, blue, alpha
};

}  // namespace cutimage
