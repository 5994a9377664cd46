// The character map of a glyph sheet: which glyph number shows which character.
//
// Two forms: a text of one line a glyph, "glyph-number U+XXXX", in sheet order; and a
// C source with its header, the code points sorted with each one's glyph number,
// and a lookup by binary search for the device.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cutimage {

struct MappedChar {
  char32_t codePoint = 0;
  int32_t glyph = 0;  // the cell's number, rows of cells from the top, each row from the left
};

// The characters of the cells that hold a glyph: cell i shows chars[i] unless the
// font lacked it (glyphIndices[i] == 0).
std::vector<MappedChar> MappedChars(std::span<const char32_t> chars, std::span<const uint32_t> glyphIndices);

// One line a glyph in sheet order, "12 U+4E00", LF line ends.
std::string CharMapText(std::span<const MappedChar> glyphs);

struct CharMapNames {
  std::string sheetFileName;   // "cjk.bmp": named in the comments
  std::string headerFileName;  // "cjk_map.h": included by the source
  std::string prefix;          // "cjk_map": starts every name in C
};

// The names of a sheet's C map: its stem made a C identifier, then "_map".
CharMapNames CharMapNamesFor(std::string_view sheetFileName);

// The header: the counts and glyph size as macros, the tables and the lookup.
std::string CharMapHeader(const CharMapNames& names, std::span<const MappedChar> glyphs, int glyphWidth,
                          int glyphHeight);

// The source: the code points sorted and their glyph numbers, each table of the
// smallest unsigned type that holds it, and the lookup. C99, no warnings.
std::string CharMapSource(const CharMapNames& names, std::span<const MappedChar> glyphs);

}  // namespace cutimage
