#include "image/remap.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include <vector>

#include "image/bmp16.h"

namespace cutimage {
namespace {

// Colours are written 0xRRGGBB.
Palette16 PaletteOf(std::initializer_list<uint32_t> colors) {
  Palette16 palette;
  int entry = 0;
  for (uint32_t rgb : colors) palette.Set(entry++, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return palette;
}

// Sixteen different colours, none of them grey.
const Palette16 kBase = PaletteOf({0x102030, 0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC00000,
                                   0x00C000, 0x0000C0, 0xC0C000, 0xC000C0, 0x00C0C0, 0xFF8000, 0x0080FF, 0x80FF00});

uint32_t Grey(uint32_t level) { return level << 16 | level << 8 | level; }
uint32_t RgbOf(const Palette16& palette, int entry) {
  return uint32_t{palette.Red(entry)} << 16 | uint32_t{palette.Green(entry)} << 8 | palette.Blue(entry);
}

Palette16 BaseWith(std::initializer_list<std::pair<int, uint32_t>> changes) {
  Palette16 palette = kBase;
  for (auto [entry, rgb] : changes) palette.Set(entry, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return palette;
}

ColorMap Identity() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}; }
ColorMap IdentityWith(std::initializer_list<std::pair<int, uint8_t>> changes) {
  ColorMap map = Identity();
  for (auto [entry, k] : changes) map[entry] = k;
  return map;
}

const ColorMap kAllUnmapped = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

TEST(BuildColorMap, ModesTiesAndGreys) {
  struct Case {
    const char* name;
    int32_t flag;
    Palette16 source;
    Palette16 configured;
    ColorMap expected;
  } cases[] = {
      {"mode 1, equal palettes", 1, kBase, kBase, Identity()},
      // Sources 3 and 4 (greys 100 and 110) both find free grey 105 at distance 5; 4 is
      // the highest valid entry and tied, so it wins 7; then 3 takes 200 (distance 100).
      {"mode 1, grey passes: highest entry wins its tie", 1,
       BaseWith({{3, Grey(100)}, {4, Grey(110)}, {7, RgbOf(kBase, 3)}, {9, RgbOf(kBase, 4)}}),
       BaseWith({{7, Grey(105)}, {9, Grey(200)}}), IdentityWith({{3, 9}, {4, 7}, {7, 3}, {9, 4}})},
      // Pass 1: 2 -> 105 (5), 5 -> 105 (5), 12 -> 30 (20); highest valid 12 is not tied,
      // so the lowest tied entry 2 wins. Pass 2: 12 takes 30. Grey 110 then finds no free
      // grey and takes the last free entry, a colour.
      {"mode 1, grey passes: lowest tied entry wins otherwise", 1,
       BaseWith({{2, Grey(100)}, {5, Grey(110)}, {12, Grey(50)}}), BaseWith({{2, Grey(105)}, {5, Grey(30)}}),
       IdentityWith({{5, 12}, {12, 5}})},
      // Sources 2 and 6 both take exact 5; source 5 (0x700070) is nearest to 5, which is in
      // use, and takes the nearer of the free entries 2 and 6. Entry 2 stays unused.
      {"mode 1, duplicate source colours", 1,
       BaseWith({{2, RgbOf(kBase, 5)}, {6, RgbOf(kBase, 5)}, {5, 0x700070}}), kBase,
       IdentityWith({{2, 5}, {5, 6}, {6, 5}})},
      {"mode 1, a configured colour twice maps to the lower entry", 1, BaseWith({{9, RgbOf(kBase, 4)}}),
       BaseWith({{9, RgbOf(kBase, 4)}}), IdentityWith({{9, 4}})},
      // Grey 100 between free greys 90 (entry 1) and 110 (entry 8): the first one found wins.
      {"mode 1, equal grey distances keep the first configured entry", 1,
       BaseWith({{1, RgbOf(kBase, 0)}, {8, Grey(100)}}), BaseWith({{1, Grey(90)}, {8, Grey(110)}}),
       IdentityWith({{1, 0}, {8, 1}})},
      // As greys, white would win grey 128 first (127 < 128). As colours, black takes 0x000032,
      // white 0xFFFFC8 and red 0xC80000 grey 128.
      {"mode 1, black and white in the source are no greys", 1,
       BaseWith({{0, 0x000000}, {8, 0xC80000}, {15, 0xFFFFFF}}),
       BaseWith({{0, 0x000032}, {8, Grey(128)}, {15, 0xFFFFC8}}), Identity()},
      // Grey 250 would be nearest to white; white is no grey, so the grey pass gives 150.
      {"mode 1, white in the configured palette is no grey", 1,
       BaseWith({{1, RgbOf(kBase, 0)}, {7, Grey(250)}}), BaseWith({{1, 0xFFFFFF}, {7, Grey(150)}}),
       IdentityWith({{1, 0}})},
      // Source 0 is nearest to entry 0 but not exact: it goes to 5; 3 is the first exact
      // match; 9, exact too, goes to 5; source 5 lost its colour and goes to 11.
      {"mode 2, entry 0 only for the first exact colour", 2,
       BaseWith({{0, 0x0A141F}, {3, 0x0A141E}, {9, 0x0A141E}}), BaseWith({{0, 0x0A141E}, {5, 0x0A1428}}),
       IdentityWith({{0, 5}, {3, 0}, {5, 11}, {9, 5}})},
      // Source 0 matches grey 120 exactly and keeps entry 0; its twin 4 goes to grey 121.
      {"mode 2, an exact grey keeps entry 0", 2, BaseWith({{0, Grey(120)}, {4, Grey(120)}, {6, Grey(121)}}),
       BaseWith({{0, Grey(120)}, {6, Grey(121)}}), IdentityWith({{4, 6}})},
      // Greys 90, 95, 100 and 100 share grey 100 (entry 4 before 11); grey 200 takes grey 180
      // by grey level although 0xC8C8C9 is nearer by colour.
      {"mode 2, greys by grey level, shared entries", 2,
       BaseWith({{2, Grey(90)}, {4, Grey(100)}, {6, Grey(95)}, {7, 0xC8C8C9}, {11, Grey(100)}, {13, Grey(200)}}),
       BaseWith({{4, Grey(100)}, {6, Grey(180)}, {7, 0xC8C8C9}, {11, Grey(100)}}),
       IdentityWith({{2, 4}, {4, 4}, {6, 4}, {11, 4}, {13, 6}})},
      // No grey among entries 1 to 15: grey 118 ties 4, 5 and 6 by colour (lowest wins);
      // grey 200 ties 10, 11 and 12. Grey 120 at entry 0 is never offered.
      {"mode 2, no configured grey: greys by colour", 2, BaseWith({{0, Grey(118)}, {5, Grey(200)}}),
       BaseWith({{0, Grey(120)}}), IdentityWith({{0, 4}, {5, 10}})},
      {"flag 0 builds no map", 0, kBase, kBase, kAllUnmapped},
      {"flag 3 builds no map", 3, kBase, kBase, kAllUnmapped},
      {"flag -1 builds no map", -1, kBase, kBase, kAllUnmapped},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildColorMap(c.flag, c.source, c.configured), c.expected) << c.name;
  }
}

// A picture of width 3 and height 2 whose row-completing bytes are not 0.
const std::vector<uint8_t> kSourcePixels = {
    0x12, 0x3A, 0xBC, 0xF0,  // bottom row: pixels 1 2 3, then A and the padding
    0x45, 0x6D, 0x00, 0xE7,  // top row: pixels 4 5 6
};

Bmp16Image SourcePicture(const Palette16& palette) {
  Bmp16Image image;
  image.FileHeader = {kBmpType, kStandardPixelOffset + 8, 0, 0, kStandardPixelOffset};
  image.InfoHeader = {kBmpInfoHeaderSize, 3, 2, 1, 4, 0, 8, 2835, 2835, 16, 5};
  image.Palette = palette;
  image.Pixels = kSourcePixels;
  return image;
}

TEST(RemapPixels, MapsBothNibblesOfEveryByteByTheFlag) {
  // Source entry j has configured colour 15 - j, so with flag 1 every nibble n becomes 15 - n.
  Palette16 reversed;
  for (int j = 0; j < kPaletteEntries; ++j) reversed.Set(j, kBase.Red(15 - j), kBase.Green(15 - j), kBase.Blue(15 - j));
  struct Case {
    const char* name;
    int32_t flag;
    std::vector<uint8_t> expected;
  } cases[] = {
      {"flag 1", 1,
       {
           0xED, 0xC5, 0x43, 0x0F,  // 1 2 3 A B C F 0 -> E D C 5 4 3 0 F
           0xBA, 0x92, 0xFF, 0x18,  // 4 5 6 D 0 0 E 7 -> B A 9 2 F F 1 8
       }},
      {"flag 0 keeps the pixel numbers", 0, kSourcePixels},
      // No map: every pixel, the row-completing ones too, becomes 15.
      {"flag 3", 3, std::vector<uint8_t>(8, 0xFF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bmp16Image image = SourcePicture(reversed);
    const Bmp16Image before = image;
    RemapPixels(image, kBase, c.flag);
    EXPECT_EQ(image.Pixels, c.expected);
    EXPECT_EQ(image.Palette, kBase);
    EXPECT_EQ(EncodeBmp16Headers(image), EncodeBmp16Headers(Bmp16Image{before.FileHeader, before.InfoHeader, kBase, {}}));
  }
}

}  // namespace
}  // namespace cutimage
