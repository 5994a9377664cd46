#include "image/region_cut.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "image/bmp16.h"

namespace cutimage {
namespace {

// Stored (bottom-up) rows of a picture whose pixel at column x, row y (0 = top) is pixelAt(x, y).
std::vector<uint8_t> StoredRows(int width, int height, const std::function<uint8_t(int x, int y)>& pixelAt) {
  const int stride = RowStride(width);
  std::vector<uint8_t> pixels(static_cast<size_t>(stride * height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t& byte = pixels[static_cast<size_t>((height - 1 - y) * stride + x / 2)];
      byte |= x % 2 == 0 ? static_cast<uint8_t>(pixelAt(x, y) << 4) : pixelAt(x, y);
    }
  }
  return pixels;
}

// A picture with fields the cut must keep: bfReserved1 7, 2835 pixels per metre, 5 important colours.
Bmp16Image Picture(int width, int height, const std::vector<uint8_t>& pixels) {
  const auto count = static_cast<uint32_t>(pixels.size());
  Bmp16Image image;
  image.FileHeader = {kBmpType, kStandardPixelOffset + count, 7, 0, kStandardPixelOffset};
  image.InfoHeader = {kBmpInfoHeaderSize, width, height, 1, 4, 0, count, 2835, 2835, 16, 5};
  image.Palette.Set(1, 1, 2, 3);
  image.Pixels = pixels;
  return image;
}

// 20 x 4 pixels; pixel (x, y) is (x + 5y) mod 16.
Bmp16Image Sheet() {
  return Picture(20, 4, StoredRows(20, 4, [](int x, int y) { return static_cast<uint8_t>((x + 5 * y) % 16); }));
}

TEST(CutGlyphGrid, KeepsTheGlyphGridInStoredOrder) {
  struct Case {
    const char* name;
    Bmp16Image picture;
    CutRectangle rectangle;
    std::vector<uint8_t> expected;  // stored rows, bottom-up
  } cases[] = {
      // Top rows 1 and 2 from pixel 2 on; pixel 17 (low nibble of the last byte) is cleared.
      {"W 15", Sheet(), {2, 1, 15, 2},
       {0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xA0,    // row 2: C D E F 0 1 2 3 4 5 6 7 8 9 A
        0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x50}},  // row 1: 7 8 9 A B C D E F 0 1 2 3 4 5
      // OffsetY 0 takes the two top rows, not the bottom ones.
      {"W 3", Sheet(), {4, 0, 3, 2},
       {0x9A, 0xB0, 0x00, 0x00,    // row 1: 9 A B
        0x45, 0x60, 0x00, 0x00}},  // row 0: 4 5 6
      {"W 16", Sheet(), {0, 3, 16, 1},
       {0xF0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}},  // row 3: F 0 1 ... E
      // The whole picture: pixels stay, the row-completing bytes and nibbles become 0.
      {"whole picture", Picture(5, 3, {0x12, 0x34, 0x5F, 0xAB, 0x67, 0x89, 0xAC, 0xDE, 0xFE, 0xDC, 0xBA, 0x98}),
       {0, 0, 5, 3},
       {0x12, 0x34, 0x50, 0x00, 0x67, 0x89, 0xA0, 0x00, 0xFE, 0xDC, 0xB0, 0x00}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Palette16 palette = c.picture.Palette;
    const Bmp16Image cut = CutGlyphGrid(std::move(c.picture), c.rectangle);

    EXPECT_EQ(cut.Pixels, c.expected);
    EXPECT_EQ(cut.Palette, palette);
    EXPECT_EQ(cut.FileHeader.bfSize, kStandardPixelOffset + c.expected.size());
    EXPECT_EQ(cut.FileHeader.bfOffBits, kStandardPixelOffset);
    EXPECT_EQ(cut.FileHeader.bfReserved1, 7);
    EXPECT_EQ(cut.InfoHeader.biWidth, c.rectangle.Width);
    EXPECT_EQ(cut.InfoHeader.biHeight, c.rectangle.Rows);
    EXPECT_EQ(cut.InfoHeader.biSizeImage, c.expected.size());
    EXPECT_EQ(cut.InfoHeader.biXPelsPerMeter, 2835);
    EXPECT_EQ(cut.InfoHeader.biClrImportant, 5u);
  }
}

}  // namespace
}  // namespace cutimage
