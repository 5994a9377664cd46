// The font sheet writers: the cut target bitmap's glyphs become 4-bit font data
// files, one file or a numbered series of files of at most 256 glyphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "image/bmp16.h"
#include "pipeline/cut_state.h"

namespace cutimage {

// Write the cut target bitmap's glyphs as 4-bit font data files: one file
// BinBase + "000.bin", or a series of files of at most 256 glyphs. Return 1 on
// success (the split writer leaves the last file's number in FileCounter), 0 after
// showing a message; a file is never left half-written.
int WriteSingleFontFile(CutState& state);
int WriteSplitFontFiles(CutState& state);

// Takes each 4-bit font data file the writers build, with its number in the series
// (0 for the single file), and writes it or what it becomes; returns false after
// showing a message, which stops the writer.
using FontFileSink = std::function<bool(int fileNumber, std::vector<uint8_t>& file)>;

// The same writers on the cut target bitmap's picture held in memory (as the cut
// hands it on), each file handed to sink instead of being written.
int WriteSingleFontFile(CutState& state, const Bmp16Image& target, const FontFileSink& sink);
int WriteSplitFontFiles(CutState& state, const Bmp16Image& target, const FontFileSink& sink);

struct GlyphGrid {
  int32_t FontWidth = 0;
  int32_t FontHeight = 0;
  int32_t ColNum = 0;
  int32_t RowNum = 0;
};

// Whether the grid fits the font data files: a valid grid, at most 65,535 glyphs in
// a single file or 1,000 files in a series, and a payload the size field can hold.
// Shows a message and returns false when it does not.
bool CheckFontFileLayout(Window& window, const GlyphGrid& grid, bool split);

// One glyph line at 4 bits: the width pixels of row from nibble column firstColumn
// on, written as (width + 1) / 2 bytes to out, the last pixel of an odd width in
// both nibbles. row must hold (firstColumn + width + 1) / 2 bytes.
void CopyGlyphLine4(const uint8_t* row, uint32_t firstColumn, uint32_t width, uint8_t* out);

// A whole 4-bit font data file, header and payload, holding glyphs firstGlyph to
// firstGlyph + glyphCount - 1 of the sheet order. sheet holds the grid's pixel rows
// top-down, stride bytes each. Empty when the sheet or the range does not fit the grid.
std::vector<uint8_t> BuildFontFile(std::span<const uint8_t> sheet, size_t stride, const GlyphGrid& grid,
                                   uint32_t firstGlyph, uint32_t glyphCount);

}  // namespace cutimage
