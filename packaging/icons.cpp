// cutimage-icons SIZE OUT.png: the window's icon at SIZE x SIZE pixels as a PNG
// picture, drawn from the pixels the windows draw it from, for the desktop's icon
// theme. A build tool of the Debian package; it is not installed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "image/png_writer.h"
#include "platform/app_icon_pixels.h"

namespace {

constexpr int kLargestSize = 1024;

// SIZE: a multiple of 8 (AppIconPixels draws whole cells of an 8 x 8 glyph), or 0.
int ParseSize(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int size = std::stoi(text);
  return size > 0 && size <= kLargestSize && size % 8 == 0 ? size : 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cutimage;
  if (argc != 3) {
    std::fprintf(stderr, "usage: cutimage-icons SIZE OUT.png\n");
    return 2;
  }
  const int size = ParseSize(argv[1]);
  if (size == 0) {
    std::fprintf(stderr, "cutimage-icons: the size must be a multiple of 8 from 8 to %d, not %s\n", kLargestSize,
                 argv[1]);
    return 2;
  }
  const std::string path = argv[2];

  // A palette picture of the colours used: the icon has a few, all opaque.
  const std::vector<uint32_t> pixels = AppIconPixels(size);
  std::vector<uint32_t> colours;  // 0xAARRGGBB, in the order they first appear
  std::vector<uint8_t> indices(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] >> 24 != 0xFF) {
      std::fprintf(stderr, "cutimage-icons: the icon has a pixel that is not opaque, which %s cannot hold\n",
                   path.c_str());
      return 1;
    }
    auto found = std::find(colours.begin(), colours.end(), pixels[i]);
    if (found == colours.end()) {
      if (colours.size() == kMaxPngPaletteEntries) {
        std::fprintf(stderr, "cutimage-icons: the icon at %d pixels has more than %zu colours\n", size,
                     kMaxPngPaletteEntries);
        return 1;
      }
      found = colours.insert(colours.end(), pixels[i]);
    }
    indices[i] = static_cast<uint8_t>(found - colours.begin());
  }
  std::vector<RgbColour> palette;
  for (uint32_t colour : colours) {
    palette.push_back({uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)});
  }

  std::string error;
  const bool written = WritePalettePng(
      path, size, size, palette,
      [&](uint32_t y, uint8_t* row) { std::copy_n(indices.begin() + ptrdiff_t(y) * size, size, row); }, error);
  if (!written) {
    std::fprintf(stderr, "cutimage-icons: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
