// The index of a compressed font data file (decoder/cutfont.h): its entries for the
// format's worked example, every glyph drawn through it as without it for files
// of every depth and step, and damaged files and wrong indexes refused.
#include "decoder/cutfont.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/font_bytes.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::FontFileBytes;
using testing::NibbleRuns;

struct Pixels {
  Bytes codes;
  static void Pixel(void* context, uint32_t, uint32_t, uint32_t, uint8_t code) {
    static_cast<Pixels*>(context)->codes.push_back(code);
  }
};

std::vector<uint32_t> Index(const Bytes& file, unsigned stepBits, int* code = nullptr) {
  cutfont_info info{};
  cutfont_read_info(file.data(), file.size(), &info);
  std::vector<uint32_t> entries(CUTFONT_INDEX_ENTRIES(info.glyph_count, stepBits), 0xDEADBEEF);
  const int result = cutfont_index_build(file.data(), file.size(), stepBits, entries.data(), entries.size());
  if (code != nullptr) *code = result;
  return entries;
}

TEST(CutfontIndex, EntriesOfTheFormatsExample) {
  // Forty 3s as F3 F3 A3: two 4 x 5 glyphs of 20 nibbles; glyph 1 starts 5 nibbles
  // into the run at offset 17.
  const Bytes forty = FontFileBytes(2, 4, 5, 4, true, {0xF3, 0xF3, 0xA3});
  int code = 1;
  EXPECT_EQ(Index(forty, 0, &code), (std::vector<uint32_t>{16 << 4 | 0, 17 << 4 | 5}));
  EXPECT_EQ(code, CUTFONT_OK);
  EXPECT_EQ(Index(forty, 1, &code), (std::vector<uint32_t>{16 << 4 | 0}));
  EXPECT_EQ(code, CUTFONT_OK);
  EXPECT_EQ(CUTFONT_INDEX_ENTRIES(256, 4), 16u);
  EXPECT_EQ(CUTFONT_INDEX_ENTRIES(257, 4), 17u);
  EXPECT_EQ(CUTFONT_INDEX_ENTRIES(0, 0), 0u);
}

TEST(CutfontIndex, EveryGlyphDrawsAsWithoutTheIndex) {
  struct Case {
    int bits;
    uint8_t width, height;
    uint16_t count;
  } cases[] = {
      {4, 3, 2, 300}, {2, 16, 16, 100}, {1, 9, 4, 600}, {4, 1, 1, 1000},  // a glyph of one nibble: many a run
  };
  std::mt19937 random(3);
  for (const Case& c : cases) {
    // Bytes in stretches, so that runs are long and cross glyph borders.
    const size_t glyphBytes = size_t((c.width * c.bits + 7) / 8) * c.height;
    Bytes plain(glyphBytes * c.count);
    uint8_t value = 0;
    for (uint8_t& byte : plain) {
      if (random() % 5 == 0) value = uint8_t(random() % 3 == 0 ? random() : 0);
      byte = value;
    }
    const Bytes file = FontFileBytes(c.count, c.width, c.height, c.bits, true, NibbleRuns(plain));
    for (unsigned stepBits : {0u, 4u, 8u}) {
      SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                   ", an entry every " + std::to_string(1u << stepBits) + " glyphs");
      int code = 1;
      const std::vector<uint32_t> index = Index(file, stepBits, &code);
      ASSERT_EQ(code, CUTFONT_OK) << cutfont_error_text(code);
      for (uint32_t glyph = 0; glyph < c.count; ++glyph) {
        Pixels direct, indexed;
        ASSERT_EQ(cutfont_draw(file.data(), file.size(), glyph, &Pixels::Pixel, &direct), CUTFONT_OK);
        ASSERT_EQ(cutfont_draw_indexed(file.data(), file.size(), index.data(), index.size(), stepBits, glyph,
                                       &Pixels::Pixel, &indexed),
                  CUTFONT_OK)
            << "glyph " << glyph;
        ASSERT_EQ(indexed.codes, direct.codes) << "glyph " << glyph;
      }
    }
  }
}

TEST(CutfontIndex, DamagedFilesAndWrongIndexesAreRefused) {
  // Three 3 x 2 glyphs at 4 bits, 8 nibbles each: 1 2 3 3 4 5 5 5 | eight 0s | A B C C D E E E.
  const Bytes runs = {0x11, 0x12, 0x23, 0x14, 0x35, 0x80, 0x1A, 0x1B, 0x2C, 0x1D, 0x3E};
  const Bytes sound = FontFileBytes(3, 3, 2, 4, true, runs);
  auto with = [&](size_t at, uint8_t value) {
    Bytes changed = runs;
    changed[at] = value;
    return FontFileBytes(3, 3, 2, 4, true, changed);
  };
  Bytes longer = runs;
  longer.push_back(0x11);
  const struct {
    const char* name;
    Bytes file;
    int code;
  } damaged[] = {
      {"a run count of 0", with(5, 0x00), CUTFONT_E_ZERO_RUN},
      {"the runs end inside the last glyph", with(10, 0x2E), CUTFONT_E_RUNS_SHORT},
      {"the last run one nibble long", with(10, 0x4E), CUTFONT_E_RUNS_LONG},
      {"a run after the last glyph", FontFileBytes(3, 3, 2, 4, true, longer), CUTFONT_E_RUNS_LONG},
      {"not a font data file", Bytes(sound.begin(), sound.begin() + 10), CUTFONT_E_SHORT_HEADER},
  };
  for (const auto& c : damaged) {
    int code = 0;
    Index(c.file, 0, &code);
    EXPECT_EQ(code, c.code) << c.name;
  }

  uint32_t entries[3] = {};
  EXPECT_EQ(cutfont_index_build(sound.data(), sound.size(), 0, entries, 2), CUTFONT_E_BUFFER);
  EXPECT_EQ(cutfont_index_build(sound.data(), sound.size(), 9, entries, 3), CUTFONT_E_ARGUMENT);
  ASSERT_EQ(cutfont_index_build(sound.data(), sound.size(), 0, entries, 3), CUTFONT_OK);
  EXPECT_EQ(entries[2], uint32_t(22 << 4 | 0));  // glyph 2 starts at the run 1A

  Pixels pixels;
  EXPECT_EQ(cutfont_draw_indexed(sound.data(), sound.size(), entries, 3, 0, 3, &Pixels::Pixel, &pixels),
            CUTFONT_E_GLYPH_RANGE);
  EXPECT_EQ(cutfont_draw_indexed(sound.data(), sound.size(), entries, 2, 0, 2, &Pixels::Pixel, &pixels),
            CUTFONT_E_ARGUMENT)
      << "an index too short";
  EXPECT_EQ(cutfont_draw_indexed(sound.data(), sound.size(), nullptr, 0, 0, 0, &Pixels::Pixel, &pixels),
            CUTFONT_E_ARGUMENT);
  for (uint32_t wrong : {uint32_t(15 << 4), uint32_t(27 << 4), uint32_t(21 << 4 | 8), uint32_t(0xFFFFFFFF)}) {
    const uint32_t bad[3] = {entries[0], entries[1], wrong};  // before the payload, past it, past its run
    EXPECT_EQ(cutfont_draw_indexed(sound.data(), sound.size(), bad, 3, 0, 2, &Pixels::Pixel, &pixels),
              CUTFONT_E_ARGUMENT)
        << std::hex << wrong;
  }
  EXPECT_TRUE(pixels.codes.empty());

  // A plain file needs no index.
  const Bytes plain = FontFileBytes(3, 3, 2, 4, false, {0x12, 0x33, 0x45, 0x55, 0, 0, 0, 0, 0xAB, 0xCC, 0xDE, 0xEE});
  EXPECT_EQ(cutfont_index_build(plain.data(), plain.size(), 0, entries, 3), CUTFONT_OK);
  EXPECT_EQ(cutfont_draw_indexed(plain.data(), plain.size(), nullptr, 0, 0, 2, &Pixels::Pixel, &pixels), CUTFONT_OK);
  EXPECT_EQ(pixels.codes, (Bytes{10, 11, 12, 13, 14, 14}));
}

}  // namespace
}  // namespace cutimage
