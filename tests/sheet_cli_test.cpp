// cutimage-cli sheet as a user runs it: characters the font lacks, bad input,
// bitmap fonts, grey levels through the cut, and the palette.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "image/bmp16.h"
#include "image/palette.h"
#include "tests/support/process.h"
#include "tests/support/sheet_picture.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"
#include "tests/support/unifont_hex.h"

namespace cutimage {
namespace {

using testing::kDejaVuSans;
using testing::kUnifont;
using testing::ReadBytes;
using testing::ReadSheet;
using testing::ReadText;
using testing::RunCli;
using testing::SheetPicture;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// "W x H": the cell the sheet makes for character c of the font at size pixels, worked
// out from the font's own design units (the advance of c, the ascender and descender
// of its hhea table), each scaled to the size and rounded: the figures a version of
// the font brings, whatever FreeType's.
std::string CellOfFont(const char* font, char32_t c, int size) {
  // The glyph is loaded with FT_LOAD_NO_SCALE, so advance.x, ascender and descender are in font
  // units. Each is scaled and rounded on its own, and the height is the sum of two rounded values,
  // not the rounded sum. At size 16 and 2048 units per em, an advance of 1000 units gives
  // lround(7.8125) = 8.
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // This is the text returned if any FreeType step fails. The expected error then shows which font
  // could not be read.
  std::string cell = "(cannot read " + std::string(font) + ")";
  // The && chain stops at the first call that fails, so only a fully loaded glyph replaces the
  // text.
  if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, font, 0, &face) == 0 &&
      FT_Load_Char(face, c, FT_LOAD_NO_SCALE) == 0) {
    const auto pixels = [&](long units) { return std::lround(double(units) * size / face->units_per_EM); };
    cell = std::to_string(pixels(face->glyph->advance.x)) + " x " +
           std::to_string(pixels(face->ascender) + pixels(-face->descender));
  }
  // Each handle is released only if it was created, and the face goes before the library it came
  // from.
  if (face != nullptr) FT_Done_Face(face);
  if (library != nullptr) FT_Done_FreeType(library);
  return cell;
}

// An 8-pixel bitmap font of two glyphs: "A" on the baseline, "B" one column right
// and one row down of the pen.
constexpr const char* kTinyBdf = R"(STARTFONT 2.1
FONT -test-tiny-medium-r-normal--8-80-75-75-c-60-iso10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 6 8 0 -1
STARTPROPERTIES 4
FONT_ASCENT 7
FONT_DESCENT 1
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 2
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
STARTCHAR B
ENCODING 66
SWIDTH 750 0
DWIDTH 6 0
BBX 5 7 1 -1
BITMAP
F0
88
F0
88
88
88
F0
ENDCHAR
ENDFONT
)";

// The cell at column cellX and row cellY of a grid of width x height cells counts as paper when
// every pixel is palette index 0. Cell (1, 3) of 8x16 cells covers x 8 to 15 and y 48 to 63.
bool CellIsPaper(const SheetPicture& sheet, int cellX, int cellY, int width, int height) {
  for (int y = cellY * height; y < (cellY + 1) * height; ++y) {
    for (int x = cellX * width; x < (cellX + 1) * width; ++x) {
      if (sheet.At(x, y) != 0) return false;
    }
  }
  return true;
}

// The last line of sheet's report: the cut of the sheet.
std::string CutLineOf(const testing::ProcessResult& sheet) {
  // The report's final newline is cut off first, so rfind finds the newline before the last line.
  // If the report has only one line, rfind gives npos, and npos + 1 wraps to 0, so the whole line
  // is returned.
  const std::string out = sheet.out.substr(0, sheet.out.size() - 1);
  return out.substr(out.rfind('\n') + 1);
}

TEST(SheetCli, CharactersTheFontLacksAreNamedAndTheirCellsStayPaper) {
  TempDir dir;
  // U+E000 to U+E00B: private use, which Unifont leaves empty.
  testing::ProcessResult result = RunCli(
      {"sheet", "--font", kUnifont, "--size", "16", "--chars", "0x41,0xE000-0xE00B,0x42", "--cols", "4", "s.bmp"},
      dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The report names ten of the twelve lacking code points and then "...".
  EXPECT_EQ(result.err, std::string(kUnifont) +
                            " lacks 12 of the characters: U+E000 U+E001 U+E002 U+E003 U+E004 U+E005 U+E006 U+E007 "
                            "U+E008 U+E009 ...; their cells stay empty\n");
  // Unifont's A and B as unifont.hex draws them: 8 pixels wide, and their ink boxes.
  const std::map<char32_t, testing::HexGlyph> hex = testing::ReadUnifontHex({U'A', U'B'});
  ASSERT_EQ(hex.size(), 2u) << "unifont.hex lacks A or B";
  ASSERT_EQ(hex.at(U'A').width, 8);
  ASSERT_EQ(hex.at(U'B').width, 8);
  // A glyph number is its cell index. A is 0 and B is 13, because the twelve lacking characters
  // still hold cells 1 to 12. Only found characters get a line.
  EXPECT_EQ(ReadText(dir / "s.txt"), "# cutimage sheet: cell 8x16, 4 a row, 1 bit\n0 U+0041 8 " + hex.at(U'A').InkBox() +
                                         "\n13 U+0042 8 " + hex.at(U'B').InkBox() + "\n");
  const SheetPicture sheet = ReadSheet(dir / "s.bmp");
  // With --cols 4, fourteen cells make four rows: 4 x 8 pixels wide and 4 x 16 high.
  ASSERT_EQ(sheet.width, 4 * 8);  // both glyphs found are 8 pixels wide
  ASSERT_EQ(sheet.height, 4 * 16);
  EXPECT_FALSE(CellIsPaper(sheet, 0, 0, 8, 16));
  // Cell c lies at column c % 4, row c / 4. Cell 13, B, is at column 1, row 3, checked just below.
  for (int cell = 1; cell < 13; ++cell) EXPECT_TRUE(CellIsPaper(sheet, cell % 4, cell / 4, 8, 16)) << cell;
  EXPECT_FALSE(CellIsPaper(sheet, 1, 3, 8, 16));
  EXPECT_TRUE(CellIsPaper(sheet, 2, 3, 8, 16));  // after the last character

  // --strict refuses them, and leaves the files of the run before as they were.
  const std::vector<uint8_t> before = ReadBytes(dir / "s.bmp");
  // The names and bytes are saved first, so the strict run can be shown to change nothing.
  const std::vector<std::string> names = dir.FileNames();
  result = RunCli({"sheet", "--font", kUnifont, "--size", "16", "--chars", "0x41-0x44,U+E000", "--strict", "s.bmp"},
                  dir.path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            std::string(kUnifont) + " lacks 1 of the characters: U+E000; nothing written (strict)\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(dir.FileNames(), names);
  EXPECT_EQ(ReadBytes(dir / "s.bmp"), before);
}

TEST(SheetCli, BadInputIsRefusedAndNothingIsWritten) {
  TempDir dir;
  WriteText(dir / "notes.otf", "This is a text, not a font.\n");
  WriteText(dir / "empty.ttf", "");
  WriteText(dir / "tiny.bdf", kTinyBdf);
  WriteBytes(dir / "latin1.txt", {'c', 'a', 'f', 0xE9, '\n'});  // "café" in Latin-1
  WriteText(dir / "blank.txt", "\r\n\t\n");
  std::filesystem::create_directory(dir / "fonts");
  // Each case runs "sheet" with its arguments and out.bmp. It must exit 1, print exactly its error
  // on stderr and nothing on stdout, and leave the directory as it was.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--font", "notes.otf", "--size", "16", "--chars", "65"},
       "notes.otf: not a font file (TrueType, OpenType, BDF or PCF)"},
      {{"--font", "empty.ttf", "--size", "16", "--chars", "65"}, "empty.ttf: an empty file, not a font"},
      {{"--font", "nowhere.otf", "--size", "16", "--chars", "65"},
       "Can not read the font nowhere.otf: No such file or directory"},
      {{"--font", "fonts", "--size", "16", "--chars", "65"}, "Can not read the font fonts: Is a directory"},
#ifndef _WIN32
      {{"--font", "notes.otf/x.otf", "--size", "16", "--chars", "65"},  // Windows finds no such path
       "Can not read the font notes.otf/x.otf: Not a directory"},
#endif
      {{"--font", "tiny.bdf", "--size", "12", "--chars", "65"}, "tiny.bdf: a bitmap font without a 12 px size (it has 8 px)"},
      {{"--font", kUnifont, "--size", "0", "--chars", "65"}, "--size: the size must be 1 to 255 pixels, not 0"},
      {{"--font", kUnifont, "--size", "256", "--chars", "65"}, "--size: the size must be 1 to 255 pixels, not 256"},
      {{"--font", kUnifont, "--size", "16", "--chars", ""},
       "--chars: the list of code points is empty: give code points and ranges such as 0x20-0x7E,U+3000,65"},
      {{"--font", kUnifont, "--size", "16", "--chars", "0x41,,0x42"},
       "--chars: the list of code points: an empty item (two commas in a row, or one at an end)"},
      {{"--font", kUnifont, "--size", "16", "--chars", "0x7E-0x20"},
       "--chars: the list of code points: \"0x7E-0x20\" is a range that ends before it starts"},
      {{"--font", kUnifont, "--size", "16", "--chars-file", "latin1.txt"},
       "latin1.txt: not UTF-8 text: an invalid byte sequence at byte offset 3 (line 1)"},
      {{"--font", kUnifont, "--size", "16", "--chars-file", "blank.txt"},
       "blank.txt: no characters in it"},
      {{"--font", kUnifont, "--size", "16", "--chars-file", "absent.txt"},
       "Can not read the character file absent.txt: No such file or directory"},
      {{"--font", kUnifont, "--size", "16", "--chars-file", "fonts"},
       "Can not read the character file fonts: Is a directory"},
      {{"--font", kUnifont, "--size", "16", "--chars", "0x0-0x3FFFF"},
       "the grid of 260096 cells is more than the cut takes: at most 256,000 glyphs (1,000 files of 256)"},
      {{"--font", kUnifont, "--size", "16", "--chars", "0x0-0xFFFF", "--cols", "1000", "--cell", "255x255"},
       "the sheet of 255000 x 16320 pixels is larger than a bitmap the cut reads (1 GiB of pixels)"},
      {{"--font", kDejaVuSans, "--size", "255", "--chars", "65"},
       "the cell would be " + CellOfFont(kDejaVuSans, U'A', 255) +
           " pixels; glyphs are 1 to 255 pixels wide and high (choose another size, or a cell)"},
      {{"--font", kUnifont, "--size", "16", "--chars", "65", "--cell", "16x0"},
       "--cell: the cell must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"16x0\""},
      {{"--font", kUnifont, "--size", "16", "--chars", "65", "--cell", "16"},
       "--cell: the cell must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"16\""},
      {{"--font", kUnifont, "--size", "16", "--chars", "65", "--cols", "0"}, "--cols: the glyphs a row must be at least 1, not 0"},
  };
  // The listing is taken after the fixture files are written. Any file a refused run leaves, such
  // as out.bmp or its map, shows as a difference.
  const std::vector<std::string> before = dir.FileNames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> args = {"sheet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("out.bmp");
    testing::ProcessResult result = RunCli(args, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, c.error + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(dir.FileNames(), before);
  }
  // Usage errors: no characters named at all, a size that is no number.
  EXPECT_EQ(RunCli({"sheet", "--font", kUnifont, "--size", "16", "out.bmp"}, dir.path()).exitCode, 2);
  EXPECT_EQ(RunCli({"sheet", "--font", kUnifont, "--size", "x", "--chars", "65", "out.bmp"}, dir.path()).exitCode, 2);
  EXPECT_EQ(RunCli({"sheet", "--font", kUnifont, "--size", "16", "--chars", "65", "--bits", "3", "out.bmp"},
                   dir.path())
                .exitCode,
            2);
  EXPECT_EQ(dir.FileNames(), before);
}

// A build reruns sheet when a file it read changes: the depfile names each one,
// written with the sheet and only then.
TEST(SheetCli, TheDepfileNamesEveryFileTheSheetWasMadeFrom) {
  TempDir dir;
  std::filesystem::create_directories(dir / "my fonts");
  WriteText(dir / "my fonts/tiny#1.bdf", kTinyBdf);
  WriteText(dir / "menu.txt", "AB");
  // This config in the working directory is named last in the depfile.
  WriteText(dir / "CutImage.ini", "[PALETTE]\nCOLOR01=255\n");
  const std::vector<std::string> sheet = {"sheet", "--font", "my fonts/tiny#1.bdf", "--size", "8", "--chars-file",
                                          "menu.txt", "--depfile", "out.d", "out.bmp"};
  testing::ProcessResult result = RunCli(sheet, dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The last word of the depfile, after its final space, is the config path as the run spelled it.
  // It is taken from the file so the check below can go by file identity.
  const std::string config = ReadText(dir / "out.d").substr(ReadText(dir / "out.d").rfind(' ') + 1);
  // The depfile is Make-style: the target, then one prerequisite a line with backslash
  // continuations, the config last with its newline.
  EXPECT_EQ(ReadText(dir / "out.d"), "out.bmp: \\\n  my\\ fonts/tiny\\#1.bdf \\\n  menu.txt \\\n  " + config);
  // The trailing newline is dropped, and equivalent compares files, so a relative or an absolute
  // spelling both pass.
  EXPECT_TRUE(std::filesystem::equivalent(config.substr(0, config.size() - 1), dir / "CutImage.ini"));

  // A refused run leaves the depfile of the last good one.
  std::vector<std::string> refused = sheet;
  // Index 4 is the --size value. 300 is outside 1 to 255, so the run is refused.
  refused[4] = "300";
  EXPECT_EQ(RunCli(refused, dir.path()).exitCode, 1);
  // The depfile still begins with the good run's target: the refused run neither removed nor
  // emptied it.
  EXPECT_EQ(ReadText(dir / "out.d").substr(0, 9), "out.bmp: ");

  std::vector<std::string> overInput = sheet;
  // Index 8 is the --depfile value. Naming the character file there is refused just like naming
  // the sheet after it.
  overInput[8] = "menu.txt";
  result = RunCli(overInput, dir.path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "menu.txt is an input of this run; choose another name for the sheet\n");
  EXPECT_EQ(ReadText(dir / "menu.txt"), "AB");
}

TEST(SheetCli, TheMapNeverReplacesTheCharacterFileItWasMadeFrom) {
  TempDir dir;
  WriteText(dir / "menu.txt", "Menu\n");
  // Sheet menu.bmp would write its map text as menu.txt, the very file this run reads its
  // characters from.
  testing::ProcessResult result =
      RunCli({"sheet", "--font", kUnifont, "--size", "16", "--chars-file", "menu.txt", "menu.bmp"}, dir.path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "menu.txt is an input of this run; choose another name for the sheet\n");
  // Nothing besides the input is left in the directory.
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"menu.txt"});
  EXPECT_EQ(ReadText(dir / "menu.txt"), "Menu\n");
}

TEST(SheetCli, ABitmapFontGivesItsOwnBitmapsAndTheTextsCharactersInOrder) {
  TempDir dir;
  WriteText(dir / "tiny.bdf", kTinyBdf);
  // The file gives B, A, B and a newline, and --chars adds B again. The merge keeps only B then A,
  // in order of first appearance.
  WriteText(dir / "chars.txt", "BAB\n");
  testing::ProcessResult result = RunCli(
      {"sheet", "--font", "tiny.bdf", "--size", "8", "--chars-file", "chars.txt", "--chars", "0x42", "t.bmp"},
      dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Advance 6 (DWIDTH), and the ink boxes of the picture below.
  EXPECT_EQ(ReadText(dir / "t.txt"), "# cutimage sheet: cell 6x8, 16 a row, 1 bit\n0 U+0042 6 1 1 5 7\n1 U+0041 6 0 0 5 7\n");
  const SheetPicture sheet = ReadSheet(dir / "t.bmp");
  // Cells of the advance, 6, by ascent and descent, 7 + 1; 16 a row.
  ASSERT_EQ(sheet.width, 16 * 6);
  ASSERT_EQ(sheet.height, 8);
  std::string drawn;
  for (int y = 0; y < 8; ++y) {
    // The first two cells, 12 columns, are drawn as '#' for index 1 and '.' for 0. Any other index
    // shows as '?', which a 1-bit sheet must not hold.
    for (int x = 0; x < 12; ++x) drawn += sheet.At(x, y) == 1 ? '#' : sheet.At(x, y) == 0 ? '.' : '?';
    drawn += '\n';
  }
  EXPECT_EQ(drawn,
            "........#...\n"  // B: one column right, its last row below the baseline
            ".####..#.#..\n"
            ".#...##...#.\n"
            ".####.#####.\n"
            ".#...##...#.\n"
            ".#...##...#.\n"
            ".#...##...#.\n"
            ".####.......\n");
  // The report ends with a cut command whose width, height, columns and rows match the sheet just
  // made.
  EXPECT_TRUE(result.out.ends_with(" cut t.bmp --width 6 --height 8 --cols 16 --rows 1 --offset-x 0 --offset-y 0 "
                                   "--bits 1\n"))
      << result.out;
}

// A name the shell would split is quoted in the printed cut (for /bin/sh, or on
// Windows for the command prompt), which then runs as it stands.
TEST(SheetCli, ThePrintedCutOfANameWithSpacesAndQuotesRunsAsItStands) {
  TempDir dir;
  // This stem holds CJK characters, spaces and an apostrophe, which the printed line must quote
  // for the shell.
  const std::string stem = "字形 it's 1";
  testing::ProcessResult sheet =
      RunCli({"sheet", "--font", kDejaVuSans, "--size", "12", "--chars", "0x41-0x43", stem + ".bmp"}, dir.path());
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
  // The printed line goes to a shell unchanged, so only correct quoting lets the cut find the
  // sheet.
  testing::ProcessResult cut = testing::RunShellCommand(CutLineOf(sheet), dir.path());
  ASSERT_EQ(cut.exitCode, 0) << CutLineOf(sheet) << "\n" << cut.err;
  EXPECT_TRUE(cut.out.ends_with("Cut ok\n")) << cut.out;
  // Every file this sheet and its cut should write: the picture, map text, map source and header,
  // and the cut's 000.bin, 000.c and Tar picture.
  std::vector<std::string> written = {stem + ".bmp", stem + ".txt", stem + "000.bin", stem + "000.c",
                                      stem + "_map.c", stem + "_map.h", "Tar" + stem + ".bmp"};
  std::sort(written.begin(), written.end());
  EXPECT_EQ(dir.FileNames(), written);
}

// The payload pixel x, y of glyph slot of a plain single font data file at bits.
int PayloadPixel(const std::vector<uint8_t>& file, int bits, int slot, int x, int y) {
  // Width and height come from bytes 2 and 3, and the pixels from byte 16 on. Glyphs follow one
  // another, each row padded to whole bytes, and pixels are packed from the high bits. At 2 bits
  // and width 10, a row is (20 + 7) / 8 = 3 bytes, and x = 5 lies in byte 10 / 8 = 1 at shift 8 -
  // 2 - 2 = 4.
  const int width = file[2];
  const int height = file[3];
  const size_t lineBytes = (static_cast<size_t>(width) * bits + 7) / 8;
  const uint8_t byte = file[16 + (static_cast<size_t>(slot) * height + y) * lineBytes + x * bits / 8];
  const int shift = 8 - bits - x * bits % 8;
  return byte >> shift & ((1 << bits) - 1);
}

TEST(SheetCli, AntiAliasedLevelsSurviveACutWithAFlagInTheConfiguredPalette) {
  for (int bits : {2, 4}) {
    SCOPED_TRACE(bits);
    TempDir dir;
    // Sixteen distinct greys, and a Flag that maps colours rather than keeping numbers.
    std::string ini = "[PALETTE]\n";
    for (int entry = 0; entry < 16; ++entry) {
      // The grey runs from 255 at entry 0 down to 0 at entry 15 in steps of 17, so no two entries
      // share a colour. The same grey goes into each of the three colour bytes.
      const int grey = 255 - entry * 17;
      // The entries are named COLOR00 to COLOR15, with a leading zero below ten.
      ini += "COLOR" + std::string(entry < 10 ? "0" : "") + std::to_string(entry) + "=" +
             std::to_string(grey | grey << 8 | grey << 16) + "\n";
    }
    WriteText(dir / "CutImage.ini", ini + "Flag=1\n");
    testing::ProcessResult sheet = RunCli({"sheet", "--font", kDejaVuSans, "--size", "16", "--chars", "0x41-0x5A",
                                           "--bits", std::to_string(bits), "--config-dir", ".", "g.bmp"},
                                          dir.path());
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
    EXPECT_EQ(sheet.err.find("warning"), std::string::npos) << sheet.err;
    const SheetPicture picture = ReadSheet(dir / "g.bmp");
    // The sheet's colour table must be exactly the configured palette, so the colour-mapping cut
    // finds each level's own colour.
    EXPECT_EQ(picture.palette, LoadPaletteConfig(dir.path()));
    std::set<int> levels(picture.indices.begin(), picture.indices.end());
    // The highest index drawn is full ink: 3 at 2 bits, 15 at 4.
    EXPECT_EQ(*levels.rbegin(), (1 << bits) - 1);  // full ink
    EXPECT_GE(levels.size(), bits == 2 ? 4u : 10u) << "anti-aliased edges use the levels between";

    const std::string cutLine = CutLineOf(sheet);
    // The printed cut passes both the bit depth and the config directory on to the cut.
    EXPECT_NE(cutLine.find(" --bits " + std::to_string(bits) + " --config-dir ."), std::string::npos) << cutLine;
    testing::ProcessResult cut = testing::RunShellCommand(cutLine, dir.path());
    ASSERT_EQ(cut.exitCode, 0) << cut.err;
    const std::vector<uint8_t> file = ReadBytes(dir / "g000.bin");
    const int width = file[2];
    const int height = file[3];
    // The sheet is 16 cells a row, each as wide as the cut's glyphs.
    ASSERT_EQ(picture.width, width * 16);
    int differences = 0;
    // The first 32 slots, two rows of 16, are compared with the sheet pixel by pixel. Slot s sits
    // at column s % 16, row s / 16 of the sheet.
    for (int slot = 0; slot < 32; ++slot) {
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          differences += PayloadPixel(file, bits, slot, x, y) != picture.At(slot % 16 * width + x, slot / 16 * height + y);
        }
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

TEST(SheetCli, WithoutAPaletteTheSheetShowsInkOnBlackAndItsCutKeepsItsBytes) {
  for (int bits : {1, 2, 4}) {
    SCOPED_TRACE(bits);
    const int ink = (1 << bits) - 1;
    // "shown": this run's sheet; "grey": the same sheet with every colour grey 170,
    // the colour table a sheet had without a palette before.
    TempDir shown;
    TempDir grey;
    testing::ProcessResult sheet = RunCli({"sheet", "--font", kDejaVuSans, "--size", "16", "--chars", "0x41-0x5A",
                                           "--bits", std::to_string(bits), "g.bmp"},
                                          shown.path());
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
    const SheetPicture picture = ReadSheet(shown / "g.bmp");
    // Without a palette, entry 0 (paper) is black and the ink entry is white.
    EXPECT_EQ(std::vector<int>({picture.palette.Red(0), picture.palette.Green(0), picture.palette.Blue(0)}),
              std::vector<int>({0, 0, 0}));
    EXPECT_EQ(std::vector<int>({picture.palette.Red(ink), picture.palette.Green(ink), picture.palette.Blue(ink)}),
              std::vector<int>({255, 255, 255}));
    // The red channel must rise strictly from each entry to the next, from paper up to ink.
    for (int entry = 1; entry <= ink; ++entry) {
      EXPECT_GT(picture.palette.Red(entry), picture.palette.Red(entry - 1)) << "a ramp from paper to ink " << entry;
    }

    // Each BMP colour entry is 4 bytes (blue, green, red, reserved) after the headers. Setting the
    // first three of all 16 entries to 0xAA turns every colour the same grey.
    std::vector<uint8_t> greyBytes = ReadBytes(shown / "g.bmp");
    for (size_t entry = 0; entry < 16; ++entry) {
      for (size_t channel = 0; channel < 3; ++channel) greyBytes[kBmpHeadersSize + 4 * entry + channel] = 0xAA;
    }
    WriteBytes(grey / "g.bmp", greyBytes);
    // The same printed cut, with --compress, runs on both copies.
    for (const TempDir* dir : {&shown, &grey}) {
      testing::ProcessResult cut = testing::RunShellCommand(CutLineOf(sheet) + " --compress", dir->path());
      ASSERT_EQ(cut.exitCode, 0) << cut.err;
    }
    // Byte-identical outputs show that without a palette config the cut goes by the pixel indices,
    // not by the colours in the sheet's table.
    for (const char* output : {"Targ.bmp", "g000.bin", "g000.c"}) {
      EXPECT_EQ(ReadBytes(shown / output), ReadBytes(grey / output)) << output;
    }
  }
}

TEST(SheetCli, APaletteWhoseEntriesACutWouldMergeIsWarnedAbout) {
  TempDir dir;
  // Entries 0 and 2 share white; Flag 1 then turns ink level 2 into paper.
  WriteText(dir / "CutImage.ini", "[PALETTE]\nCOLOR00=16777215\nCOLOR01=0\nCOLOR02=16777215\nCOLOR03=8421504\nFlag=1\n");
  testing::ProcessResult result = RunCli({"sheet", "--font", kUnifont, "--size", "16", "--chars", "65", "--bits",
                                          "2", "--config-dir", dir.path(), "w.bmp"},
                                         dir.path());
  EXPECT_EQ(result.exitCode, 0);
  // At 2 bits, entries 0 to 3 are drawn. Entry 2 shares white with entry 0, so a Flag 1 cut would
  // merge ink level 2 into paper, and the warning names that entry and the entries to make
  // distinct.
  EXPECT_EQ(result.err, "warning: " + (dir / "CutImage.ini") +
                            ": a cut with Flag 1 turns the sheet's entries 2 into others; give COLOR00 "
                            "to COLOR03 distinct colours\n");
  // At 1 bit only entries 0 and 1 are drawn: nothing to warn about.
  result = RunCli({"sheet", "--font", kUnifont, "--size", "16", "--chars", "65", "--config-dir", dir.path(), "w.bmp"},
                  dir.path());
  EXPECT_EQ(result.exitCode, 0);
  // No warning is given.
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace cutimage
