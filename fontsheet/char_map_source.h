// The character map as C for the device: a header and a source of compact tables
// (char_map_tables.h) with three lookups, C99 without allocation:
//
//   int32_t PREFIX_find(uint32_t code_point);   glyph number, or -1
//   uint8_t PREFIX_advance(uint32_t glyph);     pixels, or 0
//   PREFIX_box PREFIX_ink(uint32_t glyph);      ink box, or all 0
//   int8_t PREFIX_kern(uint32_t left_glyph, uint32_t right_glyph);
//                                               pixels more between the two, or 0
#pragma once

#include <span>
#include <string>

#include "fontsheet/char_map.h"

namespace cutimage {

// The header: the counts and the glyph size as macros, the box type and the lookups.
std::string CharMapHeader(const CharMapNames& names, std::span<const MappedChar> glyphs, int glyphWidth,
                          int glyphHeight, int baseline);

// The source: the tables, each of the smallest unsigned type that holds it, and the
// lookups. No warnings under -std=c99 -Wall -Wextra -pedantic.
std::string CharMapSource(const CharMapNames& names, std::span<const MappedChar> glyphs,
                          std::span<const MappedKerning> kerning = {});

}  // namespace cutimage
