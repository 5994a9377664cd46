// The character map as compact tables for a device's flash: what the C source of
// the map (char_map_source.h) holds.
//
// - Code points: runs of consecutive code points shown by consecutive glyphs as
//   range records (first code point, length, first glyph), the other characters in
//   a table of singles, both sorted by code point, so that a lookup is two binary
//   searches.
// - Advances, by glyph number: one value for each run of equal advances, or, when
//   that takes fewer bytes, one value a glyph packed in as few bits as they need.
// - Ink boxes, by glyph number: records of four fields packed in as few bits as they
//   need, one a glyph or, when that takes fewer bytes, one for each distinct box
//   and a packed record number a glyph.
// A glyph number the map does not hold (a character no font had) has advance 0 and
// an empty box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fontsheet/char_map.h"

namespace cutimage {

struct CodePointRange {
  char32_t first = 0;
  uint32_t length = 0;
  uint32_t glyph = 0;  // of the first code point

  bool operator==(const CodePointRange&) const = default;
};

struct SingleChar {
  char32_t codePoint = 0;
  uint32_t glyph = 0;

  bool operator==(const SingleChar&) const = default;
};

// Records of fieldCount unsigned fields, each stored less its minimum in as many
// bits as its largest value then needs, the records one after the other, most
// significant bit first.
struct PackedRecords {
  int fieldCount = 0;
  size_t count = 0;
  std::vector<int> minimums;  // one a field
  std::vector<int> widths;    // one a field, in bits
  std::vector<uint8_t> bytes;

  int RecordBits() const;
  int Field(size_t record, int field) const;  // reads a value back
};

// values: count records of fieldCount values each, none negative.
PackedRecords PackRecords(std::span<const int> values, int fieldCount);

struct CompactCharMap {
  std::vector<CodePointRange> ranges;
  std::vector<SingleChar> singles;
  uint32_t glyphEnd = 0;  // one past the highest glyph number in the map; 0 when it is empty

  // Advances of glyphs 0 to glyphEnd - 1: runs (a run lasts until the next starts),
  // or, when advanceRuns is false, one a glyph in advancesPerGlyph.
  bool advanceRuns = true;
  std::vector<uint32_t> advanceRunStarts;  // glyph numbers, ascending, the first 0
  std::vector<int> advanceRunValues;
  PackedRecords advancesPerGlyph;  // one field

  // Ink boxes (x, y, width, height) of glyphs 0 to glyphEnd - 1: boxes holds one a
  // glyph, or, when boxIndexed is true, the distinct ones, and boxIndices (one field)
  // a glyph's record number in boxes.
  PackedRecords boxes;
  bool boxIndexed = false;
  PackedRecords boxIndices;
};

CompactCharMap CompactCharMapOf(std::span<const MappedChar> glyphs);

// The smallest unsigned C type that holds value: 1, 2 or 4 bytes.
int UnsignedBytesFor(uint32_t value);

}  // namespace cutimage
