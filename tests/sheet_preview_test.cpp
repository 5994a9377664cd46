// The Font tab's glyphs before a sheet is written: the sheet command's rendering
// drawn as the Glyphs tab draws glyphs, and a font file described for choosing a size.
#include <gtest/gtest.h>

#include "pipeline/font_preview.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontPreview, ShowsEveryCellInItsInkAndNamesWhatTheFontLacks) {
  SheetOptions options;
  options.fonts = {kDejaVuSans};
  options.size = 16;
  options.text = "A\xEE\x80\x80.";  // A, U+E000 (no glyph in DejaVu Sans), full stop
  const Result<SheetRender> render = RenderSheet(options);
  ASSERT_TRUE(render) << render.error();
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
  view.Draw({1, 1}, {0, 0, pictureWidth, pictureHeight}, numbers.data(), size_t(pictureWidth));
  const std::vector<PictureColour> colours = view.Colours();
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
  EXPECT_LT(inkIn(2), inkIn(0));
}

TEST(FontPreview, RefusalsAreTheSheetCommandsOwn) {
  SheetOptions options;
  options.fonts = {kDejaVuSans};
  options.size = 0;
  options.text = "A";
  EXPECT_EQ(RenderSheet(options).error(), "--size must be 1 to 255 pixels, not 0");
  options.size = 16;
  options.text = "";
  EXPECT_EQ(RenderSheet(options).error(), "No characters: type some, name ranges or choose a text file");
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
  EXPECT_EQ(DescribeFontFile(dir / "notes.ttf").substr(0, (dir / "notes.ttf").size() + 2), dir / "notes.ttf" + ": ");
  EXPECT_EQ(DescribeFontFile(dir / "missing.ttf").rfind("Can not read the font " + (dir / "missing.ttf"), 0), 0u);
}

}  // namespace
}  // namespace cutimage
