// cutimage-cli render, run as a process on font data files the real cut wrote:
// the picture read back pixel by pixel against a drawing made from the sheet's own
// cells and the map's advances, proportional and fixed, rows of a text file, the
// files of a split series, a status line from the sheet of a Latin and a CJK font,
// and refusals that name the file and write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "image/png_writer.h"
#include "tests/support/process.h"
#include "tests/support/sheet_picture.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::kDejaVuSans;
using testing::kMicroHei;
using testing::ProcessResult;
using testing::RunCli;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// The cell size is shared by the sheet, the cut's arguments and Expected, and every expected
// stdout line says "cells of 4 x 3", so changing it changes all of these together.
constexpr int kCellWidth = 4;
constexpr int kCellHeight = 3;
// Glyph g sits at column g % 8 and row g / 8 of the sheet; for example, glyph 13 is at column 5,
// row 1, so its cell starts at pixel (20, 3).
constexpr int kCols = 8;

// A sheet of glyphs of 4 x 3, mostly code 0, cut at 4 bits so that codes are the
// sheet's indices.
struct Sheet {
  int rows;
  // One code per pixel, row-major, Width() wide, each code from 0 to 15 so that it fits the 4 bits
  // the cut is given.
  Bytes pixels;
  explicit Sheet(int rows) : rows(rows) {
    // A fixed seed draws the same sheet on every run, so a failing pixel can be reproduced.
    std::mt19937 random(7);
    pixels.resize(size_t(Width()) * Height());
    // An even first draw leaves the pixel at code 0, which makes about half of the sheet
    // transparent; otherwise a second draw picks a code from 1 to 15.
    for (uint8_t& pixel : pixels) pixel = random() % 2 == 0 ? 0 : uint8_t(1 + random() % 15);
  }
  int Width() const { return kCols * kCellWidth; }
  int Height() const { return rows * kCellHeight; }
  int Glyphs() const { return rows * kCols; }
  uint8_t Code(int glyph, int x, int y) const {
    // This is the cell's top row plus y, times the sheet width, plus the cell's left column plus
    // x. For glyph 13 at (1, 2) that is (3 + 2) * 32 + 20 + 1 = 181.
    return pixels[size_t(glyph / kCols * kCellHeight + y) * Width() + glyph % kCols * kCellWidth + x];
  }
  // "N U+XXXX ADVANCE X Y W H" with the glyph's own ink box.
  std::string MapLine(int glyph, char32_t codePoint, int advance) const {
    // The box starts past its own limits, so the first inked pixel sets all four sides.
    int left = kCellWidth, top = kCellHeight, right = -1, bottom = -1;
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        if (Code(glyph, x, y) == 0) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    char line[64];
    // A glyph with no ink is written as box 0 0 with width and height 0, since -1 - 0 + 1 = 0.
    if (right < 0) left = top = 0, right = bottom = -1;
    // For example, ink in columns 1 to 2 and rows 0 to 2 prints "X Y W H" as "1 0 2 3".
    std::snprintf(line, sizeof line, "%d U+%04X %d %d %d %d %d\n", glyph, unsigned(codePoint), advance, left, top,
                  right - left + 1, bottom - top + 1);
    return line;
  }
  // font.bmp cut into font000.bin (and font001.bin, ... with split).
  void Cut(const TempDir& dir, bool compress, bool split = true) const {
    // The sheet is written as a BMP whose pixel (x, y) holds the sheet's code, so the cut reads
    // back exactly the codes that Code returns.
    WriteBytes(dir / "font.bmp", testing::MakeBmp16(Width(), Height(), [this](int x, int y) {
                 return pixels[size_t(y) * Width() + x];
               }));
    std::vector<std::string> args = {"cut", "font.bmp", "--width", std::to_string(kCellWidth), "--height",
                                     std::to_string(kCellHeight), "--cols", std::to_string(kCols), "--rows",
                                     std::to_string(rows), "--bits", "4", split ? "--split" : "--no-split",
                                     "--config-dir", "."};
    // Some callers pass compress and some don't, so both kinds of data file get rendered.
    if (compress) args.push_back("--compress");
    const ProcessResult result = RunCli(args, dir.path());
    // A fatal assertion here only leaves Cut, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }
};

// A character, its glyph and its advance.
struct Mapped {
  char32_t codePoint;
  int glyph;
  int advance;
};

// The picture the text should give: each glyph's cell at the pen, code-0 pixels
// leaving what lies beneath, the pen moved by the advance.
std::vector<Bytes> Expected(const Sheet& sheet, const std::vector<std::vector<Mapped>>& rows, bool fixed) {
  size_t width = 0;
  for (const auto& row : rows) {
    size_t rowWidth = 0;
    for (const Mapped& c : row) rowWidth += size_t(fixed ? kCellWidth : c.advance);
    width = std::max(width, rowWidth);
  }
  // Each text row takes kCellHeight picture rows over a background of code 0.
  std::vector<Bytes> picture(rows.size() * kCellHeight, Bytes(width, 0));
  for (size_t row = 0; row < rows.size(); ++row) {
    size_t pen = 0;
    for (const Mapped& c : rows[row]) {
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          const uint8_t code = sheet.Code(c.glyph, x, y);
          // Code 0 leaves what an earlier glyph drew, so cells wider than their advance overlap
          // without erasing. Pixels past the width are dropped: K's advance is 3 and its cell is 4
          // wide, so as the last glyph its fourth column falls outside.
          if (code != 0 && pen + size_t(x) < width) picture[row * kCellHeight + size_t(y)][pen + size_t(x)] = code;
        }
      }
      pen += size_t(fixed ? kCellWidth : c.advance);
    }
  }
  return picture;
}

using Colour = std::array<uint8_t, 3>;

// Every pixel of the PNG at path against the picture of codes, scaled.
void ExpectPicture(const std::string& path, const std::vector<Bytes>& codes, int scale,
                   const std::function<Colour(int code)>& colour) {
  int width = 0, height = 0, channels = 0;
  // Asking for 3 channels makes stb_image convert whatever the PNG holds to RGB, so the comparison
  // ignores alpha.
  stbi_uc* png = stbi_load(path.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(png, nullptr) << stbi_failure_reason();
  ASSERT_EQ(height, int(codes.size()) * scale);
  // codes.front() assumes at least one row of codes.
  ASSERT_EQ(width, int(codes.front().size()) * scale);
  int mismatches = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const stbi_uc* rgb = png + 3 * (size_t(y) * width + x);
      // Integer division maps each output pixel back to its code; at scale 3, x from 0 to 2 all
      // read column 0.
      const int code = codes[size_t(y / scale)][size_t(x / scale)];
      // Every mismatch is counted, but only the first five are reported, which keeps a wholly
      // wrong picture from flooding the log.
      if (Colour{rgb[0], rgb[1], rgb[2]} != colour(code) && ++mismatches <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": code " << code;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  stbi_image_free(png);
}

// Multiplying by 17 spreads codes 0 to 15 over 0 to 255 (15 × 17 = 255), which matches the "greys
// from black (0) to white (15)" note that render prints.
Colour Grey(int code) { return {uint8_t(code * 17), uint8_t(code * 17), uint8_t(code * 17)}; }

// 'A' to 'O' show glyphs 0 to 14, '?' glyph 15, 中 glyph 13; advances 2 to 4.
std::vector<Mapped> Characters() {
  std::vector<Mapped> mapped;
  // Advances cycle 2, 3, 4 by glyph: A = 2, B = 3, C = 4, D = 2, and K (glyph 10) = 3.
  for (int glyph = 0; glyph < 15; ++glyph) mapped.push_back({char32_t('A' + glyph), glyph, 2 + glyph % 3});
  mapped.push_back({U'?', 15, 3});
  // 中 reuses glyph 13, the glyph of 'N', so two code points share one cell.
  mapped.push_back({U'中', 13, 4});
  return mapped;
}

// With metrics each line carries an advance and an ink box. Without them only "N U+XXXX" is
// written, and render then lays the text out fixed, as the "a map without advances" case expects.
std::string MapText(const Sheet& sheet, const std::vector<Mapped>& mapped, bool metrics) {
  std::string text;
  for (const Mapped& c : mapped) {
    char line[32];
    std::snprintf(line, sizeof line, "%d U+%04X\n", c.glyph, unsigned(c.codePoint));
    text += metrics ? sheet.MapLine(c.glyph, c.codePoint, c.advance) : line;
  }
  return text;
}

// A code point missing from Characters becomes '?', the same substitution render reports. The
// recursion ends because '?' is always in the list.
Mapped Of(char32_t codePoint) {
  for (const Mapped& c : Characters()) {
    if (c.codePoint == codePoint) return c;
  }
  return Of(U'?');
}

std::vector<Mapped> Row(const std::u32string& text) {
  std::vector<Mapped> row;
  for (char32_t c : text) row.push_back(Of(c));
  return row;
}

TEST(CliRender, DrawsAsTheDrawerPlacesTheSheetsCells) {
#ifndef CUTIMAGE_WITH_PNG
  GTEST_SKIP() << "this build writes no PNG files";
#endif
  // Two rows give 16 glyphs on a 32 × 6 sheet, few enough for a single data file.
  const Sheet sheet(2);
  // 16 colours, red in bits 0 to 7; entry k has red 16 k.
  std::string ini = "[PALETTE]\nFlag=0\n";
  for (int entry = 0; entry < 16; ++entry) {
    ini += "COLOR" + std::string(entry < 10 ? "0" : "") + std::to_string(entry) + "=" +
           std::to_string(entry * 16 | (255 - entry) << 8 | entry * 7 << 16) + "\n";
  }
  // This must match the ini entries pixel for pixel; for code 15 the values are 240, 240 and 105.
  auto configured = [](int code) { return Colour{uint8_t(code * 16), uint8_t(255 - code), uint8_t(code * 7)}; };
  struct Case {
    const char* name;
    bool metrics, compress, fixed;
    int scale;
    bool palette;
    std::string stdoutText;
  } cases[] = {
      {"proportional", true, true, false, 1, false,
       "out.png: 1 line, 7 characters, 22 x 3 pixels (proportional, cells of 4 x 3)\n"},
      {"fixed, scaled", true, false, true, 3, true,
       "out.png: 1 line, 7 characters, 84 x 9 pixels (fixed, cells of 4 x 3)\n"},
      {"a map without advances", false, false, false, 2, true,
       "out.png: 1 line, 7 characters, 56 x 6 pixels (fixed, cells of 4 x 3)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(sheet.Cut(dir, c.compress));
    WriteText(dir / "font.txt", MapText(sheet, Characters(), c.metrics));
    // Without CutImage.ini, render falls back to greys and says so on stderr, which is why the
    // expected err differs by case.
    if (c.palette) WriteText(dir / "CutImage.ini", ini);
    std::vector<std::string> args = {"render", "font.txt", "--text", "ABC中z?K", "--scale", std::to_string(c.scale),
                                     "out.png"};
    if (c.fixed) args.push_back("--fixed");
    const ProcessResult result = RunCli(args, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.stdoutText);
    const std::string missing = "cutimage-cli render: 1 character of the text is not in font.txt (U+007A): drawn as '?'\n";
    EXPECT_EQ(result.err, c.palette ? missing
                                    : missing + "cutimage-cli render: no palette in " + (dir / "CutImage.ini") +
                                          ": codes are drawn as greys from black (0) to white (15)\n");
    // A map without advances renders fixed even without --fixed, so either condition picks
    // cell-width pens.
    ExpectPicture(dir / "out.png", Expected(sheet, {Row(U"ABC中??K")}, c.fixed || !c.metrics), c.scale,
                  c.palette ? std::function<Colour(int)>(configured) : Grey);
  }
}

// Over a picture: the text's code 0 lets the picture show, every other code takes
// its palette colour, opaque; the picture keeps its size and every pixel outside
// the text, alpha included.
TEST(CliRender, OverAPictureTheTextTakesThePalettesColoursAndTheRestStays) {
#ifndef CUTIMAGE_WITH_PNG
  GTEST_SKIP() << "this build reads and writes no PNG files";
#endif
  const Sheet sheet(2);
  // A frame of 40 x 20 with a colour of its own at every pixel, half of it translucent.
  RgbaPicture frame{40, 20, {}};
  for (uint32_t y = 0; y < frame.height; ++y) {
    for (uint32_t x = 0; x < frame.width; ++x) {
      // The top ten rows are opaque and the rest have alpha 128, so the test can tell kept alpha
      // from the 255 that inked pixels take.
      frame.pixels.insert(frame.pixels.end(), {uint8_t(x * 6), uint8_t(y * 12), uint8_t(x + y), uint8_t(y < 10 ? 255 : 128)});
    }
  }
  // The ini is built from configured itself, so the palette written and the colours expected
  // cannot drift apart.
  auto configured = [](int code) { return Colour{uint8_t(code * 16), uint8_t(255 - code), uint8_t(code * 7)}; };
  std::string ini = "[PALETTE]\n";
  for (int entry = 0; entry < 16; ++entry) {
    const Colour colour = configured(entry);
    ini += "COLOR" + std::string(entry < 10 ? "0" : "") + std::to_string(entry) + "=" +
           std::to_string(colour[0] | colour[1] << 8 | colour[2] << 16) + "\n";
  }
  struct Case {
    const char* name;
    int x, y, scale;
    bool palette;
  } cases[] = {
      {"at the top left corner", 0, 0, 1, true},
      {"inside, scaled", 5, 7, 2, true},
      {"over the right and top edges, in greys", 30, -2, 1, false},
      {"over the left and bottom edges", -3, 18, 3, true},
  };
  // "ABCK" gives 2 + 3 + 4 + 3 = 12 columns by 3 rows of codes, whatever the frame's size.
  const std::vector<Bytes> codes = Expected(sheet, {Row(U"ABCK")}, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(sheet.Cut(dir, true));
    WriteText(dir / "font.txt", MapText(sheet, Characters(), true));
    if (c.palette) WriteText(dir / "CutImage.ini", ini);
    std::string error;
    ASSERT_TRUE(WriteRgbaPng(dir / "frame.png", frame, error)) << error;
    const ProcessResult result =
        RunCli({"render", "font.txt", "--text", "ABCK", "--scale", std::to_string(c.scale), "--over", "frame.png",
                "--at", std::to_string(c.x) + "," + std::to_string(c.y), "out.png"},
               dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Over a picture the output keeps the frame's 40 × 20 size, not the text's.
    EXPECT_EQ(result.out, "out.png: 1 line, 4 characters, 40 x 20 pixels (proportional, cells of 4 x 3)\n");

    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels keeps alpha, so pixels outside the text are checked with their
    // translucency.
    stbi_uc* png = stbi_load((dir / "out.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr) << stbi_failure_reason();
    ASSERT_EQ(width, 40);
    ASSERT_EQ(height, 20);
    int mismatches = 0, drawn = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint8_t* expected = frame.pixels.data() + 4 * (size_t(y) * width + x);
        std::array<uint8_t, 4> pixel = {expected[0], expected[1], expected[2], expected[3]};
        // Integer division truncates toward zero, so x - c.x = -1 at scale 2 would give textX 0;
        // the x >= c.x test keeps such pixels as frame. With c.x = -3 and scale 3, frame column 0
        // reads text column 1.
        const int textX = (x - c.x) / c.scale, textY = (y - c.y) / c.scale;
        if (x >= c.x && y >= c.y && textY < int(codes.size()) && textX < int(codes.front().size())) {
          // Code 0 leaves the frame's pixel, alpha included; any other code becomes the palette
          // colour at alpha 255.
          if (const int code = codes[size_t(textY)][size_t(textX)]; code != 0) {
            const Colour colour = c.palette ? configured(code) : Grey(code);
            pixel = {colour[0], colour[1], colour[2], 255};
            ++drawn;
          }
        }
        const stbi_uc* got = png + 4 * (size_t(y) * width + x);
        if (std::array<uint8_t, 4>{got[0], got[1], got[2], got[3]} != pixel && ++mismatches <= 5) {
          ADD_FAILURE() << "pixel " << x << "," << y;
        }
      }
    }
    stbi_image_free(png);
    EXPECT_EQ(mismatches, 0);
    // Each case must put some ink inside the frame; otherwise a text placed wholly off the picture
    // would pass with no pixel drawn.
    EXPECT_GT(drawn, 0);
  }

  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(sheet.Cut(dir, false));
  WriteText(dir / "font.txt", MapText(sheet, Characters(), true));
  WriteText(dir / "notes.png", "not a picture\n");
  std::string error;
  ASSERT_TRUE(WriteRgbaPng(dir / "frame.png", frame, error)) << error;
  // This listing is compared at the end to show that no refusal created or changed a file.
  const std::vector<std::string> before = dir.FileNames();
  const struct {
    std::vector<std::string> args;
    std::string message;
  } refusals[] = {
      {{"--over", "absent.png"}, "absent.png: cannot read the file: No such file or directory"},
      {{"--over", "notes.png"}, "notes.png: not a PNG picture"},
      {{"--over", "frame.png", "--at", "5"},
       "The place on the picture must be X,Y in pixels from its top left corner (12,8), not \"5\""},
      {{"--over", "frame.png", "--at", "5,x"},
       "The place on the picture must be X,Y in pixels from its top left corner (12,8), not \"5,x\""},
  };
  // Each refusal renders "AB" with the extra options and expects exit code 1 and exactly the named
  // message.
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.message);
    std::vector<std::string> args = {"render", "font.txt", "--text", "AB"};
    args.insert(args.end(), refusal.args.begin(), refusal.args.end());
    args.push_back("out.png");
    const ProcessResult result = RunCli(args, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, refusal.message + "\n");
  }
  // Naming the --over input as the output is refused rather than overwriting the frame.
  const ProcessResult onto = RunCli({"render", "font.txt", "--text", "AB", "--over", "frame.png", "frame.png"}, dir.path());
  EXPECT_EQ(onto.exitCode, 1);
  EXPECT_EQ(onto.err, "frame.png: not written: it would replace an input\n");
  // An option that is out of place is a usage error, exit 2, while unusable inputs exit 1.
  EXPECT_EQ(RunCli({"render", "font.txt", "--text", "AB", "--at", "1,1", "out.png"}, dir.path()).exitCode, 2)
      << "--at without --over";
  EXPECT_EQ(dir.FileNames(), before) << "nothing written";
}

// A camera's status line from the sheet of two fonts (the ideographs from the
// second), cut as the sheet prints it, compressed: the picture against the sheet's
// own cells at the pens the map's advances give, or the cell width with --fixed.
TEST(CliRender, AStatusLineFromTheSheetOfALatinAndACjkFont) {
#if !defined(CUTIMAGE_WITH_PNG) || !defined(CUTIMAGE_WITH_FONTS)
  GTEST_SKIP() << "this build writes no PNG files or renders no fonts";
#endif
  const std::string text = "Hello, Camera! 温度 25°C";
  // The same text as code points: its size, 22, is the character count that render prints, while
  // text.size() counts UTF-8 bytes.
  const std::u32string characters = U"Hello, Camera! 温度 25°C";
  TempDir dir;
  WriteText(dir / "line.txt", text);
  // The sheet command draws only the characters in line.txt, from both fonts, and prints the cut
  // command that fits the sheet.
  ProcessResult result = RunCli(
      {"sheet", "--font", kDejaVuSans, "--font", kMicroHei, "--size", "16", "--chars-file", "line.txt", "status.bmp"},
      dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;

  // The last line printed: the program's name, then the cut of the sheet.
  std::istringstream printed(result.out.substr(result.out.rfind('\n', result.out.size() - 2) + 1));
  std::vector<std::string> cut;
  for (std::string word; printed >> word;) {
    // Words before "cut" are the program's name and are dropped, so cut becomes an argument list
    // ready to run.
    if (!cut.empty() || word == "cut") cut.push_back(word);
  }
  auto option = [&cut](const std::string& name) {
    const auto it = std::find(cut.begin(), cut.end(), name);
    // This returns the integer after the option, or -1 when the option is absent or last;
    // std::stoi throws if the word is not a number.
    return it != cut.end() && it + 1 != cut.end() ? std::stoi(*(it + 1)) : -1;
  };
  ASSERT_EQ(option("--bits"), 1) << result.out;
  const int cellWidth = option("--width"), cellHeight = option("--height"), cols = option("--cols");
  const int offsetX = option("--offset-x"), offsetY = option("--offset-y");
  ASSERT_GT(cellWidth, 0);
  ASSERT_GT(cellHeight, 0);
  ASSERT_GT(cols, 0);
  // The printed cut is run as printed, adding only compression and the config directory, so the
  // data files come from the sheet's own geometry.
  cut.insert(cut.end(), {"--compress", "--config-dir", "."});
  result = RunCli(cut, dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;

  const testing::SheetPicture sheet = testing::ReadSheet(dir / "status.bmp");
  const std::vector<testing::MapLine> map = testing::ReadMapText(dir / "status.txt");
  std::vector<testing::MapLine> line;
  // Every character, the space and '°' included, must be in status.txt, or the expected picture
  // could not be built.
  for (char32_t c : characters) {
    const auto it = std::find_if(map.begin(), map.end(), [c](const testing::MapLine& m) { return m.codePoint == c; });
    ASSERT_NE(it, map.end()) << "U+" << std::hex << unsigned(c) << " is not in status.txt";
    line.push_back(*it);
  }

  struct Case {
    const char* name;
    bool fixed;
    int scale;
  } cases[] = {{"proportional", false, 1}, {"fixed, scaled", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t width = 0;
    for (const testing::MapLine& glyph : line) width += size_t(c.fixed ? cellWidth : glyph.advance);
    std::vector<Bytes> expected(size_t(cellHeight), Bytes(width, 0));
    size_t pen = 0;
    for (const testing::MapLine& glyph : line) {
      // A glyph's cell starts at the sheet's offset plus its column and row times the cell size,
      // the same layout that the cut used.
      const int left = offsetX + glyph.glyph % cols * cellWidth, top = offsetY + glyph.glyph / cols * cellHeight;
      for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < cellWidth; ++x) {
          const uint8_t code = uint8_t(sheet.At(left + x, top + y));
          // This is the same overlay as Expected: code 0 leaves earlier ink, and columns past the
          // width are dropped.
          if (code != 0 && pen + size_t(x) < width) expected[size_t(y)][pen + size_t(x)] = code;
        }
      }
      pen += size_t(c.fixed ? cellWidth : glyph.advance);
    }

    std::vector<std::string> args = {"render", "status.txt", "--text", text, "--scale", std::to_string(c.scale),
                                     "status.png"};
    if (c.fixed) args.push_back("--fixed");
    result = RunCli(args, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Width is the sum of the pens times the scale, and height is one cell times the scale.
    EXPECT_EQ(result.out, "status.png: 1 line, " + std::to_string(characters.size()) + " characters, " +
                              std::to_string(width * size_t(c.scale)) + " x " +
                              std::to_string(cellHeight * c.scale) + " pixels (" +
                              (c.fixed ? "fixed" : "proportional") + ", cells of " + std::to_string(cellWidth) +
                              " x " + std::to_string(cellHeight) + ")\n");
    EXPECT_EQ(result.err, "cutimage-cli render: no palette in " + (dir / "CutImage.ini") +
                              ": codes are drawn as greys from black (0) to white (1)\n");
    // At 1 bit: code 0 black, code 1 white.
    ExpectPicture(dir / "status.png", expected, c.scale,
                  [](int code) { return Colour{uint8_t(255 * code), uint8_t(255 * code), uint8_t(255 * code)}; });
  }
}

TEST(CliRender, RowsOfATextFileFromTheFilesOfASeries) {
#ifndef CUTIMAGE_WITH_PNG
  GTEST_SKIP() << "this build writes no PNG files";
#endif
  const Sheet sheet(40);  // 320 glyphs: files of 256 and 64
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(sheet.Cut(dir, true));
  // Glyphs of both files: 'a' to 'e' show 3, 255, 256, 300 and 319.
  const std::vector<Mapped> mapped = {{U'a', 3, 4}, {U'b', 255, 2}, {U'c', 256, 3}, {U'd', 300, 1}, {U'e', 319, 4}};
  std::string map;
  for (const Mapped& c : mapped) map += sheet.MapLine(c.glyph, c.codePoint, c.advance);
  WriteText(dir / "font.txt", map);
  // A BOM, CRLF, an empty line and a final newline give 4 lines: "abc", "edcba", "" and "b". That
  // makes 3 + 5 + 0 + 1 = 9 characters, and "edcba" is the widest at 4 + 1 + 3 + 2 + 4 = 14
  // columns, over 4 × 3 = 12 rows.
  WriteText(dir / "lines.txt", "\xEF\xBB\xBF" "abc\r\nedcba\n\nb\n");
  const ProcessResult result = RunCli({"render", "font.txt", "--text-file", "lines.txt", "lines.png"}, dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "lines.png: 4 lines, 9 characters, 14 x 12 pixels (proportional, cells of 4 x 3)\n");
  auto row = [&](const std::string& text) {
    std::vector<Mapped> characters;
    // Letters index mapped directly, 'a' to 0 and 'e' to 4.
    for (char c : text) characters.push_back(mapped[size_t(c - 'a')]);
    return characters;
  };
  // The empty row stays as three rows of code 0 between the others.
  ExpectPicture(dir / "lines.png", Expected(sheet, {row("abc"), row("edcba"), row(""), row("b")}, false), 1, Grey);
}

TEST(CliRender, RefusalsNameTheFileAndWriteNothing) {
  const Sheet sheet(40);  // 320 glyphs: files of 256 and 64
  struct Case {
    const char* name;
    // Each change edits the freshly cut directory before render runs; an empty message marks the
    // case that is checked for replacing an input.
    std::function<void(const TempDir&)> change;
    std::string message;
  } cases[] = {
      {"no map", [](const TempDir& dir) { std::remove((dir / "font.txt").c_str()); },
       "font.txt: cannot open the file: No such file or directory"},
      {"no font data file", [](const TempDir& dir) { std::remove((dir / "font000.bin").c_str()); },
       "font000.bin: cannot open the file: No such file or directory (a font data file of font.txt)"},
      {"a damaged map", [](const TempDir& dir) { WriteText(dir / "font.txt", "0 U+0041 4 0 0 1 1\n1 U+0042 4\n"); },
       "font.txt: damaged at byte offset 19 (line 2): a line of 3 fields; a map line is \"N U+XXXX\" or "
       "\"N U+XXXX ADVANCE X Y W H\""},
      {"a damaged font data file",
       [](const TempDir& dir) {
         // font001.bin is the second file, holding glyphs 256 to 319, which the message counts
         // from 0 as "glyph 0 of 64".
         Bytes file = testing::ReadBytes(dir / "font001.bin");
         file[16] = 0x07;  // a run count of 0
         WriteBytes(dir / "font001.bin", file);
       },
       "font001.bin: damaged at byte offset 16: a run byte has a count of 0 (glyph 0 of 64)"},
      {"a glyph past the files", [](const TempDir& dir) { WriteText(dir / "font.txt", "0 U+0041 4 0 0 1 1\n320 U+0042 4 0 0 0 0\n"); },
       "font.txt: line 2: U+0042, glyph 320, lies past the 320 glyphs of font000.bin to font001.bin"},
      {"an ink box past the cell", [](const TempDir& dir) { WriteText(dir / "font.txt", "0 U+0041 4 1 0 4 3\n"); },
       "font.txt: line 1: U+0041, glyph 0: its ink box leaves the cells of 4 x 3 of font000.bin to font001.bin"},
      {"a C map of other cells",
       [](const TempDir& dir) {
         // A C map whose cell height is 5 disagrees with the data's height of 3, and the data file
         // is named as the other side.
         WriteText(dir / "font_map.h", "#define FONT_MAP_GLYPH_WIDTH 4\n#define FONT_MAP_GLYPH_HEIGHT 5\n");
       },
       "font_map.h: cells of 4 x 5, but font000.bin holds glyphs of 4 x 3"},
      {"a series file of other glyphs",
       [](const TempDir& dir) {
         // A third file makes font001.bin a middle file of the series, so its 64 glyphs are
         // refused.
         WriteBytes(dir / "font002.bin", {1, 0, 4, 4, 'K', 'V', 0, 1, 0, 2, 0, 0, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
       },
       "font001.bin: 64 glyphs, but a file of a series holds 256 unless it is the last (font002.bin)"},
      {"the picture would replace the map",
       [](const TempDir& dir) { std::rename((dir / "font.txt").c_str(), (dir / "out.png").c_str()); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(sheet.Cut(dir, true));
    WriteText(dir / "font.txt", sheet.MapLine(0, U'A', 4));
    c.change(dir);
    const std::vector<std::string> before = dir.FileNames();
    const bool replacing = c.message.empty();
    const ProcessResult result =
        RunCli({"render", replacing ? "out.png" : "font.txt", "--text", "AB", "out.png"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    if (replacing) {
      // Only the presence of the line is checked, so other lines on stderr do not fail this case.
      EXPECT_NE(result.err.find("out.png: not written: it would replace an input"), std::string::npos) << result.err;
    } else {
      EXPECT_EQ(result.err, c.message + "\n");
    }
    EXPECT_EQ(dir.FileNames(), before) << "nothing written";
  }

  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(sheet.Cut(dir, false));
  WriteText(dir / "font.txt", sheet.MapLine(0, U'A', 4));
  const std::vector<std::string> before = dir.FileNames();
  // These are usage errors, each exiting with 2: no text, both --text and --text-file, a scale of
  // 0, and no output path.
  const std::vector<std::string> usage[] = {
      {"render", "font.txt", "out.png"},
      {"render", "font.txt", "--text", "A", "--text-file", "font.txt", "out.png"},
      {"render", "font.txt", "--text", "A", "--scale", "0", "out.png"},
      {"render", "font.txt", "--text", "A"},
  };
  for (const auto& args : usage) EXPECT_EQ(RunCli(args, dir.path()).exitCode, 2) << ::testing::PrintToString(args);
  // An empty text is accepted as an argument but refused with 1, because there is nothing to draw.
  const ProcessResult empty = RunCli({"render", "font.txt", "--text", "", "out.png"}, dir.path());
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(empty.err, "out.png: not written: the text draws nothing\n");
  EXPECT_EQ(dir.FileNames(), before) << "nothing written";
  // A text file that cannot be read is named with the system's reason.
  const struct {
    std::string name;
    std::string reason;
  } unreadable[] = {{"missing.txt", "No such file or directory"}, {".", "Is a directory"}};
  for (const auto& text : unreadable) {
    const ProcessResult result = RunCli({"render", "font.txt", "--text-file", text.name, "out.png"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, text.name + ": cannot read the file: " + text.reason + "\n");
    EXPECT_EQ(dir.FileNames(), before) << "nothing written";
  }
#ifdef CUTIMAGE_WITH_PNG
  // Malformed sequences and missing characters are drawn, and named. The bytes come
  // from a file: a Windows command line cannot carry bytes that are not UTF-8.
  WriteText(dir / "malformed.txt", "A\xFF\xC3" "BAZ");
  const ProcessResult named = RunCli({"render", "font.txt", "--text-file", "malformed.txt", "--config-dir", ".",
                                      "out.png"}, dir.path());
  EXPECT_EQ(named.exitCode, 0) << named.err;
  // Only the part before the palette note is compared, since that note names the directory. The
  // map holds only 'A', so B and Z are left out.
  EXPECT_EQ(named.err.substr(0, named.err.find("cutimage-cli render: no palette")),
            "cutimage-cli render: 2 characters of the text are not in font.txt (U+0042, U+005A): left out\n"
            "cutimage-cli render: the text holds 2 byte sequences that are not UTF-8: left out\n");
  // Two 'A's with an advance of 4 each give 8 × 3.
  EXPECT_EQ(named.out, "out.png: 1 line, 2 characters, 8 x 3 pixels (proportional, cells of 4 x 3)\n");
#endif
}

}  // namespace
}  // namespace cutimage
