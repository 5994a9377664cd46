// A font's pair kerning, read from its OpenType tables as a text shaper applies it
// to Latin text: the lookups of the GPOS "kern" feature (pair adjustments, also
// behind extension lookups) under the script "latn" or else "DFLT", or, when GPOS
// has no such feature, the legacy "kern" table.
//
// Plain bytes in, pairs out: the tables are handed over by FreeType
// (FontFace::SfntTable), and only the glyphs asked about are examined, so that a
// sheet of twenty thousand ideographs with a Latin fallback costs the Latin pairs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/result.h"

namespace cutimage {

struct GlyphKerning {
  uint16_t left = 0;   // the font's glyph numbers
  uint16_t right = 0;
  int32_t value = 0;   // font units added to the left glyph's advance when right follows it; never 0
};

// The pairs among glyphs (sorted, each once) that the font kerns, sorted by left
// then right glyph. gpos and kern are the tables' bytes, empty when the font has
// none. A table that does not read as it says is refused with a text that says
// where ("the GPOS table is damaged: ..."); no table gives no pairs.
Result<std::vector<GlyphKerning>> ReadPairKerning(std::span<const uint8_t> gpos, std::span<const uint8_t> kern,
                                                  std::span<const uint16_t> glyphs);

// Font units at a pixel size, to the nearest whole pixel (halves away from zero).
int KerningPixels(int32_t value, int pixelSize, int unitsPerEm);

}  // namespace cutimage
