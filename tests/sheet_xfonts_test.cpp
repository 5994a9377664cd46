// The bitmap fonts Debian ships in xfonts-base, indexed by legacy encodings (GB 2312,
// JIS X 0208, KS X 1001, ISO 8859-5, KOI8-R): their sheets hold the characters each
// code stands for, with the font's own pixels as pcf2bdf reads them; every font
// whose registry names a known encoding makes a sheet, and the others are refused
// naming their registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/support/bdf_text.h"
#include "tests/support/process.h"
#include "tests/support/sheet_picture.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::BdfFont;
using testing::BdfGlyph;
using testing::RunCli;
using testing::TempDir;

const std::string kMisc = "/usr/share/fonts/X11/misc/";

// A code of the font and the character it stands for.
struct CodeAndChar {
  uint32_t code;
  char32_t character;
};

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

// The cell's ink equals the glyph's, placed at the pen (the cell's left edge) on
// the baseline.
void ExpectCellHoldsGlyph(const testing::SheetPicture& sheet, int cell, int cellWidth, int cellHeight, int baseline,
                          const BdfGlyph& glyph) {
  const int left = cell % 16 * cellWidth, top = cell / 16 * cellHeight;
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      const int glyphX = x - glyph.left, glyphY = y - (baseline - glyph.bottom - glyph.height);
      const bool expected = glyphX >= 0 && glyphX < glyph.width && glyphY >= 0 && glyphY < glyph.height &&
                            glyph.Ink(glyphX, glyphY);
      ASSERT_EQ(sheet.At(left + x, top + y) != 0, expected) << "cell " << cell << " pixel " << x << "," << y;
    }
  }
}

TEST(SheetXfonts, LegacyEncodedFontsGiveTheCharactersOfTheirCodesWithTheirOwnPixels) {
  struct Case {
    const char* font;
    std::vector<CodeAndChar> chars;
  };
  const Case cases[] = {
      {"gb16st.pcf.gz", {{0x3021, U'啊'}, {0x5650, U'中'}, {0x4E44, U'文'}, {0x777E, U'齄'}}},
      {"gb24st.pcf.gz", {{0x3021, U'啊'}, {0x5650, U'中'}}},
      {"jiskan16.pcf.gz", {{0x2422, U'あ'}, {0x3021, U'亜'}, {0x467C, U'日'}}},
      {"hanglm16.pcf.gz", {{0x3021, U'가'}, {0x4751, U'한'}, {0x4A21, U'伽'}}},
      {"8x13-ISO8859-5.pcf.gz", {{0xB0, U'А'}, {0xEF, U'я'}, {0x41, U'A'}}},
      {"8x13-KOI8-R.pcf.gz", {{0xC1, U'а'}, {0xD1, U'я'}, {0xF1, U'Я'}}},
      {"8x16rk.pcf.gz", {{0x5C, U'¥'}, {0xB1, U'ｱ'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    const BdfFont bdf = testing::ReadPcfAsBdf(kMisc + c.font);
    std::string list;
    int cellWidth = 0;
    for (const CodeAndChar& pair : c.chars) {
      list += (list.empty() ? "" : ",") + Hex(pair.character);
      ASSERT_TRUE(bdf.glyphs.count(pair.code)) << Hex(pair.code);
      cellWidth = std::max(cellWidth, bdf.glyphs.at(pair.code).advance);
    }
    TempDir dir;
    const testing::ProcessResult sheet =
        RunCli({"sheet", "--font", kMisc + c.font, "--size", bdf.properties.at("PIXEL_SIZE"), "--chars", list, "s.bmp"},
               dir.path());
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
    EXPECT_EQ(sheet.err, "");
    const testing::SheetPicture picture = testing::ReadSheet(dir / "s.bmp");
    const std::vector<testing::MapLine> map = testing::ReadMapText(dir / "s.txt");
    ASSERT_EQ(map.size(), c.chars.size());
    EXPECT_EQ(picture.width, 16 * cellWidth);
    const int cellHeight = bdf.ascent + bdf.descent;
    for (size_t i = 0; i < c.chars.size(); ++i) {
      const BdfGlyph& glyph = bdf.glyphs.at(c.chars[i].code);
      EXPECT_EQ(map[i].codePoint, c.chars[i].character);
      EXPECT_EQ(map[i].advance, glyph.advance);
      ExpectCellHoldsGlyph(picture, static_cast<int>(i), cellWidth, cellHeight, bdf.ascent, glyph);
    }
  }
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(SheetXfonts, EveryFontWithAKnownRegistryMakesASheetAndTheOthersAreRefusedNamingIt) {
  // fonts.dir, written by mkfontdir when the package is installed, lists every font
  // of the folder; each font's own properties, as pcf2bdf reads them, name its
  // registry and size.
  std::istringstream fontsDir(testing::ReadText(kMisc + "fonts.dir"));
  std::string count;
  std::getline(fontsDir, count);
  const std::vector<std::string> known = {"ISO10646-1", "ISO646.1991-IRV", "JISX0201.1976-0", "JISX0208.1983-0",
                                          "GB2312.1980-0", "KSC5601.1987-0", "KOI8-R"};
  int sheets = 0, refused = 0;
  std::string line;
  while (std::getline(fontsDir, line)) {
    const std::string path = kMisc + line.substr(0, line.find(' '));
    SCOPED_TRACE(path);
    const BdfFont bdf = testing::ReadPcfProperties(path);
    const bool named = bdf.properties.count("CHARSET_REGISTRY") && bdf.properties.count("CHARSET_ENCODING");
    const std::string registry =
        named ? bdf.properties.at("CHARSET_REGISTRY") + "-" + bdf.properties.at("CHARSET_ENCODING") : "";
    const bool knownRegistry = named && (std::find(known.begin(), known.end(), registry) != known.end() ||
                                         registry.rfind("ISO8859-", 0) == 0);
    const std::string size = bdf.properties.count("PIXEL_SIZE") ? bdf.properties.at("PIXEL_SIZE")
                                                                : std::to_string(bdf.ascent + bdf.descent);
    TempDir dir;
    const testing::ProcessResult sheet = RunCli(
        {"sheet", "--font", path, "--size", size, "--chars", "0x20-0x7E,0x410,0x3042,0x4E2D,0xAC00", "s.bmp"},
        dir.path());
    if (knownRegistry) {
      EXPECT_EQ(sheet.exitCode, 0) << sheet.err;
      ++sheets;
    } else {
      EXPECT_EQ(sheet.exitCode, 1);
      const std::string expected =
          named ? path + ": the font's registry " + registry + " is a set of symbols or cursors, no characters"
                : path + ": the font names no registry and encoding (CHARSET_REGISTRY, CHARSET_ENCODING); name its encoding";
      EXPECT_EQ(sheet.err.substr(0, expected.size()), expected) << sheet.err;
      ++refused;
    }
  }
  EXPECT_EQ(sheets + refused, std::stoi(count));
  EXPECT_GT(sheets, 390);
  EXPECT_GT(refused, 10);
}

}  // namespace
}  // namespace cutimage
