#include "fontdata/glyph_picture.h"

#include <algorithm>
#include <cstring>

namespace cutimage {
namespace {

constexpr uint32_t kGridLine = 1;  // pixels between two cells

}  // namespace

GlyphPicture::GlyphPicture(std::vector<GlyphCodesView> glyphs, uint32_t columns, uint32_t scale,
                           const Palette16& palette)
    : glyphs_(std::move(glyphs)), scale_(std::max(scale, 1u)) {
  // Only the colours used are numbered, so that a picture of few colours (a 1-bit
  // file has two and the grid) is stored in few bits a pixel.
  std::array<bool, kPaletteEntries> used{};
  for (const GlyphCodesView& glyph : glyphs_) {
    for (uint8_t code : glyph.codes) used[code & 0x0F] = true;
  }
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    if (!used[entry]) continue;
    codeNumber_[entry] = uint8_t(colours_.size());
    colours_.push_back({palette.Red(entry), palette.Green(entry), palette.Blue(entry)});
  }
  gridNumber_ = uint8_t(colours_.size());
  colours_.push_back(kPictureGridColour);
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

void GlyphPicture::NumberRow(uint32_t y, uint8_t* numbers) const {
  const uint32_t cellRow = y / (cellHeight_ + kGridLine);
  const uint32_t inCell = y % (cellHeight_ + kGridLine);
  if (inCell >= cellHeight_) {  // the line below a row of cells
    std::memset(numbers, gridNumber_, width_);
    return;
  }
  const uint32_t glyphLine = inCell / scale_;
  uint8_t* out = numbers;
  for (uint32_t column = 0; column < columns_; ++column) {
    if (column > 0) *out++ = gridNumber_;
    const uint64_t index = uint64_t{cellRow} * columns_ + column;
    uint32_t drawn = 0;  // pixels of the cell drawn from the glyph
    if (index < glyphs_.size() && glyphLine < glyphs_[index].height) {
      const GlyphCodesView& glyph = glyphs_[index];
      const uint8_t* codes = glyph.codes.data() + size_t(glyphLine) * glyph.width;
      for (uint32_t x = 0; x < glyph.width; ++x) {
        const uint8_t number = codeNumber_[codes[x] & 0x0F];
        for (uint32_t copy = 0; copy < scale_; ++copy) *out++ = number;  // a call to memset costs more
      }
      drawn = glyph.width * scale_;
    }
    std::memset(out, gridNumber_, cellWidth_ - drawn);
    out += cellWidth_ - drawn;
  }
}

void GlyphPicture::Row(uint32_t y, uint8_t* rgb) const {
  std::vector<uint8_t> numbers(width_);
  NumberRow(y, numbers.data());
  for (uint8_t number : numbers) {
    std::memcpy(rgb, colours_[number].data(), 3);
    rgb += 3;
  }
}

}  // namespace cutimage
