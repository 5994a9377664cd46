#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fontdata/font_header.h"
#include "fontdata/sheet_writers.h"
#include "platform/file_io.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;
using PixelAt = std::function<uint8_t(int x, int y)>;
using testing::FakeWindow;
using testing::ReadBytes;
using testing::TempDir;

class SheetWritersTest : public ::testing::Test {
 protected:
  SheetWritersTest() {
    state.MainWindow = &window;
    state.SourcePath = dir / "font.bmp";
    state.TargetBmpPath = dir / "Tarfont.bmp";
    state.FileCounter = 7;  // the single writer and every refusal leave it alone
  }
  ~SheetWritersTest() override { SetFileFaultHook(nullptr); }

  // The grid, and a target bitmap of its size (or of bitmapWidth x bitmapHeight).
  void SetGrid(int width, int height, int cols, int rows) {
    state.FontWidth = width;
    state.FontHeight = height;
    state.ColNum = cols;
    state.RowNum = rows;
  }
  void WriteTarget(const PixelAt& pixelAt, int bitmapWidth = 0, int bitmapHeight = 0) {
    if (bitmapWidth == 0) bitmapWidth = state.ColNum * state.FontWidth;
    if (bitmapHeight == 0) bitmapHeight = state.RowNum * state.FontHeight;
    testing::WriteBytes(state.TargetBmpPath, testing::MakeBmp16(bitmapWidth, bitmapHeight, pixelAt));
  }
  Bytes FontFile(int number) { return ReadBytes(dir / ("font00" + std::to_string(number) + ".bin")); }
  static Bytes Payload(const Bytes& file) { return Bytes(file.begin() + kFontHeaderSize, file.end()); }

  TempDir dir;
  FakeWindow window;
  CutState state;
};

TEST_F(SheetWritersTest, OddWidthSheetExample) {
  // One sheet row 0x12 0x34 0x56 0x78 0x9A: indices 1 to 10, two glyphs of width 5.
  SetGrid(5, 1, 2, 1);
  WriteTarget([](int x, int) { return static_cast<uint8_t>(x + 1); });
  ASSERT_EQ(WriteSingleFontFile(state), 1);
  EXPECT_EQ(FontFile(0), (Bytes{
                             0x02, 0x00, 0x05, 0x01, 0x4B, 0x56, 0x00, 0x01,  // 2 glyphs 5 x 1, "KV", 256
                             0x00, 0x02, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,  // plain, 4 bits, size 6
                             0x12, 0x34, 0x55,                                // 1 2 | 3 4 | 5 5
                             0x67, 0x89, 0xAA,                                // 6 7 | 8 9 | A A
                         }));
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(state.FileCounter, 7);
  EXPECT_EQ(state.InfoHeader.biWidth, 10);  // the target's headers are left in the state
  EXPECT_EQ(state.InfoHeader.biHeight, 1);
}

TEST_F(SheetWritersTest, WidthOnePutsEachPixelInBothNibbles) {
  SetGrid(1, 2, 5, 1);
  WriteTarget([](int x, int y) { return static_cast<uint8_t>(3 * x + y); });
  ASSERT_EQ(WriteSingleFontFile(state), 1);
  // Glyph gx, lines 0 and 1: indices 3gx and 3gx + 1, each doubled.
  EXPECT_EQ(Payload(FontFile(0)), (Bytes{0x00, 0x11, 0x33, 0x44, 0x66, 0x77, 0x99, 0xAA, 0xCC, 0xDD}));
}

// Every glyph line, compared with the glyph's own pixels packed one by one: glyphs
// in sheet order, lines top first, odd widths at even and odd columns, even widths.
TEST_F(SheetWritersTest, EveryGlyphLineHoldsItsOwnPixels) {
  struct Grid {
    int width, height, cols, rows;
  } grids[] = {{3, 2, 3, 2}, {5, 1, 4, 1}, {7, 3, 3, 2}, {9, 2, 2, 3}, {4, 2, 3, 2}, {16, 3, 2, 2}};
  for (const Grid& g : grids) {
    SetGrid(g.width, g.height, g.cols, g.rows);
    auto pixelAt = [](int x, int y) { return static_cast<uint8_t>((x * 7 + y * 5 + x * y) % 16); };
    WriteTarget(pixelAt);
    ASSERT_EQ(WriteSingleFontFile(state), 1);

    Bytes expected;
    for (int gy = 0; gy < g.rows; ++gy)
      for (int gx = 0; gx < g.cols; ++gx)
        for (int j = 0; j < g.height; ++j)
          for (int i = 0; i < g.width; i += 2) {
            const uint8_t left = pixelAt(gx * g.width + i, gy * g.height + j);
            const uint8_t right = i + 1 < g.width ? pixelAt(gx * g.width + i + 1, gy * g.height + j) : left;
            expected.push_back(static_cast<uint8_t>(left << 4 | right));
          }
    EXPECT_EQ(Payload(FontFile(0)), expected) << g.width << " x " << g.height << ", " << g.cols << " x " << g.rows;
  }
}

// Glyphs of 4 x 2 whose line 0 holds their glyph column and line 1 their glyph row
// (16 bits each, little-endian), so every glyph of every file tells where it came from.
TEST_F(SheetWritersTest, SeriesBreaksAtEvery256thGlyph) {
  struct Case {
    int cols, rows;
    int files;
    int lastCount;
    int secondFileCol, secondFileRow;  // where glyph 0 of file 001 lies in the grid
  } cases[] = {{257, 1, 2, 1, 256, 0}, {20, 30, 3, 88, 16, 12}, {197, 13, 11, 1, 59, 1}};
  for (const Case& c : cases) {
    TempDir caseDir;
    state.SourcePath = caseDir / "font.bmp";
    state.TargetBmpPath = caseDir / "Tarfont.bmp";
    SetGrid(4, 2, c.cols, c.rows);
    WriteTarget([](int x, int y) {
      const int value = y % 2 == 0 ? x / 4 : y / 2;
      const int byte = (value >> (8 * ((x % 4) / 2))) & 0xFF;
      return static_cast<uint8_t>(x % 2 == 0 ? byte >> 4 : byte & 0x0F);
    });
    ASSERT_EQ(WriteSplitFontFiles(state), 1);
    EXPECT_EQ(state.FileCounter, c.files - 1);

    std::vector<std::string> expectedNames{"Tarfont.bmp"};
    for (int n = 0; n < c.files; ++n) {
      const int count = n == c.files - 1 ? c.lastCount : 256;
      const std::string name = NumberedFileName("font", n, ".bin");
      expectedNames.push_back(name);
      const Bytes file = ReadBytes(caseDir / name);
      ASSERT_EQ(file.size(), kFontHeaderSize + 4u * count) << name;
      std::optional<FontBinHeader> header = ParseFontHeader(file);
      EXPECT_EQ(header->glyphCount, count) << name;
      EXPECT_EQ(header->sizeField, 4u * count) << name;
      for (int i = 0; i < count; ++i) {
        const int k = 256 * n + i;
        const uint8_t* glyph = file.data() + kFontHeaderSize + 4 * i;
        ASSERT_EQ(glyph[0] | glyph[1] << 8, k % c.cols) << name << " glyph " << i;
        ASSERT_EQ(glyph[2] | glyph[3] << 8, k / c.cols) << name << " glyph " << i;
      }
    }
    EXPECT_EQ(caseDir.FileNames(), expectedNames);
    const Bytes second = ReadBytes(caseDir / "font001.bin");
    EXPECT_EQ(second[16] | second[17] << 8, c.secondFileCol);
    EXPECT_EQ(second[18] | second[19] << 8, c.secondFileRow);
  }
}

// Refused before any font data file is written; FileCounter stays as it was.
TEST_F(SheetWritersTest, RefusalsWriteNothing) {
  struct Case {
    const char* what;
    int width, height, cols, rows;
    int bitmapWidth, bitmapHeight;  // -1: no target bitmap; 0: the grid's size
    bool split;
    std::string message;
  } cases[] = {
      {"no target", 5, 1, 2, 1, -1, 0, false, "Can not open file"},
      {"no target", 5, 1, 2, 1, -1, 0, true, "Can not open file"},
      {"bitmap too high", 5, 1, 2, 1, 10, 2, false,
       dir / "Tarfont.bmp" + ": the target bitmap is 10 x 2 pixels, the glyph grid needs 10 x 1"},
      {"bitmap too narrow", 5, 2, 3, 1, 14, 2, true,
       dir / "Tarfont.bmp" + ": the target bitmap is 14 x 2 pixels, the glyph grid needs 15 x 2"},
      {"empty grid", 0, 1, 2, 1, 0, 0, true, "Invalid glyph grid: FontWidth 0, FontHeight 1, ColNum 2, RowNum 1"},
      {"65536 glyphs in one file", 1, 1, 256, 256, 0, 0, false,
       "The grid holds 65536 glyphs, more than the 65535 one bin file can hold"},
      {"1001 files", 1, 1, 1000, 257, 0, 0, true,
       "The grid holds 257000 glyphs, more than the 256000 of 1000 bin files"},
  };
  for (const Case& c : cases) {
    std::remove(state.TargetBmpPath.c_str());
    window.messages.clear();
    SetGrid(c.width, c.height, c.cols, c.rows);
    if (c.bitmapWidth >= 0) WriteTarget([](int, int) { return uint8_t{1}; }, c.bitmapWidth, c.bitmapHeight);
    EXPECT_EQ(c.split ? WriteSplitFontFiles(state) : WriteSingleFontFile(state), 0) << c.what;
    EXPECT_EQ(window.messages, std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(state.FileCounter, 7) << c.what;
    for (const std::string& name : dir.FileNames()) EXPECT_EQ(name, "Tarfont.bmp") << c.what;
  }
}

// A file that cannot be written is reported and never appears half-written.
TEST_F(SheetWritersTest, WriteFailuresAreReported) {
  SetGrid(1, 1, 300, 1);
  WriteTarget([](int x, int) { return static_cast<uint8_t>(x); });

  SetFileFaultHook([](FileStep step, const std::string& path) {
    return step == FileStep::Create && path.ends_with("001.bin") ? FaultAction::Fail : FaultAction::None;
  });
  EXPECT_EQ(WriteSplitFontFiles(state), 0);
  EXPECT_EQ(window.messages, std::vector<std::string>{"Can not write file " + dir / "font001.bin" + ": cannot create it"});
  EXPECT_EQ(state.FileCounter, 7);
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"Tarfont.bmp", "font000.bin"}));
  EXPECT_EQ(FontFile(0).size(), kFontHeaderSize + 256);  // the file before the failure is whole

  std::remove((dir / "font000.bin").c_str());
  window.messages.clear();
  SetFileFaultHook([](FileStep step, const std::string&) {
    return step == FileStep::Write ? FaultAction::ShortWrite : FaultAction::None;
  });
  EXPECT_EQ(WriteSingleFontFile(state), 0);
  EXPECT_EQ(window.messages, std::vector<std::string>{"Can not write file " + dir / "font000.bin" + ": short write"});
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"Tarfont.bmp"});
}

}  // namespace
}  // namespace cutimage
