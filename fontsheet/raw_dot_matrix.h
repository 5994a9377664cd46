// Raw dot-matrix files: a header-less array of glyphs of one size at 1 bit, in the
// order of an encoding's codes (GB 2312's 16 x 16 and 24 x 24 files, 32 or 72
// bytes a glyph). Read into a BDF font, which the sheet then opens as any other.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fontsheet/legacy_encoding.h"
#include "platform/result.h"

namespace cutimage {

// How a glyph's pixels lie in its bytes.
enum class RawBitOrder {
  RowMsb,     // row by row from the top, each padded to whole bytes, the leftmost pixel in the top bit
  RowLsb,     // the same, the leftmost pixel in the lowest bit
  ColumnMsb,  // column by column from the left, each padded to whole bytes, the top pixel in the top bit
};

struct RawGlyphLayout {
  int width = 0;   // 1 to 255 pixels
  int height = 0;  // 1 to 255 pixels
  RawBitOrder order = RawBitOrder::RowMsb;
};

// "row-msb", "row-lsb" or "column-msb".
Result<RawBitOrder> ParseRawBitOrder(std::string_view name);

// Bytes of one glyph.
size_t RawGlyphBytes(const RawGlyphLayout& layout);

// The glyphs of a raw file as the text of a BDF font of the encoding: glyph n at
// the encoding's nth code, advancing by its width, its baseline an eighth of its
// height above its bottom (2 rows of 16). Glyphs without ink at codes without a
// character are left out. Refuses an empty file, a size that is not a whole
// number of glyphs, and more glyphs than the encoding has codes.
Result<std::vector<uint8_t>> RawDotMatrixAsBdf(std::span<const uint8_t> raw, const RawGlyphLayout& layout,
                                               const LegacyEncoding& encoding);

}  // namespace cutimage
