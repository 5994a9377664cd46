#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontdata/bit_depth.h"
#include "fontdata/font_header.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;

// A 4-bit line of the given indices. The low nibble of an odd width's last byte is
// set to 1 (a code at both depths) to show that it is never read.
Bytes Line4(const std::vector<uint8_t>& indices) {
  Bytes line((indices.size() + 1) / 2, 0);
  for (size_t x = 0; x < indices.size(); ++x) line[x / 2] |= (x % 2 == 0) ? indices[x] << 4 : indices[x];
  if (indices.size() % 2 != 0) line.back() |= 0x01;
  return line;
}

// A plain 4-bit file of glyphs of one line each, every glyph the same line.
Bytes FontFile4(const std::vector<uint8_t>& indices, uint16_t glyphs) {
  Bytes file;
  AppendFontHeader(MakePlainHeader(glyphs, static_cast<int32_t>(indices.size()), 1, 4), file);
  for (uint16_t g = 0; g < glyphs; ++g) {
    const Bytes line = Line4(indices);
    file.insert(file.end(), line.begin(), line.end());
  }
  return file;
}

TEST(ReduceFontBytes, CodesSlotsAndLineEndFill) {
  struct Case {
    int bits;
    std::vector<uint8_t> indices;
    Bytes line;
  } cases[] = {
      {1, {1, 0, 1, 1, 0, 0, 0, 1}, {0xB1}},                       // width 8: no fill
      {2, {1, 2, 3, 0, 3, 2, 1, 0, 0, 1, 2, 3, 3, 3, 1, 1},        // width 16: no fill
       {0x6C, 0xE4, 0x1B, 0xF5}},                                  // 01 10 11 00 | 11 10 01 00 | ...
      {1, {1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0}, {0xB1, 0xCC}},     // 1011 0001 | 1100 | 1100
      {1, {1, 2, 1}, {0xBB}},                                      // 101 1 | 1011
      {1, {3, 1, 5}, {0x44}},                                      // 010 0 | 0100: only index 1 sets a bit
      {1, {0, 1, 0, 0, 1}, {0x4F}},                                // 0100 1 | 111
      {1, {15, 14, 2, 1}, {0x11}},                                 // 0001 | 0001
      {2, {2}, {0xAA}},                                            // 10 10 | 1010
      {2, {5, 1}, {0x11}},                                         // 00 01 | 0001: index 5 packs as 0
      {2, {3, 0, 2}, {0xCA}},                                      // 11 00 10 | 10
      {2, {1, 2, 3, 0, 7}, {0x6C, 0x00}},                          // 01 10 11 00 | 00 00 | 0000
  };
  for (const Case& c : cases) {
    const uint32_t width = static_cast<uint32_t>(c.indices.size());
    // Three glyphs: nothing may carry from one line to the next.
    const Result<Bytes> reduced = ReduceFontBytes(FontFile4(c.indices, 3), c.bits);
    ASSERT_TRUE(reduced) << reduced.error();
    Bytes expected;
    AppendFontHeader(MakePlainHeader(3, static_cast<int32_t>(width), 1, c.bits), expected);
    for (int g = 0; g < 3; ++g) expected.insert(expected.end(), c.line.begin(), c.line.end());
    EXPECT_EQ(*reduced, expected) << c.bits << " bits, width " << width;
  }
}

TEST(ReduceFontBytes, TakesTheGlyphsTheHeaderAnnounces) {
  // 88 glyphs of 3 x 2 (the last file of a 600-glyph series); bytes after them are dropped.
  Bytes file;
  AppendFontHeader(MakePlainHeader(88, 3, 2, 4), file);
  file.resize(file.size() + 88 * 2 * 2, 0x11);  // every pixel index 1
  file.push_back(0xFF);
  const Result<Bytes> reduced = ReduceFontBytes(file, 1);
  ASSERT_TRUE(reduced) << reduced.error();
  ASSERT_EQ(reduced->size(), kFontHeaderSize + 88 * 2);
  EXPECT_EQ(ParseFontHeader(*reduced)->glyphCount, 88);
  EXPECT_EQ(ParseFontHeader(*reduced)->sizeField, 176u);
  for (size_t i = kFontHeaderSize; i < reduced->size(); ++i) ASSERT_EQ((*reduced)[i], 0xFF) << i;  // 111 1 | 1111
}

TEST(ReduceFontBytes, RewritesTheHeader) {
  const Result<Bytes> reduced = ReduceFontBytes(FontFile4({1, 2, 1}, 2), 1);
  ASSERT_TRUE(reduced) << reduced.error();
  EXPECT_EQ(*reduced, (Bytes{
                          0x02, 0x00, 0x03, 0x01, 0x4B, 0x56, 0x00, 0x01,  // 2 glyphs 3 x 1, "KV", 256
                          0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // plain, 1 bit, size 2
                          0xBB, 0xBB,                                      // 101 1 | 1011
                      }));
}

TEST(ReduceFontBytes, RefusesShortFiles) {
  Bytes truncated = FontFile4({1, 2, 3}, 2);  // 2 glyphs of 3 x 1: 4 payload bytes
  truncated.pop_back();
  const Bytes headerOnly(truncated.begin(), truncated.begin() + 10);
  struct Case {
    int bits;
    Bytes file;
    std::string message;
  } cases[] = {
      {1, truncated, "payload shorter than its header says (4 bytes for 2 glyphs of 3 x 1, the file has 3)"},
      {2, truncated, "payload shorter than its header says (4 bytes for 2 glyphs of 3 x 1, the file has 3)"},
      {2, headerOnly, "file shorter than the 16-byte header"},
  };
  for (const Case& c : cases) {
    const Result<Bytes> reduced = ReduceFontBytes(c.file, c.bits);
    EXPECT_FALSE(reduced);
    EXPECT_EQ(reduced.error(), c.message);
  }
}

}  // namespace
}  // namespace cutimage
