#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "fontdata/font_header.h"
#include "fontdata/sheet_writers.h"
#include "image/bmp16.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;
using PixelAt = std::function<uint8_t(int x, int y)>;

// The cut picture of a grid: ColNum x FontWidth by RowNum x FontHeight pixels.
Bmp16Image Sheet(const GlyphGrid& grid, const PixelAt& pixelAt) {
  Result<Bmp16Image> sheet =
      DecodeBmp16(testing::MakeBmp16(grid.ColNum * grid.FontWidth, grid.RowNum * grid.FontHeight, pixelAt), "");
  EXPECT_TRUE(sheet) << sheet.error();
  return std::move(*sheet);
}

// The files BuildFontFiles hands on, by number.
struct BuiltFiles {
  std::vector<int> numbers;
  std::vector<Bytes> files;
};

BuiltFiles Build(const GlyphGrid& grid, const PixelAt& pixelAt, bool split = false) {
  BuiltFiles built;
  EXPECT_TRUE(BuildFontFiles(Sheet(grid, pixelAt), grid, split, [&](int number, Bytes&& file) {
    built.numbers.push_back(number);
    built.files.push_back(std::move(file));
    return true;
  }));
  return built;
}

Bytes Payload(const Bytes& file) { return Bytes(file.begin() + kFontHeaderSize, file.end()); }

TEST(BuildFontFiles, OddWidthSheetExample) {
  // One sheet row 0x12 0x34 0x56 0x78 0x9A: indices 1 to 10, two glyphs of width 5.
  const BuiltFiles built = Build({5, 1, 2, 1}, [](int x, int) { return static_cast<uint8_t>(x + 1); });
  ASSERT_EQ(built.numbers, std::vector<int>{0});
  EXPECT_EQ(built.files[0], (Bytes{
                             0x02, 0x00, 0x05, 0x01, 0x4B, 0x56, 0x00, 0x01,  // 2 glyphs 5 x 1, "KV", 256
                             0x00, 0x02, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,  // plain, 4 bits, size 6
                             0x12, 0x34, 0x55,                                // 1 2 | 3 4 | 5 5
                             0x67, 0x89, 0xAA,                                // 6 7 | 8 9 | A A
                         }));
}

TEST(BuildFontFiles, WidthOnePutsEachPixelInBothNibbles) {
  const BuiltFiles built = Build({1, 2, 5, 1}, [](int x, int y) { return static_cast<uint8_t>(3 * x + y); });
  // Glyph gx, lines 0 and 1: indices 3gx and 3gx + 1, each doubled.
  EXPECT_EQ(Payload(built.files.at(0)), (Bytes{0x00, 0x11, 0x33, 0x44, 0x66, 0x77, 0x99, 0xAA, 0xCC, 0xDD}));
}

// Every glyph line, compared with the glyph's own pixels packed one by one: glyphs
// in sheet order, lines top first, odd widths at even and odd columns, even widths.
TEST(BuildFontFiles, EveryGlyphLineHoldsItsOwnPixels) {
  struct Grid {
    int width, height, cols, rows;
  } grids[] = {{3, 2, 3, 2}, {5, 1, 4, 1}, {7, 3, 3, 2}, {9, 2, 2, 3}, {4, 2, 3, 2}, {16, 3, 2, 2}};
  for (const Grid& g : grids) {
    auto pixelAt = [](int x, int y) { return static_cast<uint8_t>((x * 7 + y * 5 + x * y) % 16); };
    const BuiltFiles built = Build({g.width, g.height, g.cols, g.rows}, pixelAt);

    Bytes expected;
    for (int gy = 0; gy < g.rows; ++gy)
      for (int gx = 0; gx < g.cols; ++gx)
        for (int j = 0; j < g.height; ++j)
          for (int i = 0; i < g.width; i += 2) {
            const uint8_t left = pixelAt(gx * g.width + i, gy * g.height + j);
            const uint8_t right = i + 1 < g.width ? pixelAt(gx * g.width + i + 1, gy * g.height + j) : left;
            expected.push_back(static_cast<uint8_t>(left << 4 | right));
          }
    EXPECT_EQ(Payload(built.files.at(0)), expected) << g.width << " x " << g.height << ", " << g.cols << " x " << g.rows;
  }
}

// Glyphs of 4 x 2 whose line 0 holds their glyph column and line 1 their glyph row
// (16 bits each, little-endian), so every glyph of every file tells where it came from.
TEST(BuildFontFiles, SeriesBreaksAtEvery256thGlyph) {
  struct Case {
    int cols, rows;
    int files;
    int lastCount;
    int secondFileCol, secondFileRow;  // where glyph 0 of file 001 lies in the grid
  } cases[] = {{257, 1, 2, 1, 256, 0}, {20, 30, 3, 88, 16, 12}, {197, 13, 11, 1, 59, 1}};
  for (const Case& c : cases) {
    const GlyphGrid grid{4, 2, c.cols, c.rows};
    const BuiltFiles built = Build(grid, [](int x, int y) {
      const int value = y % 2 == 0 ? x / 4 : y / 2;
      const int byte = (value >> (8 * ((x % 4) / 2))) & 0xFF;
      return static_cast<uint8_t>(x % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }, /*split=*/true);
    ASSERT_EQ(built.files.size(), size_t(c.files));
    EXPECT_EQ(FontFileCount(grid, true), uint64_t(c.files));

    for (int n = 0; n < c.files; ++n) {
      EXPECT_EQ(built.numbers[n], n);
      const int count = n == c.files - 1 ? c.lastCount : 256;
      const Bytes& file = built.files[n];
      ASSERT_EQ(file.size(), kFontHeaderSize + 4u * count) << n;
      std::optional<FontBinHeader> header = ParseFontHeader(file);
      EXPECT_EQ(header->glyphCount, count) << n;
      EXPECT_EQ(header->sizeField, 4u * count) << n;
      for (int i = 0; i < count; ++i) {
        const int k = 256 * n + i;
        const uint8_t* glyph = file.data() + kFontHeaderSize + 4 * i;
        ASSERT_EQ(glyph[0] | glyph[1] << 8, k % c.cols) << n << " glyph " << i;
        ASSERT_EQ(glyph[2] | glyph[3] << 8, k / c.cols) << n << " glyph " << i;
      }
    }
    const Bytes& second = built.files[1];
    EXPECT_EQ(second[16] | second[17] << 8, c.secondFileCol);
    EXPECT_EQ(second[18] | second[19] << 8, c.secondFileRow);
  }
}

TEST(BuildFontFiles, StopsWhenTheSinkDoes) {
  const GlyphGrid grid{1, 1, 600, 1};
  std::vector<int> numbers;
  EXPECT_FALSE(BuildFontFiles(Sheet(grid, [](int, int) { return uint8_t{1}; }), grid, /*split=*/true,
                              [&](int number, Bytes&&) {
                                numbers.push_back(number);
                                return number < 1;
                              }));
  EXPECT_EQ(numbers, (std::vector<int>{0, 1}));
}

TEST(CheckFontFileLayout, RefusesWhatTheFilesCannotHold) {
  struct Case {
    const char* what;
    GlyphGrid grid;
    bool split;
    std::string message;  // empty: accepted
  } cases[] = {
      {"65535 glyphs in one file", {1, 1, 65535, 1}, false, ""},
      {"65536 glyphs in one file", {1, 1, 256, 256}, false,
       "The grid holds 65536 glyphs, more than the 65535 one bin file can hold"},
      {"65536 glyphs in a series", {1, 1, 256, 256}, true, ""},
      {"256000 glyphs in a series", {1, 1, 1000, 256}, true, ""},
      {"1001 files", {1, 1, 1000, 257}, true,
       "The grid holds 257000 glyphs; font data files can hold at most 256,000 (1,000 files of 256 glyphs)"},
      {"the largest glyphs", {255, 255, 65535, 1}, false, ""},
  };
  for (const Case& c : cases) {
    const Status layout = CheckFontFileLayout(c.grid, c.split);
    EXPECT_EQ(layout.ok(), c.message.empty()) << c.what;
    EXPECT_EQ(layout.error(), c.message) << c.what;
  }
}

}  // namespace
}  // namespace cutimage
