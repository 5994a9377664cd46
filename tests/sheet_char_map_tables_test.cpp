// The compact tables of the character map: which characters become range records
// and which singles, which form the advances and ink boxes take, and packed records
// read back as they were written.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

#include "fontsheet/char_map_tables.h"

namespace cutimage {
namespace {

TEST(CompactCharMap, RunsOfConsecutiveCharactersAndGlyphsBecomeRangesTheRestSingles) {
  // In sheet order: A B C, a digit, E, then F whose glyph does not follow E's.
  const std::vector<MappedChar> glyphs = {{0x41, 0, 8, {}}, {0x42, 1, 8, {}}, {0x43, 2, 8, {}},
                                          {0x30, 3, 8, {}}, {0x45, 4, 8, {}}, {0x46, 6, 8, {}}};
  const CompactCharMap map = CompactCharMapOf(glyphs);
  EXPECT_EQ(map.ranges, (std::vector<CodePointRange>{{0x41, 3, 0}}));
  EXPECT_EQ(map.singles, (std::vector<SingleChar>{{0x30, 3}, {0x45, 4}, {0x46, 6}}));
  EXPECT_EQ(map.glyphEnd, 7u);
  // Glyph 5 is a character no font had: a run of advance 0 between two of 8, or
  // in 4 bits a glyph, which take fewer bytes here.
  EXPECT_EQ(map.advanceRunStarts, (std::vector<uint32_t>{0, 5, 6}));
  EXPECT_EQ(map.advanceRunValues, (std::vector<int>{8, 0, 8}));
  EXPECT_FALSE(map.advanceRuns);
  EXPECT_EQ(map.advancesPerGlyph.Field(5, 0), 0);
  EXPECT_EQ(map.advancesPerGlyph.Field(6, 0), 8);
}

TEST(CompactCharMap, AdvancesAndBoxesTakeTheSmallerForm) {
  struct Case {
    const char* what;
    std::vector<int> advances;  // of glyphs 0, 1, ...
    bool runs;
    bool boxIndexed;  // each distinct box once and a number a glyph, rather than a box a glyph
  } cases[] = {
      // One box for all: no bits at all.
      {"one advance", std::vector<int>(300, 16), true, false},
      {"two long runs", [] { std::vector<int> a(300, 8); a.resize(600, 16); return a; }(), true, true},
      {"widths of a proportional font", {5, 6, 7, 12, 9, 9, 13, 3, 6, 6, 8, 12, 5, 6, 5, 6, 10, 10}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<MappedChar> glyphs;
    for (size_t i = 0; i < c.advances.size(); ++i) {
      glyphs.push_back({static_cast<char32_t>(0x4E00 + i), static_cast<int32_t>(i), c.advances[i],
                        InkBox{0, 1, c.advances[i] - 1, 14}});
    }
    const CompactCharMap map = CompactCharMapOf(glyphs);
    EXPECT_EQ(map.advanceRuns, c.runs);
    for (size_t i = 0; i < c.advances.size(); ++i) {
      if (!c.runs) {
        ASSERT_EQ(map.advancesPerGlyph.Field(i, 0), c.advances[i]) << i;
      }
      const size_t record = map.boxIndexed ? static_cast<size_t>(map.boxIndices.Field(i, 0)) : i;
      ASSERT_EQ(map.boxes.Field(record, 2), c.advances[i] - 1) << i;
    }
    EXPECT_EQ(map.boxIndexed, c.boxIndexed);
  }
}

TEST(PackRecords, RecordsReadBackAndTakeTheBitsTheirFieldsNeed) {
  std::mt19937 random(24);
  for (int fieldCount : {1, 3, 4}) {
    std::vector<int> values;
    std::vector<int> lows = {5, 0, 200, 17}, spans = {1, 30, 55, 256};
    for (int record = 0; record < 101; ++record) {
      for (int field = 0; field < fieldCount; ++field) {
        values.push_back(lows[field] + static_cast<int>(random() % static_cast<unsigned>(spans[field])));
      }
    }
    const PackedRecords packed = PackRecords(values, fieldCount);
    ASSERT_EQ(packed.count, 101u);
    for (int field = 0; field < fieldCount; ++field) {
      EXPECT_LE(packed.widths[field], static_cast<int>(std::bit_width(static_cast<unsigned>(spans[field] - 1)))) << field;
    }
    EXPECT_EQ(packed.bytes.size(), (101u * packed.RecordBits() + 7) / 8);
    for (size_t record = 0; record < 101; ++record) {
      for (int field = 0; field < fieldCount; ++field) {
        ASSERT_EQ(packed.Field(record, field), values[record * fieldCount + field]) << record << " " << field;
      }
    }
  }
  // A field of one value takes no bits.
  const PackedRecords constant = PackRecords(std::vector<int>{16, 16, 16}, 1);
  EXPECT_EQ(constant.RecordBits(), 0);
  EXPECT_TRUE(constant.bytes.empty());
  EXPECT_EQ(constant.Field(2, 0), 16);
}

}  // namespace
}  // namespace cutimage
