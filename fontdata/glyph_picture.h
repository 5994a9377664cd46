// The glyphs of font data files as one picture: a grid of cells, a glyph a cell,
// each pixel a square of scale x scale in the colour of its code's palette entry,
// a line of one pixel between the cells. Made row by row, so that a picture of
// any number of glyphs never has to be held whole.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "image/palette.h"

namespace cutimage {

using PictureColour = std::array<uint8_t, 3>;  // red, green, blue

inline constexpr int kDefaultPictureColumns = 16;
inline constexpr int kDefaultPictureScale = 4;
// The lines between the cells, and the cells or parts of cells no glyph covers.
inline constexpr PictureColour kPictureGridColour = {0x80, 0x80, 0x80};
// One glyph's pixel codes, width x height, row by row from the top left.
struct GlyphCodesView {
  uint32_t width = 0;
  uint32_t height = 0;
  std::span<const uint8_t> codes;
};

class GlyphPicture {
 public:
  // Glyphs of any sizes, columns glyphs a row; each cell is as large as the largest
  // glyph, which sit in its top left corner. columns and scale are at least 1.
  GlyphPicture(std::vector<GlyphCodesView> glyphs, uint32_t columns, uint32_t scale, const Palette16& palette);

  // Pixels across and down; 0 x 0 without glyphs.
  uint64_t Width() const { return width_; }
  uint64_t Height() const { return height_; }

  // The colours the picture uses, numbered from 0: the palette entries of the codes
  // that occur, in entry order, then the grid.
  const std::vector<PictureColour>& Colours() const { return colours_; }

  // Row y (0 = top) as Width() colour numbers, a byte each.
  void NumberRow(uint32_t y, uint8_t* numbers) const;

  // Row y as Width() x 3 bytes of red, green and blue.
  void Row(uint32_t y, uint8_t* rgb) const;

 private:
  std::vector<GlyphCodesView> glyphs_;
  uint32_t columns_ = 1;
  uint32_t scale_ = 1;
  uint32_t cellWidth_ = 0;   // pixels of the largest glyph, scaled
  uint32_t cellHeight_ = 0;
  uint64_t width_ = 0;
  uint64_t height_ = 0;
  std::vector<PictureColour> colours_;
  std::array<uint8_t, kPaletteEntries> codeNumber_{};  // the colour number of each code
  uint8_t gridNumber_ = 0;
};

}  // namespace cutimage
