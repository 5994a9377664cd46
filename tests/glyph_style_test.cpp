// A glyph's coverage drawn in style: the levels along the ramp, the outline grown
// around the ink and the shadow offset under it, each edge blended from what lies
// under it to the ink.
#include "fontsheet/glyph_style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cutimage {
namespace {

// Black, white, light grey, dark grey: the first entries of samples/CutImage.ini.
Palette16 SamplePalette() {
  Palette16 palette;
  palette.Set(1, 255, 255, 255);
  palette.Set(2, 170, 170, 170);
  palette.Set(3, 85, 85, 85);
  return palette;
}

// Rows of entries, one digit each.
std::vector<std::string> RowsOf(const GlyphInk& ink) {
  std::vector<std::string> rows;
  for (int y = 0; y < ink.rows; ++y) {
    std::string row;
    for (int x = 0; x < ink.width; ++x) row += char('0' + ink.levels[static_cast<size_t>(y) * ink.width + x]);
    rows.push_back(row);
  }
  return rows;
}

TEST(GlyphStyle, OutlineAndShadowSurroundTheInkAndItsEdgesBlendFromWhatLiesUnder) {
  // A plus at 2 bits, its foot at a third of full coverage, two pixels right of the
  // pen and five above the baseline.
  const std::vector<uint8_t> plus = {0, 3, 0,  //
                                     3, 3, 3,  //
                                     0, 1, 0};
  const GlyphInk coverage{2, 5, 3, 3, plus};
  const Palette16 palette = SamplePalette();
  struct Case {
    const char* what;
    int outline, outlineWidth, shadow, shadowX, shadowY;
    int left, top;  // of the result against the pen and the baseline
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"no outline: white, the foot dark grey", 0, 1, 0, 0, 0, 2, 5, {"010", "111", "030"}},
      {"a dark grey outline: the foot light grey between it and the ink", 3, 1, 0, 0, 0, 1, 6,
       {"03330", "33133", "31113", "33233", "03330"}},
      {"two pixels wide", 3, 2, 0, 0, 0, 0, 7,
       {"0333330", "3333333", "3331333", "3311133", "3332333", "3333333", "0333330"}},
      {"a light grey shadow right and down: the foot over it light grey", 0, 1, 2, 1, 1, 2, 5,
       {"0100", "1110", "0222", "0020"}},
      {"a shadow left and up", 0, 1, 3, -1, -2, 1, 7,
       {"0300", "3330", "0310", "0111", "0030"}},
      {"the outline over the shadow", 3, 1, 2, 2, 2, 1, 6,
       {"033300", "331330", "311130", "332330", "033322", "000020"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlyphStyle style;
    style.ramp = MakeInkRamp(palette, 2, 0, 1);
    style.outline = c.outline;
    style.outlineWidth = c.outlineWidth;
    style.outlineRamp = MakeInkRamp(palette, 2, c.outline, 1);
    style.shadow = c.shadow;
    style.shadowX = c.shadowX;
    style.shadowY = c.shadowY;
    style.shadowRamp = MakeInkRamp(palette, 2, c.shadow, 1);
    std::vector<uint8_t> pixels;
    const GlyphInk styled = StyleGlyph(coverage, style, pixels);
    EXPECT_EQ(styled.left, c.left);
    EXPECT_EQ(styled.top, c.top);
    EXPECT_EQ(RowsOf(styled), c.rows);
    const GlyphMargins margins = style.Margins();
    EXPECT_EQ(styled.width, 3 + margins.left + margins.right);
    EXPECT_EQ(styled.rows, 3 + margins.top + margins.bottom);
  }
}

TEST(GlyphStyle, OnlyTheGreysOfASheetWithoutAPaletteAndNoOutlineDrawTheLevelsAsTheyAre) {
  for (int bits : {1, 2, 4}) {
    SCOPED_TRACE(bits);
    const int last = (1 << bits) - 1;
    GlyphStyle style;
    style.ramp = MakeInkRamp(GreyRamp(last), bits, 0, last);
    EXPECT_TRUE(style.Plain());
    style.ramp = MakeInkRamp(SamplePalette(), bits, 0, 1);
    EXPECT_EQ(style.Plain(), bits == 1);
    style.ramp = MakeInkRamp(GreyRamp(last), bits, 0, last);
    style.shadow = 1;
    EXPECT_FALSE(style.Plain());
  }
}

}  // namespace
}  // namespace cutimage
