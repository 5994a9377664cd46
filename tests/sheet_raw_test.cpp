// Raw dot-matrix files: header-less glyphs at 1 bit in an encoding's order. The
// three bit orders read the same pixels, damaged and truncated files are refused
// with their size and the glyph's, and a 16 x 16 GB 2312 file written from gb16st's
// bitmaps (as pcf2bdf reads them) gives the very sheet the font gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontsheet/raw_dot_matrix.h"
#include "tests/support/bdf_text.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::RunCli;
using testing::TempDir;

LegacyEncoding Gb2312() { return *FindLegacyEncoding("GB2312"); }

TEST(RawDotMatrix, TheThreeBitOrdersReadTheSamePixels) {
  // A glyph of 10 x 3 pixels:
  //   #........#
  //   .##.......
  //   ........##
  const std::vector<std::string> expectedRows = {"8040", "6000", "00C0"};
  struct Case {
    RawBitOrder order;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      // 1000 0000 | 01..: row by row, padded to two bytes
      {RawBitOrder::RowMsb, {0x80, 0x40, 0x60, 0x00, 0x00, 0xC0}},
      // the same rows with the leftmost pixel in the lowest bit: 0000 0001 | ..10
      {RawBitOrder::RowLsb, {0x01, 0x02, 0x06, 0x00, 0x00, 0x03}},
      // column by column, the top pixel in the top bit: 100. ...., 010. ...., ...
      {RawBitOrder::ColumnMsb, {0x80, 0x40, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0xA0}},
  };
  for (const Case& c : cases) {
    const RawGlyphLayout layout{10, 3, c.order};
    ASSERT_EQ(RawGlyphBytes(layout), c.bytes.size());
    const Result<std::vector<uint8_t>> bdf = RawDotMatrixAsBdf(c.bytes, layout, *FindLegacyEncoding("KOI8-R"));
    ASSERT_TRUE(bdf) << bdf.error();
    const testing::BdfFont font = testing::ParseBdf(std::string(bdf->begin(), bdf->end()));
    ASSERT_EQ(font.glyphs.size(), 1u);
    const testing::BdfGlyph& glyph = font.glyphs.at(0);  // KOI8-R's first code
    EXPECT_EQ(glyph.rows, expectedRows) << static_cast<int>(c.order);
    EXPECT_EQ(glyph.advance, 10);
    EXPECT_EQ(font.properties.at("CHARSET_REGISTRY"), "KOI8");
    EXPECT_EQ(font.properties.at("CHARSET_ENCODING"), "R");
  }
}

TEST(RawDotMatrix, GlyphsLieAtTheirCodesAndBlankOnesWithoutACharacterAreLeftOut) {
  // Ten rows of 94: GB 2312's rows 0x21 to 0x2A, of which 0x2A is empty.
  std::vector<uint8_t> raw(static_cast<size_t>(10 * 94) * 32, 0);
  const auto ink = [&](size_t glyph) { raw[glyph * 32] = 0x80; };
  ink(0);        // 0x2121, the ideographic space
  ink(94 + 5);   // 0x2226
  ink(9 * 94);   // 0x2A21: no character, but ink
  const Result<std::vector<uint8_t>> bdf = RawDotMatrixAsBdf(raw, {16, 16, RawBitOrder::RowMsb}, Gb2312());
  ASSERT_TRUE(bdf) << bdf.error();
  const testing::BdfFont font = testing::ParseBdf(std::string(bdf->begin(), bdf->end()));
  EXPECT_TRUE(font.glyphs.count(0x2121) && font.glyphs.count(0x2226) && font.glyphs.count(0x2A21));
  EXPECT_FALSE(font.glyphs.count(0x2A22));  // blank, no character
  EXPECT_TRUE(font.glyphs.count(0x2122));   // blank, but a character
  EXPECT_EQ(font.ascent, 14);
  EXPECT_EQ(font.descent, 2);
}

TEST(RawDotMatrix, DamagedAndTruncatedFilesAreRefusedWithTheirSize) {
  struct Case {
    size_t bytes;
    RawGlyphLayout layout;
    const char* expected;
  };
  const Case cases[] = {
      {0, {16, 16}, "an empty file, no 16 x 16 glyphs of 32 bytes"},
      {33, {16, 16}, "a file of 33 bytes is no whole number of 16 x 16 glyphs of 32 bytes"},
      {72 * 3000 - 1, {24, 24}, "a file of 215999 bytes is no whole number of 24 x 24 glyphs of 72 bytes"},
      {(94 * 94 + 1) * 32, {16, 16}, "a file of 8837 16 x 16 glyphs of 32 bytes holds more than the 8836 codes of GB2312"},
      {24 * 3, {24, 24, RawBitOrder::ColumnMsb}, nullptr},  // one glyph: 24 columns of 3 bytes
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> raw(c.bytes, 0);
    const Result<std::vector<uint8_t>> bdf = RawDotMatrixAsBdf(raw, c.layout, Gb2312());
    if (c.expected == nullptr) {
      EXPECT_TRUE(bdf) << bdf.error();
    } else {
      ASSERT_FALSE(bdf) << c.expected;
      EXPECT_EQ(bdf.error(), c.expected);
    }
  }
}

TEST(RawDotMatrix, TheCommandRefusesRawOptionsItCannotUse) {
  TempDir dir;
  testing::WriteBytes(dir / "g.raw", std::vector<uint8_t>(33, 0));
  struct Case {
    std::vector<std::string> options;
    std::string expected;
  };
  const Case cases[] = {
      {{"--raw", "16x16", "--encoding", "GB2312"}, "g.raw: a file of 33 bytes is no whole number of 16 x 16 glyphs of 32 bytes"},
      {{"--raw", "16x16"}, "--encoding: raw files need their encoding, one of " + KnownEncodingNames()},
      {{"--raw", "16", "--encoding", "GB2312"}, "--raw: the raw glyphs must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"16\""},
      {{"--raw", "16x16", "--encoding", "GB2312", "--raw-order", "column-lsb"},
       "--raw-order: the raw glyphs: the bit order must be row-msb, row-lsb or column-msb, not \"column-lsb\""},
      {{"--size", "16", "--raw-order", "row-lsb"}, "--raw-order: a bit order is for raw files only"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"sheet", "--font", "g.raw", "--chars", "0x554A", "s.bmp"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const testing::ProcessResult sheet = RunCli(args, dir.path());
    EXPECT_EQ(sheet.exitCode, 1);
    EXPECT_EQ(sheet.err, c.expected + "\n");
  }
}

TEST(RawDotMatrix, ARawFileOfGb16stsBitmapsGivesTheSheetTheFontGives) {
  const std::string font = "/usr/share/fonts/X11/misc/gb16st.pcf.gz";
  const testing::BdfFont bdf = testing::ReadPcfAsBdf(font);
  // Every code of GB 2312 in order, 32 bytes a glyph; blank where gb16st has none.
  std::vector<uint8_t> raw(static_cast<size_t>(94 * 94) * 32, 0);
  size_t written = 0;
  for (const auto& [code, glyph] : bdf.glyphs) {
    const uint32_t row = code >> 8, cell = code & 0xFF;
    if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) continue;
    ASSERT_EQ(glyph.width, 16);
    ASSERT_EQ(glyph.height, 16);
    ASSERT_EQ(glyph.bottom, -2);
    const size_t at = ((row - 0x21) * 94 + (cell - 0x21)) * 32;
    for (int y = 0; y < 16; ++y) {
      const unsigned bits = static_cast<unsigned>(std::stoul(glyph.rows[y], nullptr, 16));
      raw[at + 2 * y] = static_cast<uint8_t>(bits >> 8);
      raw[at + 2 * y + 1] = static_cast<uint8_t>(bits);
    }
    ++written;
  }
  ASSERT_GT(written, 7000u);
  TempDir dir;
  testing::WriteBytes(dir / "song16.bin", raw);
  // Punctuation, a run of hanzi and the full-width forms: 700 cells.
  const std::string chars = "0x3000-0x3011,0x4E00-0x4FFF,0x554A,0x9F44,0xFF01-0xFF5E";
  const testing::ProcessResult fromFont =
      RunCli({"sheet", "--font", font, "--size", "16", "--chars", chars, "pcf.bmp"}, dir.path());
  ASSERT_EQ(fromFont.exitCode, 0) << fromFont.err;
  const testing::ProcessResult fromRaw =
      RunCli({"sheet", "--font", "song16.bin", "--raw", "16x16", "--encoding", "GB2312", "--chars", chars, "raw.bmp"},
             dir.path());
  ASSERT_EQ(fromRaw.exitCode, 0) << fromRaw.err;
  // The same characters missing, in the same words but the file's name.
  ASSERT_NE(fromFont.err.find(" lacks "), std::string::npos) << fromFont.err;
  ASSERT_NE(fromRaw.err.find(" lacks "), std::string::npos) << fromRaw.err;
  EXPECT_EQ(fromRaw.err.substr(fromRaw.err.find(" lacks ")), fromFont.err.substr(fromFont.err.find(" lacks ")));
  EXPECT_EQ(testing::ReadBytes(dir / "raw.bmp"), testing::ReadBytes(dir / "pcf.bmp"));
  EXPECT_EQ(testing::ReadText(dir / "raw.txt"), testing::ReadText(dir / "pcf.txt"));
}

}  // namespace
}  // namespace cutimage
