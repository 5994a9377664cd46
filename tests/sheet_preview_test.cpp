// The Font tab's glyphs before a sheet is written: the sheet command's rendering
// drawn as the Glyphs tab draws glyphs, and a font file described for choosing a size.
#include <gtest/gtest.h>

#include "pipeline/cut_command.h"
#include "pipeline/preview/font_preview.h"
#include "platform/controls.h"
#include "tests/support/fake_window.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::kDejaVuSans;

TEST(FontPreview, ShowsEveryCellInItsInkAndNamesWhatTheFontLacks) {
  SheetOptions options;
  options.fonts = {kDejaVuSans};
  options.size = 16;
  // The middle character is U+E000 written as UTF-8.
  options.text = "A\xEE\x80\x80.";  // A, U+E000 (no glyph in DejaVu Sans), full stop
  const Result<SheetRender> render = RenderSheet(options);
  ASSERT_TRUE(render) << render.error();
  // The palette part names a configuration file with no palette in it; the summary below reports
  // this and draws codes as greys.
  const FontPreview view(*render, 1, PicturePalette{std::nullopt, "/config/CutImage.ini"});
  EXPECT_EQ(view.GlyphCount(), 3u);
  const int width = render->plan.layout.cellWidth, height = render->plan.layout.cellHeight;
  EXPECT_EQ(view.Summary(), std::to_string(3) + " glyphs of " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels at 1 bit\nNo font has 1 of the characters: U+E000; their cells stay empty\n"
                                "Colours: no palette in /config/CutImage.ini: codes are drawn as greys from black (0) "
                                "to white (1)");
  // At 100 %: ink white, paper black; the lacking character's cell all paper.
  const int32_t pictureWidth = int32_t(view.Width({1, 1})), pictureHeight = int32_t(view.Height({1, 1}));
  std::vector<uint8_t> numbers(size_t(pictureWidth) * size_t(pictureHeight));
  // Draws the whole picture as colour indexes into `numbers`, one byte per pixel and
  // `pictureWidth` bytes per row.
  view.Draw({1, 1}, {0, 0, pictureWidth, pictureHeight}, numbers.data(), size_t(pictureWidth));
  const std::vector<PictureColour> colours = view.Colours();
  // Counts the white pixels of one cell and fails on any pixel that is neither white nor black.
  // Cells start `width + 1` pixels apart, so a one-pixel column separates them and is not read.
  auto inkIn = [&](int cell) {
    int ink = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const PictureColour& colour = colours[numbers[size_t(y) * size_t(pictureWidth) + size_t(cell * (width + 1) + x)]];
        if (colour == PictureColour{255, 255, 255}) ++ink;
        else EXPECT_EQ(colour, (PictureColour{0, 0, 0})) << cell << ": " << x << ", " << y;
      }
    }
    return ink;
  };
  EXPECT_GT(inkIn(0), 20);  // A
  EXPECT_EQ(inkIn(1), 0);   // U+E000
  EXPECT_GT(inkIn(2), 0);   // .
  // A full stop must have some ink but less than A.
  EXPECT_LT(inkIn(2), inkIn(0));
}

TEST(FontPreview, RefusalsAreTheSheetCommandsOwn) {
  SheetOptions options;
  options.fonts = {kDejaVuSans};
  options.size = 0;
  options.text = "A";
  EXPECT_EQ(RenderSheet(options).error(), "The size must be 1 to 255 pixels, not 0");
  options.size = 16;
  options.text = "";
  EXPECT_EQ(RenderSheet(options).error(), "No characters: type some, name ranges or choose a text file");
  // A range with no end is refused; only the refusal itself is checked, not its wording.
  options.chars = "0x41-";
  EXPECT_FALSE(RenderSheet(options));
}

TEST(FontPreview, AFontFileIsNamedWithTheSizesItCanBeDrawnAt) {
  testing::TempDir dir;
  testing::WriteText(dir / "notes.ttf", "not a font");
  EXPECT_EQ(DescribeFontFile(kDejaVuSans), "DejaVu Sans Book: any size");
  // A bitmap font of one strike, 8 pixels high, with one glyph.
  testing::WriteText(dir / "tiny.bdf", "STARTFONT 2.1\nFONT -test-tiny-medium-r-normal--8-80-75-75-c-60-iso10646-1\n"
                                       "SIZE 8 75 75\nFONTBOUNDINGBOX 6 8 0 -1\nSTARTPROPERTIES 5\nFAMILY_NAME \"Tiny\"\nFONT_ASCENT 7\n"
                                       "FONT_DESCENT 1\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
                                       "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 750 0\n"
                                       "DWIDTH 6 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n");
  EXPECT_EQ(DescribeFontFile(dir / "tiny.bdf"), "Tiny Regular: 8 px");
  // For a file that is not a font, only the `path: ` prefix of the message is checked.
  EXPECT_EQ(DescribeFontFile(dir / "notes.ttf").substr(0, (dir / "notes.ttf").size() + 2), dir / "notes.ttf" + ": ");
  // `rfind(..., 0) == 0` checks only that the message starts with those words.
  EXPECT_EQ(DescribeFontFile(dir / "missing.ttf").rfind("Can not read the font " + (dir / "missing.ttf"), 0), 0u);
}

TEST(MakeSheet, TheSheetWrittenBecomesTheSourceWithItsGridSoThatTheCutNeedsNoNumber) {
  testing::TempDir dir;
  testing::CurrentDirectoryGuard restoreDirectory;  // the chosen sheet's folder becomes the current one
  testing::FakeWindow window;
  CutState state;
  ResetCutState(state, window);
  state.StartDir = dir.path();
  SheetOptions options;
  options.fonts = {kDejaVuSans};
  options.size = 16;
  options.text = "AB";
  options.bits = 2;

  // Cancelled: nothing written, nothing chosen.
  EXPECT_FALSE(MakeSheetAsSource(state, options));
  EXPECT_TRUE(dir.FileNames().empty());

  // The queued file answers the next save dialog.
  window.chosenFiles.push_back(dir / "out.bmp");
  ASSERT_TRUE(MakeSheetAsSource(state, options)) << (window.messages.empty() ? "" : window.messages.back());
  // Renders again with the same options to learn the cell size that the boxes must show.
  const Result<SheetRender> rendered = RenderSheet(options);
  ASSERT_TRUE(rendered);
  const SheetLayout& layout = rendered->plan.layout;
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"out.bmp", "out.txt", "out_map.c", "out_map.h"}));
  EXPECT_EQ(window.texts[control::kSourceFileBox], "out.bmp");
  EXPECT_EQ(window.texts[control::kFontWidthBox], std::to_string(layout.cellWidth));
  EXPECT_EQ(window.texts[control::kFontHeightBox], std::to_string(layout.cellHeight));
  // The two characters fit in one row of 16 cells, the count the cut boxes take.
  EXPECT_EQ(window.texts[control::kColNumBox], "16");
  EXPECT_EQ(window.texts[control::kRowNumBox], "1");
  EXPECT_EQ(window.texts[control::kOffsetXBox], "0");
  EXPECT_TRUE(window.checked[control::k2BitsRadio]);
  EXPECT_FALSE(window.checked[control::k4BitsRadio]);
  EXPECT_EQ(window.status, "Sheet written: out.bmp, out.txt, out_map.c, out_map.h. Ready to cut!");

  // The next CutImage cuts it as it stands.
  ASSERT_TRUE(RunCutImage(state)) << (window.messages.empty() ? "" : window.messages.back());
  EXPECT_EQ(window.status, "Cut ok");
  // The first byte of the cut output is taken as the glyph count: all 16 cells of the row.
  EXPECT_EQ(testing::ReadBytes(dir / "out000.bin")[0], 16);  // 16 glyphs: the row of the sheet

  // Refused as the command line refuses it, and nothing replaced.
  const std::vector<uint8_t> before = testing::ReadBytes(dir / "out.bmp");
  options.size = 0;
  // A file is queued, so the size check itself, not a cancel, must stop the run before `out.bmp`
  // is touched.
  window.chosenFiles.push_back(dir / "out.bmp");
  EXPECT_FALSE(MakeSheetAsSource(state, options));
  EXPECT_EQ(window.messages.back(), "The size must be 1 to 255 pixels, not 0");
  EXPECT_EQ(testing::ReadBytes(dir / "out.bmp"), before);
}

}  // namespace
}  // namespace cutimage
