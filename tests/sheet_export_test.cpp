// cutimage-cli export of a sheet's font, as a user runs it: a sheet's font as BDF, which sheet reads
// back into the same sheet, and as an Arduino GFX header, which a C compiler
// builds and whose glyphs a small reader draws back into the sheet's pixels.
#include <gtest/gtest.h>

#include <sstream>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/sheet_picture.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::kDejaVuSans;
using testing::kUnifont;
using testing::ProcessResult;
using testing::ReadBytes;
using testing::RunCli;
using testing::TempDir;

// Runs sheet, then the cut its last line prints (in dir); the sheet's cell.
void MakeAndCut(const TempDir& dir, const std::vector<std::string>& sheet) {
  const ProcessResult made = RunCli(sheet, dir.path());
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string out = made.out.substr(0, made.out.size() - 1);
  const std::string cutLine = out.substr(out.rfind('\n') + 1);
  std::vector<std::string> cut;
  for (size_t at = cutLine.find(" cut ") + 1; at < cutLine.size();) {
    const size_t end = cutLine.find(' ', at);
    cut.push_back(cutLine.substr(at, end - at));
    at = end == std::string::npos ? cutLine.size() : end + 1;
  }
  const ProcessResult cutDone = RunCli(cut, dir.path());
  ASSERT_EQ(cutDone.exitCode, 0) << cutDone.err;
}

TEST(SheetExport, ABdfFontMakesTheSameSheetAgain) {
  const struct {
    const char* font;
    const char* size;
    const char* chars;
    const char* cell;  // the first sheet's, given to the second
    const char* bdfSize;
  } cases[] = {
      {kDejaVuSans, "20", "0x20-0x7E", "20x24", "24"},
      {kUnifont, "16", "0x41-0x5A,0x4E00-0x4FFF", "16x16", "16"},  // a series of three files
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(
        MakeAndCut(dir, {"sheet", "--font", c.font, "--size", c.size, "--chars", c.chars, "first.bmp"}));
    const ProcessResult exported = RunCli({"export", "first.txt", "--bdf", "first.bdf"}, dir.path());
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const ProcessResult again = RunCli(
        {"sheet", "--font", "first.bdf", "--size", c.bdfSize, "--chars", c.chars, "--cell", c.cell, "second.bmp"},
        dir.path());
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadBytes(dir / "second.bmp"), ReadBytes(dir / "first.bmp"));
    // BDF holds no kerning: the map's kerned pairs stay behind, its glyph lines come back.
    std::string firstGlyphs;
    std::istringstream firstLines(testing::ReadText(dir / "first.txt"));
    for (std::string line; std::getline(firstLines, line);) {
      if (!line.starts_with("K ")) firstGlyphs += line + "\n";
    }
    EXPECT_EQ(testing::ReadText(dir / "second.txt"), firstGlyphs);
  }
}

#ifndef _WIN32  // the machine's C compiler is not a program Windows can start
// A reader as small as the GFX library's own drawing loop: each glyph's bits put at
// the cursor's x + xOffset and the baseline + yOffset of a cell, printed a row a line.
constexpr const char* kGfxReader = R"(#include <stdint.h>
#include <stdio.h>
typedef struct { uint16_t bitmapOffset; uint8_t width, height, xAdvance; int8_t xOffset, yOffset; } GFXglyph;
typedef struct { uint8_t *bitmap; GFXglyph *glyph; uint16_t first, last; uint8_t yAdvance; } GFXfont;
#include "font_gfx.h"
int main(int argc, char **argv) {
  int width = atoi(argv[1]), baseline = atoi(argv[2]);
  for (unsigned c = font.first; c <= font.last; ++c) {
    const GFXglyph *g = &font.glyph[c - font.first];
    static char cell[256][256];
    for (int y = 0; y < font.yAdvance; ++y)
      for (int x = 0; x < width; ++x) cell[y][x] = '.';
    unsigned bit = 0;
    for (int y = 0; y < g->height; ++y)
      for (int x = 0; x < g->width; ++x, ++bit)
        if (font.bitmap[g->bitmapOffset + bit / 8] & (0x80 >> bit % 8)) cell[baseline + g->yOffset + y][g->xOffset + x] = '#';
    printf("U+%04X %u\n", c, g->xAdvance);
    for (int y = 0; y < font.yAdvance; ++y) printf("%.*s\n", width, cell[y]);
  }
  return 0;
}
)";

TEST(SheetExport, AGfxHeaderCompilesAndDrawsTheSheetsGlyphs) {
  ASSERT_EQ(std::system("cc --version > /dev/null 2>&1"), 0) << "no C compiler: scripts/setup installs one";
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(
      MakeAndCut(dir, {"sheet", "--font", kDejaVuSans, "--size", "20", "--chars", "0x20-0x7E", "font.bmp"}));
  const ProcessResult exported = RunCli({"export", "font.txt", "--gfx", "font_gfx.h"}, dir.path());
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.out, "font_gfx.h: 95 glyphs\n");
  testing::WriteText(dir / "reader.c", std::string("#include <stdlib.h>\n") + kGfxReader);
  const ProcessResult built =
      testing::RunShellCommand("cc -std=c99 -Wall -Werror -o reader reader.c", dir.path());
  ASSERT_EQ(built.exitCode, 0) << built.err;

  // The sheet's cells, as the reader prints them: 20 x 24 cells, the baseline 19 rows down.
  const testing::SheetPicture sheet = testing::ReadSheet(dir / "font.bmp");
  std::string expected;
  for (const testing::MapLine& line : testing::ReadMapText(dir / "font.txt")) {
    char head[32];
    std::snprintf(head, sizeof head, "U+%04X %d\n", unsigned(line.codePoint), line.advance);
    expected += head;
    const int cellX = line.glyph % 16 * 20, cellY = line.glyph / 16 * 24;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 20; ++x) expected += sheet.At(cellX + x, cellY + y) != 0 ? '#' : '.';
      expected += '\n';
    }
  }
  const ProcessResult drawn = testing::RunShellCommand("./reader 20 19", dir.path());
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_EQ(drawn.out, expected);
}
#endif

TEST(SheetExport, RefusesWhatTheFormatsCannotHoldAndWritesNothing) {
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(MakeAndCut(
      dir, {"sheet", "--font", kUnifont, "--size", "16", "--chars", "0x41-0x43,0x4E00", "gap.bmp"}));
  ASSERT_NO_FATAL_FAILURE(
      MakeAndCut(dir, {"sheet", "--font", kUnifont, "--size", "16", "--chars", "0x41-0x43", "--bits", "2", "grey.bmp"}));
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"export", "gap.txt", "--gfx", "out.h", "--bdf", "out.bdf"},
       "out.h: A GFX font holds one run of consecutive characters: U+0044 is missing from the map (it goes on at "
       "U+4E00)\n"},
      {{"export", "grey.txt", "--bdf", "out.bdf"},
       "grey000.bin holds 2 bits a pixel; BDF and GFX fonts hold 1 (make the sheet with --bits 1)\n"},
      {{"export", "nowhere.txt", "--bdf", "out.bdf"}, "nowhere.txt: cannot open the file: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const ProcessResult result = RunCli(c.args, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.h"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bdf"));
  }
}

}  // namespace
}  // namespace cutimage
