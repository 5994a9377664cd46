#include "platform/app_icon_pixels.h"

#include <array>
#include <cstddef>

namespace cutimage {
namespace {

// An 8 x 8 glyph, one row a byte, the leftmost pixel in bit 7.
constexpr std::array<unsigned char, 8> kGlyph = {0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x66, 0x00};
constexpr uint32_t kBackground = 0xFF000080;
constexpr uint32_t kGlyphColour = 0xFFFFFFFF;
constexpr uint32_t kCutLine = 0xFFFF0000;

}  // namespace

std::vector<uint32_t> AppIconPixels(int size) {
  const int cell = size / 8;
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, kBackground);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int row = y / cell;
      const int column = x / cell;
      uint32_t& pixel = pixels[static_cast<size_t>(y) * size + x];
      if (row == 7) {
        pixel = kCutLine;  // the cut line under the glyph
      } else if ((kGlyph[row] >> (7 - column)) & 1) {
        pixel = kGlyphColour;
      }
    }
  }
  return pixels;
}

}  // namespace cutimage
