#include "image/region_cut.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "image/bmp16.h"
#include "platform/file_io.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::FakeWindow;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Stored (bottom-up) rows of a picture whose pixel at column x, row y (0 = top) is pixelAt(x, y).
std::vector<uint8_t> StoredRows(int width, int height, const std::function<uint8_t(int x, int y)>& pixelAt) {
  const int stride = RowStride(width);
  std::vector<uint8_t> pixels(static_cast<size_t>(stride * height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t& byte = pixels[static_cast<size_t>((height - 1 - y) * stride + x / 2)];
      byte |= x % 2 == 0 ? static_cast<uint8_t>(pixelAt(x, y) << 4) : pixelAt(x, y);
    }
  }
  return pixels;
}

// A target bitmap with fields the cut must keep: bfReserved1 7, 2835 pixels per metre, 5 important colours.
std::vector<uint8_t> TargetFile(int width, int height, const std::vector<uint8_t>& pixels) {
  const auto count = static_cast<uint32_t>(pixels.size());
  BmpFileHeader fh{kBmpType, kStandardPixelOffset + count, 7, 0, kStandardPixelOffset};
  BmpInfoHeader ih{kBmpInfoHeaderSize, width, height, 1, 4, 0, count, 2835, 2835, 16, 5};
  Palette16 readPalette;
  readPalette.Set(1, 1, 2, 3);  // never written back
  return EncodeBmp16(fh, ih, readPalette, pixels);
}

// 20 x 4 pixels; pixel (x, y) is (x + 5y) mod 16.
std::vector<uint8_t> Sheet() {
  return TargetFile(20, 4, StoredRows(20, 4, [](int x, int y) { return static_cast<uint8_t>((x + 5 * y) % 16); }));
}

Palette16 Configured() {
  Palette16 palette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) palette.Set(entry, 16 * entry, 255 - entry, 7);
  return palette;
}

struct Grid {
  int32_t FontWidth, ColNum, FontHeight, RowNum, OffsetX, OffsetY;
};

class CutFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    state.MainWindow = &window;
    state.TargetBmpPath = dir / "Targlyphs.bmp";
    state.ConfiguredPalette = Configured();
  }
  void TearDown() override { SetFileFaultHook(nullptr); }
  void Use(const Grid& grid) {
    state.FontWidth = grid.FontWidth;
    state.ColNum = grid.ColNum;
    state.FontHeight = grid.FontHeight;
    state.RowNum = grid.RowNum;
    state.OffsetX = grid.OffsetX;
    state.OffsetY = grid.OffsetY;
  }

  TempDir dir;
  FakeWindow window;
  CutState state;
};

TEST_F(CutFiles, KeepsTheGlyphGridInStoredOrder) {
  struct Case {
    const char* name;
    std::vector<uint8_t> target;
    Grid grid;
    int32_t width, rows;
    std::vector<uint8_t> expected;  // stored rows, bottom-up
  } cases[] = {
      // Top rows 1 and 2 from pixel 2 on; pixel 17 (low nibble of the last byte) is cleared.
      {"W 15", Sheet(), {5, 3, 1, 2, 2, 1}, 15, 2,
       {0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xA0,    // row 2: C D E F 0 1 2 3 4 5 6 7 8 9 A
        0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x50}},  // row 1: 7 8 9 A B C D E F 0 1 2 3 4 5
      // OffsetY 0 takes the two top rows, not the bottom ones.
      {"W 3", Sheet(), {3, 1, 2, 1, 4, 0}, 3, 2,
       {0x9A, 0xB0, 0x00, 0x00,    // row 1: 9 A B
        0x45, 0x60, 0x00, 0x00}},  // row 0: 4 5 6
      {"W 16", Sheet(), {8, 2, 1, 1, 0, 3}, 16, 1,
       {0xF0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}},  // row 3: F 0 1 ... E
      // The whole picture: pixels stay, the row-completing bytes and nibbles become 0.
      {"whole picture", TargetFile(5, 3, {0x12, 0x34, 0x5F, 0xAB, 0x67, 0x89, 0xAC, 0xDE, 0xFE, 0xDC, 0xBA, 0x98}),
       {5, 1, 1, 3, 0, 0}, 5, 3,
       {0x12, 0x34, 0x50, 0x00, 0x67, 0x89, 0xA0, 0x00, 0xFE, 0xDC, 0xB0, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(state.TargetBmpPath, c.target);
    Use(c.grid);
    ASSERT_TRUE(CutRegion(state));

    const std::vector<uint8_t> file = ReadBytes(state.TargetBmpPath);
    ASSERT_EQ(file.size(), kStandardPixelOffset + c.expected.size());
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + kStandardPixelOffset, file.end()), c.expected);
    EXPECT_TRUE(std::equal(file.begin() + kBmpHeadersSize, file.begin() + kStandardPixelOffset,
                           Configured().bytes.begin()));
    BmpFileHeader fh;
    BmpInfoHeader ih;
    ASSERT_TRUE(ParseBmpHeaders(file, fh, ih));
    EXPECT_EQ(fh.bfSize, file.size());
    EXPECT_EQ(fh.bfOffBits, kStandardPixelOffset);
    EXPECT_EQ(fh.bfReserved1, 7);
    EXPECT_EQ(ih.biWidth, c.width);
    EXPECT_EQ(ih.biHeight, c.rows);
    EXPECT_EQ(ih.biSizeImage, c.expected.size());
    EXPECT_EQ(ih.biXPelsPerMeter, 2835);
    EXPECT_EQ(ih.biClrImportant, 5u);
    EXPECT_EQ(EncodeBmp16(state.FileHeader, state.InfoHeader, Configured(), {}),
              std::vector<uint8_t>(file.begin(), file.begin() + kStandardPixelOffset));
  }
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(CutFiles, RefusesWhatItCannotCutAndWritesNothing) {
  const std::string path = state.TargetBmpPath;
  const std::vector<uint8_t> topDown = TargetFile(20, -4, std::vector<uint8_t>(48, 0x11));
  struct Case {
    const char* name;
    std::vector<uint8_t> target;  // empty: no file
    Grid grid;
    bool createFails;
    std::string message;
  } cases[] = {
      {"no target", {}, {5, 1, 1, 1, 0, 0}, false, "Can not open file"},
      {"too narrow", Sheet(), {5, 4, 1, 2, 2, 0}, false,
       path + ": the bitmap of 20 x 4 pixels does not hold the glyph grid of 20 x 2 pixels at (2, 0)"},
      {"too low", Sheet(), {5, 1, 2, 2, 0, 1}, false,
       path + ": the bitmap of 20 x 4 pixels does not hold the glyph grid of 5 x 4 pixels at (0, 1)"},
      {"products beyond 32 bits", Sheet(), {65536, 65536, 1, 1, 0, 0}, false,
       path + ": the bitmap of 20 x 4 pixels does not hold the glyph grid of 4294967296 x 1 pixels at (0, 0)"},
      {"odd OffsetX", Sheet(), {5, 1, 1, 1, 1, 0}, false, "Offset X must be multiple of 2"},
      {"top-down", topDown, {5, 1, 1, 1, 0, 0}, false,
       path + ": the bitmap stores its rows top-down; only a bitmap stored bottom-up can be cut"},
      {"cannot write", Sheet(), {5, 1, 1, 1, 0, 0}, true,
       "Can not write file " + path + ": cannot create it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(path.c_str());
    if (!c.target.empty()) WriteBytes(path, c.target);
    Use(c.grid);
    window.messages.clear();
    const bool createFails = c.createFails;
    SetFileFaultHook([createFails](FileStep step, const std::string&) {
      return createFails && step == FileStep::Create ? FaultAction::Fail : FaultAction::None;
    });

    EXPECT_FALSE(CutRegion(state));
    EXPECT_EQ(window.messages, std::vector<std::string>{c.message});
    if (c.target.empty()) {
      EXPECT_TRUE(dir.FileNames().empty());
    } else {
      EXPECT_EQ(ReadBytes(path), c.target);
      EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"Targlyphs.bmp"});
    }
  }
}

}  // namespace
}  // namespace cutimage
