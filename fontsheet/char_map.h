// The character map of a glyph sheet: which glyph number shows which character,
// how far the pen moves after it and where its ink lies in its cell.
//
// Two forms: a text of one line a glyph, in sheet order (here); and a C source with
// its header for the device (char_map_source.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fontdata/char_map_text.h"
#include "fontsheet/glyph_renderer.h"
#include "fontsheet/sheet_layout.h"

namespace cutimage {

struct MappedChar {
  char32_t codePoint = 0;
  int32_t glyph = 0;  // the cell's number, rows of cells from the top, each row from the left
  int advance = 0;    // whole pixels the pen moves after the glyph
  InkBox ink;         // the ink in the glyph's cell
};

// The characters of the cells that hold a glyph: cell i shows chars[i], whose glyph
// has advances[i] and inkBoxes[i], unless no font had it (glyphIndices[i] == 0).
std::vector<MappedChar> MappedChars(std::span<const char32_t> chars, std::span<const uint32_t> glyphIndices,
                                    std::span<const int> advances, std::span<const InkBox> inkBoxes);

// A pair of glyphs the pen moves pixels more between (fewer when negative).
struct MappedKerning {
  char32_t left = 0, right = 0;
  int32_t leftGlyph = 0, rightGlyph = 0;  // cells
  int pixels = 0;                          // -128 to 127, never 0
};

// The kerned pairs of a sheet's characters, by left then right glyph; pixels held
// to what the device keeps (-128 to 127).
std::vector<MappedKerning> MappedKernings(std::span<const char32_t> chars, std::span<const CharKerning> kerning);

// The sheet's note as the first line ("# cutimage sheet: cell 16x16, 16 a row, 1
// bit", which tells an editor the grid that cuts the sheet), then one line a glyph
// in sheet order, "NUMBER U+XXXX ADVANCE X Y W H" ("12 U+4E00 16 0 1 15 14"), LF
// line ends; then a line a kerned pair, "K U+0041 U+0056 -2".
std::string CharMapText(const CharMapSheetNote& sheet, std::span<const MappedChar> glyphs,
                        std::span<const MappedKerning> kerning = {});

struct CharMapNames {
  std::string sheetFileName;   // "cjk.bmp": named in the comments
  std::string headerFileName;  // "cjk_map.h": included by the source
  std::string prefix;          // "cjk_map": starts every name in C
};

// The names of a sheet's C map: its stem made a C identifier, then "_map".
CharMapNames CharMapNamesFor(std::string_view sheetFileName);

}  // namespace cutimage
