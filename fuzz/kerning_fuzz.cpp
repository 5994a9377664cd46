// The kerning reader on damaged OpenType: the input's first byte says whether the
// rest is a GPOS table, a legacy kern table, or a whole font opened with FreeType
// and asked for the pairs of its first glyphs. A table is refused with the text
// that says so or read; read or refused, never past its end, and in bounded time.
// The pairs read are sorted, each once, never 0, and only of the glyphs asked about.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "fontsheet/font_face.h"
#include "fontsheet/kerning.h"
#include "fuzz/fuzz_support.h"

using namespace cutimage;

namespace {

constexpr uint16_t kGlyphsAsked = 600;
constexpr int kPixelSize = 16;

void CheckPairs(const Result<std::vector<GlyphKerning>>& pairs, std::span<const uint16_t> glyphs) {
  if (!pairs) {
    FUZZ_CHECK(pairs.error().find(" table is damaged: ") != std::string::npos, "a refusal says which table: " + pairs.error());
    return;
  }
  for (size_t i = 0; i < pairs->size(); ++i) {
    const GlyphKerning& pair = (*pairs)[i];
    FUZZ_CHECK(pair.value != 0, "no pair of 0");
    FUZZ_CHECK(std::binary_search(glyphs.begin(), glyphs.end(), pair.left) &&
                   std::binary_search(glyphs.begin(), glyphs.end(), pair.right),
               "only glyphs asked about");
    if (i > 0) {
      const GlyphKerning& before = (*pairs)[i - 1];
      FUZZ_CHECK(before.left < pair.left || (before.left == pair.left && before.right < pair.right),
                 "sorted, each pair once");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0] % 3;
  // An exact copy, so that a read one byte past the end is caught.
  const std::vector<uint8_t> bytes(data + 1, data + size);
  // Every other glyph: the pairs of glyphs not asked about must be left out.
  std::vector<uint16_t> glyphs;
  for (uint16_t glyph = 0; glyph < kGlyphsAsked; glyph += (glyph % 7 == 3) ? 2 : 1) glyphs.push_back(glyph);
  if (mode == 0) CheckPairs(ReadPairKerning(bytes, {}, glyphs), glyphs);
  if (mode == 1) CheckPairs(ReadPairKerning({}, bytes, glyphs), glyphs);
  if (mode == 2) {
    Result<FontFace> font = FontFace::Open(bytes, kPixelSize);
    if (font) CheckPairs(font->PairKerning(glyphs), glyphs);
  }
  return 0;
}
