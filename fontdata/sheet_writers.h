// The font sheet writers: the cut picture's glyphs become 4-bit font data files,
// one file or a numbered series of files of at most 256 glyphs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "image/bmp16.h"
#include "platform/result.h"

namespace cutimage {

struct GlyphGrid {
  int32_t FontWidth = 0;
  int32_t FontHeight = 0;
  int32_t ColNum = 0;
  int32_t RowNum = 0;
};

uint64_t GlyphTotal(const GlyphGrid& grid);

// The number of files BuildFontFiles makes of the grid.
uint64_t FontFileCount(const GlyphGrid& grid, bool split);

// At most 256,000 glyphs: what a series of 1,000 files of 256 glyphs holds.
Status CheckGlyphCount(const GlyphGrid& grid);

// Whether the grid's glyphs fit the font data files: the glyph count above, at most
// 65,535 glyphs in a single file, and a payload the 32-bit size field can hold.
Status CheckFontFileLayout(const GlyphGrid& grid, bool split);

// Takes each 4-bit font data file the writers build, with its number in the
// series (0 for the single file); false stops the writers.
using FontFileSink = std::function<bool(int fileNumber, std::vector<uint8_t>&& file)>;

// Lays the sheet's glyphs out in sheet order as one font data file, or with split
// as a series of files of at most 256 glyphs, handing each file to sink as it is
// built. The sheet is the cut picture: ColNum x FontWidth by RowNum x FontHeight
// pixels, and the grid passed CheckFontFileLayout. False when sink stopped it.
bool BuildFontFiles(const Bmp16Image& sheet, const GlyphGrid& grid, bool split, const FontFileSink& sink);

// One glyph line at 4 bits: the width pixels of row from nibble column firstColumn
// on, written as (width + 1) / 2 bytes to out, the last pixel of an odd width in
// both nibbles. row must hold (firstColumn + width + 1) / 2 bytes.
void CopyGlyphLine4(const uint8_t* row, uint32_t firstColumn, uint32_t width, uint8_t* out);

}  // namespace cutimage
