#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fontdata/bit_depth.h"
#include "fontdata/font_header.h"
#include "fontdata/sheet_writers.h"
#include "image/bmp16.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;

// Pixel indices, left to right, packed two a byte into rows of the given stride.
Bytes PackRow(const std::vector<uint8_t>& indices, size_t stride) {
  Bytes row(stride, 0);
  for (size_t x = 0; x < indices.size(); ++x) row[x / 2] |= (x % 2 == 0) ? indices[x] << 4 : indices[x];
  return row;
}

TEST(FontHeader, TenGlyphsOf16x16AtEachDepth) {
  // Ten glyphs side by side, 160 x 16 pixels, every pixel a different-ish index.
  const GlyphGrid grid{16, 16, 10, 1};
  Bmp16Image sheet;
  sheet.InfoHeader.biWidth = 160;
  sheet.InfoHeader.biHeight = 16;
  sheet.Pixels.resize(static_cast<size_t>(RowStride(160)) * 16);
  for (size_t i = 0; i < sheet.Pixels.size(); ++i) sheet.Pixels[i] = static_cast<uint8_t>(i * 37 + 11);
  Bytes file4;
  ASSERT_TRUE(BuildFontFiles(sheet, grid, /*split=*/false, [&](int, Bytes&& file) {
    file4 = std::move(file);
    return true;
  }));

  struct Case {
    int bits;
    Bytes header;
    size_t length;
  } cases[] = {
      {4, {0x0A, 0x00, 0x10, 0x10, 0x4B, 0x56, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00}, 1296},
      {2, {0x0A, 0x00, 0x10, 0x10, 0x4B, 0x56, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00}, 656},
      {1, {0x0A, 0x00, 0x10, 0x10, 0x4B, 0x56, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x40, 0x01, 0x00, 0x00}, 336},
  };
  for (const Case& c : cases) {
    Bytes file = file4;
    if (c.bits != 4) {
      const Result<Bytes> reduced = ReduceFontBytes(file4, c.bits);
      ASSERT_TRUE(reduced) << reduced.error();
      file = *reduced;
    }
    ASSERT_EQ(file.size(), c.length) << c.bits << " bits";
    EXPECT_EQ(Bytes(file.begin(), file.begin() + kFontHeaderSize), c.header) << c.bits << " bits";
  }
}

TEST(FontHeader, SizesOver255AreStoredAsZeroAndHeadersReadBack) {
  Bytes bytes;
  AppendFontHeader(MakePlainHeader(3, 300, 7, 4), bytes);
  // count 3, width 0 (300 does not fit), height 7, size 150 x 7 x 3 = 3150 (0x0C4E)
  EXPECT_EQ(bytes, (Bytes{0x03, 0x00, 0x00, 0x07, 0x4B, 0x56, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x4E, 0x0C, 0x00, 0x00}));

  std::optional<FontBinHeader> header = ParseFontHeader(bytes);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->glyphCount, 3);
  EXPECT_EQ(header->glyphHeight, 7);
  EXPECT_EQ(header->sizeField, 3150u);
  EXPECT_FALSE(ParseFontHeader(std::span(bytes).first(15)));
}

// The worked line endings of the format: pixel codes of one line, then its bytes.
struct LineEnding {
  int bits;
  std::vector<uint8_t> codes;
  Bytes line;
};
const LineEnding kLineEndings[] = {
    {4, {7}, {0x77}},                                         // 0111 | 0111
    {4, {1, 2, 3}, {0x12, 0x33}},                             // 0001 0010 | 0011 0011
    {2, {2}, {0xAA}},                                         // 10 10 | 1010
    {2, {1, 3}, {0x77}},                                      // 01 11 | 0111
    {2, {3, 0, 2}, {0xCA}},                                   // 11 00 10 | 10
    {1, {1, 0, 1}, {0xBB}},                                   // 101 1 | 1011
    {1, {1, 1, 0, 1}, {0xDD}},                                // 1101 | 1101
    {1, {0, 1, 0, 0, 1}, {0x4F}},                             // 0100 1 | 111
    {1, {1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0}, {0xB1, 0xCC}},  // 1011 0001 | 1100 | 1100
};

// Each line is cut from a sheet row by the writers' line builder, at an even and
// (for odd widths) an odd nibble column between neighbours of index 15, then
// reduced when the depth is 2 or 1: the bytes must be the worked ones.
TEST(LineEndings, WritersAndReductionGiveTheWorkedBytes) {
  for (const LineEnding& c : kLineEndings) {
    const uint32_t width = static_cast<uint32_t>(c.codes.size());
    std::vector<uint8_t> indices(width, 15);  // glyph 0: neighbour
    indices.insert(indices.end(), c.codes.begin(), c.codes.end());
    indices.insert(indices.end(), c.codes.begin(), c.codes.end());
    indices.insert(indices.end(), width, 15);  // glyph 3: neighbour
    const Bytes row = PackRow(indices, static_cast<size_t>(RowStride(static_cast<int32_t>(4 * width))));

    for (uint32_t gx : {1u, 2u}) {
      Bytes line4(LineLength(width, 4));
      CopyGlyphLine4(row.data(), gx * width, width, line4.data());
      Bytes line = line4;
      if (c.bits != 4) {
        line.assign(LineLength(width, static_cast<uint32_t>(c.bits)), 0);
        ReduceGlyphLine(line4.data(), width, c.bits, line.data());
      }
      EXPECT_EQ(line, c.line) << c.bits << " bits, width " << width << ", glyph column " << gx;
    }
  }
}

}  // namespace
}  // namespace cutimage
