#include "fontdata/glyph_picture.h"

#include <algorithm>
#include <cstring>

namespace cutimage {
namespace {

constexpr uint32_t kGridLine = 1;  // pixels between two cells

uint8_t* Put(uint8_t* out, const std::array<uint8_t, 3>& colour, uint64_t count) {
  for (; count > 0; --count, out += 3) std::memcpy(out, colour.data(), 3);
  return out;
}

}  // namespace

GlyphPicture::GlyphPicture(std::vector<GlyphCodesView> glyphs, uint32_t columns, uint32_t scale,
                           const Palette16& palette)
    : glyphs_(std::move(glyphs)), scale_(std::max(scale, 1u)) {
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    colours_[entry] = {palette.Red(entry), palette.Green(entry), palette.Blue(entry)};
  }
  if (glyphs_.empty()) return;
  uint32_t largestWidth = 0;
  uint32_t largestHeight = 0;
  for (const GlyphCodesView& glyph : glyphs_) {
    largestWidth = std::max(largestWidth, glyph.width);
    largestHeight = std::max(largestHeight, glyph.height);
  }
  // Fewer glyphs than columns: no empty columns.
  columns_ = uint32_t(std::clamp<uint64_t>(glyphs_.size(), 1, std::max(columns, 1u)));
  const uint64_t rows = (glyphs_.size() + columns_ - 1) / columns_;
  cellWidth_ = largestWidth * scale_;
  cellHeight_ = largestHeight * scale_;
  width_ = uint64_t{columns_} * cellWidth_ + (columns_ - 1) * kGridLine;
  height_ = rows * cellHeight_ + (rows - 1) * kGridLine;
}

void GlyphPicture::Row(uint32_t y, uint8_t* rgb) const {
  const uint32_t cellRow = y / (cellHeight_ + kGridLine);
  const uint32_t inCell = y % (cellHeight_ + kGridLine);
  if (inCell >= cellHeight_) {  // the line below a row of cells
    Put(rgb, kPictureGridColour, width_);
    return;
  }
  const uint32_t glyphLine = inCell / scale_;
  uint8_t* out = rgb;
  for (uint32_t column = 0; column < columns_; ++column) {
    if (column > 0) out = Put(out, kPictureGridColour, kGridLine);
    const uint64_t index = uint64_t{cellRow} * columns_ + column;
    uint32_t drawn = 0;  // pixels of the cell drawn from the glyph
    if (index < glyphs_.size() && glyphLine < glyphs_[index].height) {
      const GlyphCodesView& glyph = glyphs_[index];
      const uint8_t* codes = glyph.codes.data() + size_t(glyphLine) * glyph.width;
      for (uint32_t x = 0; x < glyph.width; ++x) out = Put(out, colours_[codes[x] & 0x0F], scale_);
      drawn = glyph.width * scale_;
    }
    out = Put(out, kPictureGridColour, cellWidth_ - drawn);
  }
}

}  // namespace cutimage
