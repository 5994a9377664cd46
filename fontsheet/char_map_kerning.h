// The kerned pairs of a character map as compact tables for a device's flash, and
// their lookup in C:
//
//   int8_t PREFIX_kern(uint32_t left_glyph, uint32_t right_glyph);   pixels, or 0
//
// Two forms, whichever takes fewer bytes for the pairs at hand:
// - a pair list: records (left glyph, right glyph, pixels) sorted by glyphs, each
//   field less its minimum in as few bits as it needs, found by a binary search;
// - classes: the left glyphs whose pairs are alike share a class, the right ones
//   too, each glyph's class packed, and a matrix of pixels for each left class and
//   right class (class 0, the glyphs without pairs, is left out of it).
// The lookup and its tables are a function and tables of their own, so that a
// firmware that never calls it links none of them (with --gc-sections).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "fontsheet/char_map.h"
#include "fontsheet/char_map_tables.h"

namespace cutimage {

struct CompactKerning {
  bool classes = false;
  PackedRecords pairs;  // left, right, pixels: the pair list

  uint32_t leftFirst = 0, rightFirst = 0;    // the glyphs of the class tables, from these on
  PackedRecords leftClasses, rightClasses;   // one field a glyph
  uint32_t leftClassCount = 0, rightClassCount = 0;  // class 0 included
  PackedRecords matrix;                      // pixels: (left class - 1) * (right class count - 1) + right class - 1

  size_t Bytes() const;
  // The pixels of a pair as the C lookup answers them.
  int Kerning(uint32_t left, uint32_t right) const;
};

CompactKerning CompactKerningOf(std::span<const MappedKerning> kerning);

// The tables and PREFIX_kern, which reads packed bits with PREFIX_bits (defined before it).
std::string KerningSource(const std::string& prefix, const CompactKerning& kerning);

}  // namespace cutimage
