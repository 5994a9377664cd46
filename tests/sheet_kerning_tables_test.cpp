// The kerning reader on tables built byte by byte: the first subtable of a lookup
// that holds a pair settles it (a pair list's zero too), class pairs, extension
// lookups, lookups adding up, the script a shaper picks, the legacy kern table
// when GPOS has no kern feature, only the glyphs asked about, and damaged tables
// refused with where, never read past.
#include "fontsheet/kerning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cutimage {
namespace {

// A big-endian table written field by field; offsets are patched once known.
struct Table {
  std::vector<uint8_t> bytes;
  size_t Here() const { return bytes.size(); }
  size_t U16(uint16_t value) {
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
    return bytes.size() - 2;
  }
  void U32(uint32_t value) {
    U16(uint16_t(value >> 16));
    U16(uint16_t(value));
  }
  void Tag(const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }
  // Writes at slot the distance from base to here.
  void Point(size_t slot, size_t base) {
    const size_t offset = Here() - base;
    bytes[slot] = uint8_t(offset >> 8);
    bytes[slot + 1] = uint8_t(offset);
  }
};

constexpr uint16_t kXAdvance = 0x0004;

// A coverage table of format 1.
void Coverage(Table& t, std::vector<uint16_t> glyphs) {
  t.U16(1);
  t.U16(uint16_t(glyphs.size()));
  for (uint16_t glyph : glyphs) t.U16(glyph);
}

// GPOS with script, a feature of tag and lookups: 0, pair lists then classes; 1,
// an extension of a pair list.
std::vector<uint8_t> Gpos(const char* script, const char* feature) {
  Table t;
  t.U32(0x00010000);
  const size_t scriptList = t.U16(0), featureList = t.U16(0), lookupList = t.U16(0);
  t.Point(scriptList, 0);
  const size_t scripts = t.Here();
  t.U16(1);
  t.Tag(script);
  const size_t scriptOffset = t.U16(0);
  t.Point(scriptOffset, scripts);
  const size_t scriptTable = t.Here();
  const size_t defaultLanguage = t.U16(0);
  t.U16(0);
  t.Point(defaultLanguage, scriptTable);
  t.U16(0);
  t.U16(0xFFFF);
  t.U16(1);
  t.U16(0);
  t.Point(featureList, 0);
  const size_t features = t.Here();
  t.U16(1);
  t.Tag(feature);
  const size_t featureOffset = t.U16(0);
  t.Point(featureOffset, features);
  t.U16(0);
  t.U16(2);
  t.U16(0);
  t.U16(1);

  t.Point(lookupList, 0);
  const size_t lookups = t.Here();
  t.U16(2);
  const size_t lookup0 = t.U16(0), lookup1 = t.U16(0);

  t.Point(lookup0, lookups);
  const size_t pairLookup = t.Here();
  t.U16(2);
  t.U16(0);
  t.U16(2);
  const size_t listSubtable = t.U16(0), classSubtable = t.U16(0);
  // Pairs after glyph 1: glyph 2 by -50, glyph 3 by 0, glyph 6 by -20.
  t.Point(listSubtable, pairLookup);
  const size_t list = t.Here();
  t.U16(1);
  const size_t listCoverage = t.U16(0);
  t.U16(kXAdvance);
  t.U16(0);
  t.U16(1);
  const size_t pairSet = t.U16(0);
  t.Point(listCoverage, list);
  Coverage(t, {1});
  t.Point(pairSet, list);
  t.U16(3);
  for (auto [right, value] : {std::pair{2, -50}, {3, 0}, {6, -20}}) {
    t.U16(uint16_t(right));
    t.U16(uint16_t(int16_t(value)));
  }
  // Classes: left glyphs 1 and 4 in class 1; right glyphs 2 and 3 in class 1, 5 in class 2.
  t.Point(classSubtable, pairLookup);
  const size_t classes = t.Here();
  t.U16(2);
  const size_t classCoverage = t.U16(0);
  t.U16(kXAdvance);
  t.U16(0);
  const size_t classDef1 = t.U16(0), classDef2 = t.U16(0);
  t.U16(2);
  t.U16(3);
  for (int value : {0, 0, 0, 0, -30, 40}) t.U16(uint16_t(int16_t(value)));
  t.Point(classCoverage, classes);
  Coverage(t, {1, 4});
  t.Point(classDef1, classes);
  t.U16(1);  // format 1: glyphs 1 to 4
  t.U16(1);
  t.U16(4);
  for (uint16_t value : {1, 0, 0, 1}) t.U16(value);
  t.Point(classDef2, classes);
  t.U16(2);  // format 2: ranges
  t.U16(2);
  for (uint16_t value : {2, 3, 1, 5, 5, 2}) t.U16(value);

  // An extension lookup: glyph 4 then glyph 5 by -10 more.
  t.Point(lookup1, lookups);
  const size_t extensionLookup = t.Here();
  t.U16(9);
  t.U16(0);
  t.U16(1);
  const size_t extensionOffset = t.U16(0);
  t.Point(extensionOffset, extensionLookup);
  const size_t extension = t.Here();
  t.U16(1);
  t.U16(2);
  t.U32(8);
  (void)extension;
  const size_t inner = t.Here();
  t.U16(1);
  const size_t innerCoverage = t.U16(0);
  t.U16(kXAdvance);
  t.U16(0);
  t.U16(1);
  const size_t innerSet = t.U16(0);
  t.Point(innerCoverage, inner);
  Coverage(t, {4});
  t.Point(innerSet, inner);
  t.U16(1);
  t.U16(5);
  t.U16(uint16_t(int16_t(-10)));
  return t.bytes;
}

// A legacy kern table of one horizontal pair list.
std::vector<uint8_t> Kern() {
  Table t;
  t.U16(0);
  t.U16(1);
  t.U16(0);
  t.U16(14 + 3 * 6);
  t.U16(0x0001);
  t.U16(3);
  t.U16(12);
  t.U16(1);
  t.U16(6);
  for (auto [left, right, value] : {std::tuple{1, 2, -7}, {2, 1, 5}, {2, 9, -3}}) {
    t.U16(uint16_t(left));
    t.U16(uint16_t(right));
    t.U16(uint16_t(int16_t(value)));
  }
  return t.bytes;
}

std::string Text(const Result<std::vector<GlyphKerning>>& pairs) {
  if (!pairs) return "refused: " + pairs.error();
  std::string text;
  for (const GlyphKerning& pair : *pairs) {
    text += std::to_string(pair.left) + "," + std::to_string(pair.right) + ":" + std::to_string(pair.value) + " ";
  }
  return text;
}

TEST(KerningTables, PairsAsAShaperAppliesThem) {
  const std::vector<uint8_t> kern = Kern();
  const std::vector<uint16_t> all = {1, 2, 3, 4, 5, 6};
  const struct {
    const char* name;
    std::vector<uint8_t> gpos;
    std::vector<uint8_t> kern;
    std::vector<uint16_t> glyphs;
    std::string pairs;
  } cases[] = {
      // 1,3 is settled by the pair list's 0: the classes' -30 does not reach it.
      {"GPOS under latn", Gpos("latn", "kern"), kern, all, "1,2:-50 1,5:40 1,6:-20 4,2:-30 4,3:-30 4,5:30 "},
      {"GPOS under DFLT", Gpos("DFLT", "kern"), {}, all, "1,2:-50 1,5:40 1,6:-20 4,2:-30 4,3:-30 4,5:30 "},
      {"only the glyphs asked about", Gpos("latn", "kern"), {}, {1, 3, 4}, "4,3:-30 "},
      {"a script a shaper does not pick for Latin: the legacy table", Gpos("cyrl", "kern"), kern, all,
       "1,2:-7 2,1:5 "},
      {"no kern feature: the legacy table", Gpos("latn", "liga"), kern, {1, 2, 9}, "1,2:-7 2,1:5 2,9:-3 "},
      {"no tables", {}, {}, all, ""},
      {"no glyphs", Gpos("latn", "kern"), kern, {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(ReadPairKerning(c.gpos, c.kern, c.glyphs)), c.pairs) << c.name;
  }
}

TEST(KerningTables, DamagedTablesAreRefusedNeverReadPast) {
  const std::vector<uint16_t> all = {1, 2, 3, 4, 5, 6};
  const std::vector<uint8_t> gpos = Gpos("latn", "kern");
  const std::vector<uint8_t> kern = Kern();
  // Every shorter copy: refused with where, or (cut before anything it reads) no pairs.
  for (size_t length = 1; length < gpos.size(); ++length) {
    const std::vector<uint8_t> cut(gpos.begin(), gpos.begin() + long(length));
    const Result<std::vector<GlyphKerning>> pairs = ReadPairKerning(cut, {}, all);
    ASSERT_FALSE(pairs) << length;
    EXPECT_EQ(pairs.error().rfind("the GPOS table is damaged: it ends at byte " + std::to_string(length), 0), 0u)
        << pairs.error();
  }
  for (size_t length = 1; length < kern.size(); ++length) {
    const std::vector<uint8_t> cut(kern.begin(), kern.begin() + long(length));
    EXPECT_FALSE(ReadPairKerning({}, cut, all)) << length;
  }
  std::vector<uint8_t> version2 = gpos;
  version2[1] = 2;
  EXPECT_FALSE(ReadPairKerning(version2, {}, all));
}

TEST(KerningTables, PixelsAtASizeRoundToTheNearest) {
  const struct {
    int32_t units;
    int size, unitsPerEm, pixels;
  } cases[] = {{-131, 20, 2048, -1}, {-348, 20, 2048, -3}, {-154, 20, 2048, -2}, {-51, 20, 2048, 0},
               {-52, 20, 2048, -1}, {1024, 1, 2048, 1}, {-1024, 1, 2048, -1}, {100, 16, 1000, 2}, {5, 16, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(KerningPixels(c.units, c.size, c.unitsPerEm), c.pixels) << c.units;
}

}  // namespace
}  // namespace cutimage
