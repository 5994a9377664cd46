// cutimage-cli sheet with several fonts, first one wins: the status line of a
// camera from a Latin and a CJK font, one baseline for all, the report, the same
// files on one thread as on several, and the glyphs' metrics in the map text
// against the sheet's pixels and FreeType's own advances.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include "tests/support/process.h"
#include "tests/support/sheet_picture.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::InkBoxOfCell;
using testing::kDejaVuSans;
using testing::kMicroHei;
using testing::MapLine;
using testing::ReadBytes;
using testing::ReadMapText;
using testing::ReadSheet;
using testing::ReadText;
using testing::RunCli;
using testing::SheetPicture;
using testing::TempDir;
using testing::WriteText;

constexpr const char* kStatusLine = "Hello, Camera! 温度 25°C 曝光 +1.0EV";

// Two 8-pixel bitmap fonts with different ascents: "A" (7 rows above the baseline)
// in the first; in the second an "A" that the first one's hides and a "C" that
// reaches 3 rows below the baseline.
constexpr const char* kHighBdf = R"(STARTFONT 2.1
FONT -test-high-medium-r-normal--8-80-75-75-c-60-iso10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 6 8 0 -1
STARTPROPERTIES 4
FONT_ASCENT 7
FONT_DESCENT 1
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 1
STARTCHAR A
ENCODING 65
SWIDTH 750 0
DWIDTH 6 0
BBX 5 7 0 0
BITMAP
20
50
88
F8
88
88
88
ENDCHAR
ENDFONT
)";
constexpr const char* kLowBdf = R"(STARTFONT 2.1
FONT -test-low-medium-r-normal--8-80-75-75-c-40-iso10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 4 8 0 -3
STARTPROPERTIES 4
FONT_ASCENT 5
FONT_DESCENT 3
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 2
STARTCHAR A
ENCODING 65
SWIDTH 500 0
DWIDTH 4 0
BBX 4 4 0 0
BITMAP
F0
F0
F0
F0
ENDCHAR
STARTCHAR C
ENCODING 67
SWIDTH 500 0
DWIDTH 4 0
BBX 2 8 1 -3
BITMAP
C0
C0
C0
C0
C0
C0
C0
C0
ENDCHAR
ENDFONT
)";

TEST(SheetFonts, TheStatusLineRendersFromALatinAndACjkFontWithNoEmptyCell) {
  TempDir dir;
  WriteText(dir / "line.txt", kStatusLine);
  testing::ProcessResult result = RunCli(
      {"sheet", "--font", kDejaVuSans, "--font", kMicroHei, "--size", "16", "--chars-file", "line.txt", "status.bmp"},
      dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // 24 distinct characters: the four ideographs from the second font.
  EXPECT_NE(result.out.find("status.bmp: 24 glyphs in 32 cells of "), std::string::npos) << result.out;
  EXPECT_NE(result.out.find(std::string("\n  20 from ") + kDejaVuSans + "\n  4 from " + kMicroHei +
                            "\nCharacter map: status.txt, status_map.c, status_map.h\n"),
            std::string::npos)
      << result.out;

  const std::vector<MapLine> lines = ReadMapText(dir / "status.txt");
  ASSERT_EQ(lines.size(), 24u);
  const SheetPicture sheet = ReadSheet(dir / "status.bmp");
  const int cellWidth = sheet.width / 16;
  const int cellHeight = sheet.height / 2;
  for (const MapLine& line : lines) {
    SCOPED_TRACE(line.glyph);
    if (line.codePoint == U' ') continue;
    EXPECT_NE(InkBoxOfCell(sheet, line.glyph % 16, line.glyph / 16, cellWidth, cellHeight), "0 0 0 0");
  }
}

TEST(SheetFonts, TheFirstFontWinsAndAllShareOneBaselineInACellThatHoldsThem) {
  TempDir dir;
  WriteText(dir / "high.bdf", kHighBdf);
  WriteText(dir / "low.bdf", kLowBdf);
  testing::ProcessResult result = RunCli(
      {"sheet", "--font", "high.bdf", "--font", "low.bdf", "--size", "8", "--chars", "0x41,0x43,0x44", "f.bmp"},
      dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "No font has 1 of the characters: U+0044; their cells stay empty\n");
  // The cell: the widest advance, 6, by the larger ascent and descent, 7 + 3.
  EXPECT_EQ(result.out.substr(0, result.out.find("Character map")),
            "f.bmp: 2 glyphs in 16 cells of 6 x 10 pixels, 16 a row, 1 rows (96 x 10 pixels, 1 bit)\n"
            "  1 from high.bdf\n"
            "  1 from low.bdf\n");
  EXPECT_EQ(ReadText(dir / "f.txt"), "# cutimage sheet: cell 6x10, 16 a row, 1 bit\n0 U+0041 6 0 0 5 7\n1 U+0043 4 1 2 2 8\n");
  const SheetPicture sheet = ReadSheet(dir / "f.bmp");
  std::string drawn;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 18; ++x) drawn += sheet.At(x, y) == 1 ? '#' : sheet.At(x, y) == 0 ? '.' : '?';
    drawn += '\n';
  }
  EXPECT_EQ(drawn,
            "..#...............\n"  // the first font's A, the baseline below row 6
            ".#.#..............\n"
            "#...#..##.........\n"  // the second font's C: 5 rows above it, 3 below
            "#####..##.........\n"
            "#...#..##.........\n"
            "#...#..##.........\n"
            "#...#..##.........\n"
            ".......##.........\n"
            ".......##.........\n"
            ".......##.........\n");

  // --strict names what no font has.
  result = RunCli({"sheet", "--font", "high.bdf", "--font", "low.bdf", "--size", "8", "--chars", "0x41-0x44",
                   "--strict", "g.bmp"},
                  dir.path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "No font has 2 of the characters: U+0042 U+0044; nothing written (strict)\n");
}

TEST(SheetFonts, OneThreadAndSeveralWriteTheSameFiles) {
  // Two fonts, 1,300 glyphs: blocks of 256 for the drawing, shared among threads.
  for (const char* bits : {"1", "4"}) {
    SCOPED_TRACE(bits);
    TempDir one;
    TempDir several;
    for (const auto& [dir, threads] : {std::pair{&one, "1"}, std::pair{&several, "3"}}) {
      testing::ProcessResult result =
          RunCli({"sheet", "--font", kDejaVuSans, "--font", kMicroHei, "--size", "16", "--chars",
                  "0x20-0x7E,0xB0,0x4E00-0x5297", "--bits", bits, "--threads", threads, "t.bmp"},
                 dir->path());
      ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    EXPECT_EQ(one.FileNames(), several.FileNames());
    for (const char* name : {"t.bmp", "t.txt", "t_map.c", "t_map.h"}) {
      EXPECT_EQ(ReadBytes(one / name), ReadBytes(several / name)) << name;
    }
  }
}

// FreeType's faces of the fonts, to measure glyphs the way a reader of the map would.
struct FreeTypeFonts {
  FT_Library library = nullptr;
  std::vector<FT_Face> faces;
  FreeTypeFonts(const std::vector<std::string>& paths, int size) {
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    for (const std::string& path : paths) {
      FT_Face face = nullptr;
      EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
      EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)), 0);
      faces.push_back(face);
    }
  }
  ~FreeTypeFonts() { FT_Done_FreeType(library); }  // and its faces
  FreeTypeFonts(const FreeTypeFonts&) = delete;
  FreeTypeFonts& operator=(const FreeTypeFonts&) = delete;

  // The hinted advance in whole pixels of the first font's glyph for codePoint; -1 when none has one.
  int Advance(char32_t codePoint, int bits) const {
    for (FT_Face face : faces) {
      const FT_UInt index = FT_Get_Char_Index(face, codePoint);
      if (index == 0) continue;
      EXPECT_EQ(FT_Load_Glyph(face, index, bits == 1 ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL), 0);
      return static_cast<int>((face->glyph->advance.x + 32) / 64);
    }
    return -1;
  }
};

TEST(SheetFonts, TheMapTextGivesEachGlyphsHintedAdvanceAndTheInkBoxOfItsCell) {
  struct Case {
    std::vector<std::string> fonts;
    int size;
    std::string chars;
    std::string bits;
  } cases[] = {
      // DejaVu's J at 20 px reaches left of the pen: clipped, its box what the cell kept.
      {{kDejaVuSans}, 20, "0x20-0x7E", "1"},
      {{kDejaVuSans, kMicroHei}, 16, "0x20-0x7E,0xB0,0x3000-0x303F,0x4E00-0x4EFF", "1"},
      {{kDejaVuSans, kMicroHei}, 13, "0x20-0x7E,0x4E00-0x4E3F", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fonts.back() + " " + std::to_string(c.size) + " " + c.bits);
    TempDir dir;
    std::vector<std::string> args = {"sheet", "--size", std::to_string(c.size), "--chars", c.chars, "--bits", c.bits};
    for (const std::string& font : c.fonts) args.insert(args.end(), {"--font", font});
    args.push_back("m.bmp");
    testing::ProcessResult result = RunCli(args, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const SheetPicture sheet = ReadSheet(dir / "m.bmp");
    const std::vector<MapLine> lines = ReadMapText(dir / "m.txt");
    ASSERT_FALSE(lines.empty());
    int cellWidth = 0, cellHeight = 0;
    ASSERT_EQ(std::sscanf(result.out.c_str(), "m.bmp: %*d glyphs in %*d cells of %d x %d", &cellWidth, &cellHeight), 2)
        << result.out;
    const FreeTypeFonts fonts(c.fonts, c.size);
    int inked = 0;
    for (const MapLine& line : lines) {
      SCOPED_TRACE(line.glyph);
      const std::string box = std::to_string(line.x) + " " + std::to_string(line.y) + " " +
                              std::to_string(line.width) + " " + std::to_string(line.height);
      EXPECT_EQ(box, InkBoxOfCell(sheet, line.glyph % 16, line.glyph / 16, cellWidth, cellHeight));
      EXPECT_EQ(line.advance, fonts.Advance(line.codePoint, std::stoi(c.bits)));
      inked += line.width > 0;
    }
    EXPECT_GT(inked, static_cast<int>(lines.size()) * 9 / 10);
  }
}

}  // namespace
}  // namespace cutimage
