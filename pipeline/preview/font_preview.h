// The glyphs of a font as the Font tab shows them before a sheet is written:
// rendered by the sheet command's own renderer, drawn as the Glyphs tab draws
// glyphs, with the characters the fonts lack named below them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pipeline/preview/glyphs_view.h"
#include "pipeline/picture_palette.h"
#include "pipeline/sheet_command.h"

namespace cutimage {

class FontPreview final : public GlyphsView {
 public:
  // A cell a character, in sheet order, in the palette's colours (greys without one).
  FontPreview(const SheetRender& render, int bits, const PicturePalette& palette);
  FontPreview(const FontPreview&) = delete;  // the picture points into the codes
  FontPreview& operator=(const FontPreview&) = delete;

  // "95 glyphs of 10 x 19 pixels at 1 bit", the characters no font has, and a line
  // when greys are drawn for want of a palette.
  std::string Summary() const;

 private:
  std::vector<uint8_t> codes_;  // every cell's pixel codes, a byte each
  std::vector<char32_t> missing_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int bits_ = 1;
  std::string paletteNote_;
};

// The name of the font in the file at path and the sizes it can be drawn at:
// "DejaVu Sans Book: any size", "Fixed Regular: 13, 15 px"; or why it cannot be read.
std::string DescribeFontFile(const std::string& path);

}  // namespace cutimage
