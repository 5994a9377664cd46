// The ramp a glyph's coverage levels are drawn along: the palette's entries on the
// line from the background to the ink, in order, the others left out.
#include "image/ink_ramp.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace cutimage {
namespace {

struct Rgb {
  uint8_t red, green, blue;
};

Palette16 PaletteOf(std::initializer_list<Rgb> colours) {
  // A default Palette16 is all black, so a short list leaves the remaining entries black.
  Palette16 palette;  // the entries not given stay black
  int entry = 0;
  for (const Rgb& colour : colours) palette.Set(entry++, colour.red, colour.green, colour.blue);
  return palette;
}

// samples/CutImage.ini: black, white, light grey, dark grey, then colours.
Palette16 SamplePalette() {
  return PaletteOf({{0, 0, 0}, {255, 255, 255}, {170, 170, 170}, {85, 85, 85}, {255, 0, 0}, {0, 255, 0},
                    {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {128, 0, 0}, {0, 128, 0},
                    {0, 0, 128}, {128, 128, 0}, {128, 0, 128}, {0, 128, 128}});
}

std::vector<int> Levels(const InkRamp& ramp) {
  // Only levels 0 to lastLevel are compared; entries past them are not part of the ramp at this
  // depth.
  return std::vector<int>(ramp.entryOfLevel.begin(), ramp.entryOfLevel.begin() + ramp.lastLevel + 1);
}

TEST(InkRamp, CoverageLevelsGoToTheEntriesOnTheLineFromBackgroundToInk) {
  struct Case {
    const char* what;
    Palette16 palette;
    int bits;
    int background, ink;
    std::vector<int> edges;
    std::vector<int> levels;
  };
  // In the first case levels 0 to 3 map to entries 0, 3, 2, 1: black, dark grey, light grey,
  // white. The edges are the entries strictly between background and ink.
  const Case cases[] = {
      {"the sample at 2 bits: white ink, dark then light grey", SamplePalette(), 2, 0, 1, {3, 2}, {0, 3, 2, 1}},
      // Its colours lie off the black-white line; the faintest levels are nearest the background.
      {"the sample at 4 bits", SamplePalette(), 4, 0, 1, {3, 2},
       {0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1}},
      {"dark grey ink: light grey and white lie beyond it", SamplePalette(), 2, 0, 3, {}, {0, 0, 3, 3}},
      {"from a dark grey outline to white ink", SamplePalette(), 2, 3, 1, {2}, {3, 2, 2, 1}},
      {"white paper, black ink", PaletteOf({{255, 255, 255}, {0, 0, 0}, {90, 90, 90}, {180, 180, 180}}), 2, 0, 1,
       {3, 2}, {0, 3, 2, 1}},
      {"a red between black and white is no edge", PaletteOf({{0, 0, 0}, {255, 0, 0}, {128, 128, 128}, {255, 255, 255}}),
       2, 0, 3, {2}, {0, 2, 2, 3}},
      {"of two entries of one grey the lower", PaletteOf({{0, 0, 0}, {128, 128, 128}, {128, 128, 128}, {255, 255, 255}}),
       2, 0, 3, {1}, {0, 1, 1, 3}},
      {"a dark blue ramp", PaletteOf({{0, 0, 0}, {0, 0, 80}, {0, 0, 160}, {0, 0, 255}}), 2, 0, 3, {1, 2}, {0, 1, 2, 3}},
      {"one bit", SamplePalette(), 1, 0, 1, {}, {0, 1}},
  };
  // Each case checks the chosen ink, the edge entries in order, and the entry every level is drawn
  // with.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InkRamp ramp = MakeInkRamp(c.palette, c.bits, c.background, c.ink);
    EXPECT_EQ(ramp.ink, c.ink);
    EXPECT_EQ(ramp.edges, c.edges);
    EXPECT_EQ(Levels(ramp), c.levels);
  }
}

// With grey-ramp entries evenly spaced, each level keeps its own entry and no level is merged into
// a neighbour.
TEST(InkRamp, TheGreysOfASheetWithoutAPaletteKeepEveryLevelItsOwnEntry) {
  for (int bits : {1, 2, 4}) {
    SCOPED_TRACE(bits);
    const int last = (1 << bits) - 1;
    const Palette16 greys = GreyRamp(last);
    // The default ink of a grey ramp is its last, whitest entry.
    EXPECT_EQ(DefaultInkEntry(greys, last), last);
    const InkRamp ramp = MakeInkRamp(greys, bits, 0, last);
    std::vector<int> identity;
    for (int level = 0; level <= last; ++level) identity.push_back(level);
    EXPECT_EQ(Levels(ramp), identity);
  }
}

// The expected ink is the entry most unlike entry 0, judged by brightness: on white paper the
// darkest, and green over red.
TEST(InkRamp, TheDefaultInkIsTheEntryThatStandsOutMostFromTheBackground) {
  struct Case {
    const char* what;
    Palette16 palette;
    int lastEntry;
    int ink;
  };
  const Case cases[] = {
      {"the sample at 2 bits: white", SamplePalette(), 3, 1},
      {"the sample at 4 bits: still white", SamplePalette(), 15, 1},
      {"one bit", SamplePalette(), 1, 1},
      {"white paper: the darkest", PaletteOf({{255, 255, 255}, {200, 200, 200}, {20, 20, 20}, {100, 100, 100}}), 3, 2},
      {"green looks lighter than red", PaletteOf({{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 0}}), 3, 2},
      {"one colour throughout: the last entry, as before", Palette16{}, 3, 3},
  };
  // The last case, an all-black palette, has no entry that stands out, and the expected answer is
  // then lastEntry itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DefaultInkEntry(c.palette, c.lastEntry), c.ink);
  }
}

}  // namespace
}  // namespace cutimage
