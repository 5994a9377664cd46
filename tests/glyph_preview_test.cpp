/*
 * Builds 16-colour sheets from a fixed pixel formula, cuts them through a fake dialog window, and
 * checks that GlyphPreview reads the written font files back and draws the same glyphs. The
 * fixture resets the cut state and points it at a temporary directory and a palette whose entries
 * all differ. Cut writes the sheet, fills the boxes and radio buttons and runs the cut, which
 * leaves the output paths in state.WrittenFontFiles. Each test then builds a GlyphPreview from
 * those paths and a palette. It maps the numbers Draw writes through Colours() and compares them
 * with colours worked out independently from the sheet, so a preview can only be built after Cut
 * has put the files on disk.
 */
#include "pipeline/preview/glyph_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pipeline/cut_command.h"
#include "pipeline/cut_state.h"
#include "pipeline/decompress_command.h"
#include "platform/controls.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::FakeWindow;
using testing::MakeBmp16;
using testing::TempDir;
using testing::WriteBytes;

// Pixel (x, y) of every sheet here.
uint8_t SheetPixel(int x, int y) { return uint8_t((x * 3 + y * 5) % 16); }

// The code a font data file at bits per pixel holds for palette index p.
uint8_t CodeAt(int bits, uint8_t p) {
  if (bits == 4) return p;
  // At 2 bits only indices 0 to 3 keep their value and any higher index becomes code 0: p = 2
  // gives 2, p = 6 gives 0.
  if (bits == 2) return p <= 3 ? p : 0;
  // At 1 bit only index 1 becomes code 1; index 0 and indices 2 to 15 all become 0.
  return p == 1 ? 1 : 0;
}

// A window with a sheet chosen; Flag 0 (no CutImage.ini) keeps the pixel numbers.
class GlyphPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts each test from the state ResetCutState gives, then points the start directory at the
    // temporary directory, which is where the summary looks for CutImage.ini.
    ResetCutState(state, window);
    state.StartDir = dir.path();
    // Red rises by 17, green falls by 16 and blue rises by 1 per entry, so no two entries share a
    // colour and a drawn colour names its code; entry 15 is (255, 15, 55).
    for (int entry = 0; entry < kPaletteEntries; ++entry) palette.Set(entry, uint8_t(17 * entry), uint8_t(255 - 16 * entry), uint8_t(40 + entry));
    state.ConfiguredPalette = palette;
  }

  // The sheet is cols x rows glyph cells, each width x height, so a 17 x 16 grid of 4 x 3 glyphs
  // gives a 68 x 48 sheet.
  void Cut(int width, int height, int cols, int rows, int bits, bool compress, bool split) {
    WriteBytes(dir / "sheet.bmp", MakeBmp16(width * cols, height * rows, SheetPixel));
    ASSERT_TRUE(AcceptSourceImage(state, dir / "sheet.bmp"));
    const std::pair<int, int> boxes[] = {{control::kFontWidthBox, width}, {control::kFontHeightBox, height},
                                         {control::kColNumBox, cols},     {control::kRowNumBox, rows},
                                         {control::kOffsetXBox, 0},       {control::kOffsetYBox, 0}};
    for (const auto& [id, value] : boxes) window.SetText(id, std::to_string(value));
    // Exactly one depth radio is checked, the one matching bits.
    window.SetChecked(control::k4BitsRadio, bits == 4);
    window.SetChecked(control::k2BitsRadio, bits == 2);
    window.SetChecked(control::k1BitRadio, bits == 1);
    window.SetChecked(control::kCompressCheck, compress);
    // The cut asks a question only when the grid holds more than 256 glyphs, so an answer is
    // queued only then; Yes splits the output, and 17 x 16 = 272 glyphs become sheet000.bin and
    // sheet001.bin.
    if (cols * rows > 256) window.answers.push_back(split ? MessageAnswer::Yes : MessageAnswer::No);
    // On failure the last message the fake window received is printed, which is the cut's reason.
    ASSERT_TRUE(RunCutImage(state)) << (window.messages.empty() ? "" : window.messages.back());
  }

  TempDir dir;
  FakeWindow window;
  CutState state;
  Palette16 palette;
};

TEST_F(GlyphPreviewTest, ShowsTheGlyphsOfTheFilesACutWrote) {
  struct Case {
    int width, height, cols, rows, bits;
    bool compress, split;
    std::vector<std::string> files;
  } cases[] = {
      {4, 3, 17, 16, 4, false, true, {"sheet000.bin", "sheet001.bin"}},  // 272 glyphs: a series of two
      {3, 2, 5, 3, 1, true, false, {"sheet000.bin"}},
      {5, 5, 4, 2, 2, false, false, {"sheet000.bin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols * c.rows) + " glyphs at " + std::to_string(c.bits) + " bits");
    Cut(c.width, c.height, c.cols, c.rows, c.bits, c.compress, c.split);
    std::vector<std::string> expectedFiles;
    for (const std::string& name : c.files) expectedFiles.push_back(dir / name);
    // The split case must list both files in series order; the others list one file.
    ASSERT_EQ(state.WrittenFontFiles, expectedFiles);

    const GlyphPreview view(state.WrittenFontFiles, PicturePalette::Configured(palette));
    const int glyphs = c.cols * c.rows;
    // In the split case the count spans both files, 256 + 16 = 272.
    ASSERT_EQ(view.GlyphCount(), uint64_t(glyphs));
    const std::vector<PictureColour> colours = view.Colours();
    // What inspect --png draws at scale s: 16 glyphs a row, each pixel s x s, a grey
    // line between the cells, and grey where no glyph is.
    auto expected = [&](int64_t x, int64_t y, int scale) {
      // Each cell is the scaled glyph plus one grid column and row; width 4 at scale 2 gives 9,
      // with pixel columns 0 to 7 and the grid column at 8.
      const int64_t cellWidth = c.width * scale + 1, cellHeight = c.height * scale + 1;
      const int64_t column = x / cellWidth, row = y / cellHeight;
      const int64_t inX = x % cellWidth, inY = y % cellHeight;
      // Preview glyphs run 16 a row whatever the sheet's column count: cell column 1 of picture
      // row 1 is glyph 17.
      const int64_t glyph = row * 16 + column;
      // The grid colour covers the separator lines and any cell past the last glyph.
      if (inX >= c.width * scale || inY >= c.height * scale || glyph >= glyphs) return kPictureGridColour;
      // The glyph number is mapped back through the sheet's own column count: with 17 columns,
      // glyph 17 is sheet column 0, row 1.
      const int sheetX = int(glyph % c.cols) * c.width + int(inX / scale);
      const int sheetY = int(glyph / c.cols) * c.height + int(inY / scale);
      // The expected colour goes through the same loss of bits the font file has, then through the
      // configured palette.
      const uint8_t code = CodeAt(c.bits, SheetPixel(sheetX, sheetY));
      return PictureColour{palette.Red(code), palette.Green(code), palette.Blue(code)};
    };
    const int columns = std::min(glyphs, 16);
    // Rows round up: 272 glyphs make 17 rows, 15 glyphs make 1.
    const int pictureRows = (glyphs + 15) / 16;
    // In multiplies each glyph pixel and Out divides the picture, so {2, 1} doubles the picture
    // and {1, 2} halves it.
    for (Zoom zoom : {Zoom{2, 1}, Zoom{1, 2}}) {
      const int scale = zoom.In;
      // There is no separator after the last cell: 16 cells of width 4 at scale 2 span 16 x 9 - 1
      // = 143 pixels.
      const int64_t pictureWidth = columns * (c.width * scale + 1) - 1;
      const int64_t pictureHeight = pictureRows * (c.height * scale + 1) - 1;
      // The zoomed size rounds up: 143 pixels at Out 2 give 72.
      ASSERT_EQ(view.Width(zoom), (pictureWidth + zoom.Out - 1) / zoom.Out);
      ASSERT_EQ(view.Height(zoom), (pictureHeight + zoom.Out - 1) / zoom.Out);
      // Drawing two columns and two rows past the picture checks that Draw fills them with the
      // outside colour.
      const int32_t width = int32_t(view.Width(zoom)) + 2;  // two columns and rows beyond the picture
      const int32_t height = int32_t(view.Height(zoom)) + 2;
      std::vector<uint8_t> numbers(size_t(width) * height);
      view.Draw(zoom, {0, 0, width, height}, numbers.data(), size_t(width));
      for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
          // The expectation is that each output pixel shows the picture pixel at its position
          // times Out; at zoom 1/2, output x = 5 shows picture x = 10.
          const int64_t px = int64_t(x) * zoom.Out, py = int64_t(y) * zoom.Out;
          const PictureColour want =
              px < pictureWidth && py < pictureHeight ? expected(px, py, scale) : kPreviewOutsideColour;
          // Draw writes colour numbers, not colours; they are compared only after looking them up
          // in Colours().
          ASSERT_EQ(colours[numbers[size_t(y) * width + x]], want) << "zoom " << zoom.In << "/" << zoom.Out << " at "
                                                                  << x << ", " << y;
        }
      }
    }
  }
}

TEST_F(GlyphPreviewTest, WithoutAPaletteTheGlyphsAreGreysFromBlackToWhiteAndTheSummarySaysSo) {
  state.PaletteConfigured = false;  // no PALETTE section in CutImage.ini
  for (int bits : {1, 2, 4}) {
    SCOPED_TRACE(std::to_string(bits) + " bits");
    Cut(4, 4, 4, 1, bits, false, false);
    const GlyphPreview view(state.WrittenFontFiles, PicturePaletteOf(state));
    // The highest code at this depth is drawn white: 1, 3 or 15.
    const int white = (1 << bits) - 1;
    const std::vector<PictureColour> colours = view.Colours();
    std::vector<uint8_t> numbers(size_t(view.Width({1, 1})) * size_t(view.Height({1, 1})));
    view.Draw({1, 1}, {0, 0, int32_t(view.Width({1, 1})), int32_t(view.Height({1, 1}))}, numbers.data(),
              size_t(view.Width({1, 1})));
    // Glyph 0's top line holds sheet pixels 0 3 6 9.
    for (int x = 0; x < 4; ++x) {
      const int code = CodeAt(bits, SheetPixel(x, 0));
      // Codes are spread evenly from 0 to 255 with rounding; at 2 bits, code 2 gives (510 + 1) / 3
      // = 170.
      const uint8_t level = uint8_t((code * 255 + white / 2) / white);
      EXPECT_EQ(colours[numbers[size_t(x)]], (PictureColour{level, level, level})) << x;
    }
    // The summary names only the file's base name on its first line, while the colour note gives
    // the full path of the INI file that was looked for.
    EXPECT_EQ(view.Summary(), "sheet000.bin: 4 glyphs of 4 x 4 pixels at " + std::to_string(bits) +
                                  (bits == 1 ? " bit" : " bits") + "\nColours: no palette in " +
                                  (dir / "CutImage.ini") + ": codes are drawn as greys from black (0) to white (" +
                                  std::to_string(white) + ")");
  }
}

TEST_F(GlyphPreviewTest, DamagedAndUnreadableFilesAreNamedAndTheGlyphsBeforeTheDamageShown) {
  // Three glyphs of 2 x 2 at 4 bits (2 bytes each); the file ends inside the third.
  // count 3, 2 x 2, "KV", 256, plain, 4 bits, size 6; then 5 payload bytes
  WriteBytes(dir / "short.bin", {0x03, 0x00, 0x02, 0x02, 0x4B, 0x56, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x06, 0x00,
                                 0x00, 0x00, 0x12, 0x34, 0x56, 0x78, 0x9A});
  // The second path does not exist, so the preview must report it without stopping.
  const GlyphPreview view({dir / "short.bin", dir / "missing.bin"}, PicturePalette::Configured(palette));
  // The header promises three glyphs, but only the two whose bytes are complete are counted.
  EXPECT_EQ(view.GlyphCount(), 2u);
  const std::string summary = view.Summary();
  // The first line gives the header's count, 3, and the shown count, 2, separately.
  const std::string firstLine = "short.bin to missing.bin (2 files): 3 glyphs of 2 x 2 pixels at 4 bits; 2 shown\n";
  EXPECT_EQ(summary.substr(0, firstLine.size()), firstLine);
  // Offset 21 is the 16-byte header plus the 5 payload bytes, that is, the end of the file.
  EXPECT_NE(summary.find("\n" + dir / "short.bin" + ": damaged at byte offset 21: "), std::string::npos) << summary;
  EXPECT_TRUE(summary.ends_with("\n" + dir / "missing.bin" + ": cannot open the file: No such file or directory")) << summary;
  // Glyph 1's top line: codes 5 and 6.
  std::vector<uint8_t> numbers(2);
  // At zoom 1 each 2-wide cell plus its grid column is 3 pixels, so x = 3 is glyph 1's first
  // column; its top-line byte 0x56 holds codes 5 and 6.
  view.Draw({1, 1}, {3, 0, 2, 1}, numbers.data(), 2);
  const std::vector<PictureColour> colours = view.Colours();
  EXPECT_EQ(colours[numbers[0]], (PictureColour{palette.Red(5), palette.Green(5), palette.Blue(5)}));
  EXPECT_EQ(colours[numbers[1]], (PictureColour{palette.Red(6), palette.Green(6), palette.Blue(6)}));
}

TEST_F(GlyphPreviewTest, FilesPastTheLimitOfPixelCodesAreCheckedButNotDrawn) {
  Cut(4, 4, 17, 16, 4, false, true);  // 256 + 16 glyphs of 16 codes
  const std::vector<std::string> files = {dir / "sheet000.bin", dir / "sheet001.bin"};
  const GlyphPreview all(files, PicturePalette::Configured(palette));
  EXPECT_EQ(all.GlyphCount(), 272u);
  // The first file alone reaches the limit.
  const GlyphPreview limited(files, PicturePalette::Configured(palette), kDefaultPictureColumns, 256 * 16);
  EXPECT_EQ(limited.GlyphCount(), 256u);
  EXPECT_EQ(limited.Summary(), "sheet000.bin to sheet001.bin (2 files): 272 glyphs of 4 x 4 pixels at 4 bits; 256 shown");
  // The second file is still read and checked, so its report stays sound although none of its
  // glyphs is drawn.
  EXPECT_TRUE(limited.Reports()[1].Sound());
}

TEST_F(GlyphPreviewTest, TheCommandsTellWhichFilesTheyWrote) {
  Cut(4, 4, 3, 2, 4, true, false);
  EXPECT_EQ(state.WrittenFontFiles, std::vector<std::string>{dir / "sheet000.bin"});
  // The summary marks the compressed file as such.
  EXPECT_EQ(GlyphPreview(state.WrittenFontFiles, PicturePalette::Configured(palette)).Summary(),
            "sheet000.bin: 6 glyphs of 4 x 4 pixels at 4 bits, compressed");

  struct Case {
    const char* what;
    std::optional<std::string> chosen;
    bool rewritten;
  } cases[] = {
      {"the compressed file", dir / "sheet000.bin", true},
      {"the chooser cancelled", std::nullopt, false},
      {"a file that is no font data", dir / "sheet.bmp", false},
  };
  for (const Case& c : cases) {
    // The fake chooser hands out queued answers in order; nullopt stands for a cancelled chooser.
    window.chosenFiles.push_back(c.chosen);
    std::string path;
    // Only the compressed font file is rewritten, and only then is its path reported; a cancel or
    // a bitmap leaves the path empty.
    EXPECT_EQ(RunDecompress(window, &path), c.rewritten) << c.what;
    EXPECT_EQ(path, c.rewritten ? *c.chosen : "") << c.what;
  }
  // After the rewrite the same file no longer carries the compressed mark.
  EXPECT_EQ(GlyphPreview({dir / "sheet000.bin"}, PicturePalette::Configured(palette)).Summary(), "sheet000.bin: 6 glyphs of 4 x 4 pixels at 4 bits");

  // A cut refused before it writes anything lists no file.
  window.SetText(control::kColNumBox, "0");
  EXPECT_FALSE(RunCutImage(state));
  EXPECT_TRUE(state.WrittenFontFiles.empty());
}

}  // namespace
}  // namespace cutimage
