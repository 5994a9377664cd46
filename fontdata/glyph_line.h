// The rules every glyph line of a font data file follows, whoever builds it:
// the pixel code of a palette index at each depth, and the line-end fill.
#pragma once

#include <cstdint>

namespace cutimage {

// The code a 4-bit palette index packs as: the index itself at 4 bits; at 2 bits
// the index when it is 1, 2 or 3 and 0 otherwise; at 1 bit 1 for index 1, else 0.
constexpr uint8_t PixelCode(uint8_t index, int bitsPerPixel) {
  index &= 0x0F;
  if (bitsPerPixel == 4) return index;
  if (bitsPerPixel == 2) return index <= 3 ? index : 0;
  return index == 1 ? 1 : 0;
}

// Completes the last byte of a line. partial holds usedSlots pixel codes from the
// most significant end (slots of bitsPerPixel bits, 8 / bitsPerPixel a byte);
// free slots up to the middle repeat lastCode and the low nibble then copies the
// high nibble; free slots past the middle repeat lastCode.
constexpr uint8_t FillLineEnd(uint8_t partial, int usedSlots, int bitsPerPixel, uint8_t lastCode) {
  const int slots = 8 / bitsPerPixel;
  unsigned byte = partial;
  for (int slot = usedSlots; slot < slots; ++slot) {
    if (slot == slots / 2) return static_cast<uint8_t>((byte & 0xF0) | (byte >> 4));
    byte |= unsigned{lastCode} << (8 - bitsPerPixel * (slot + 1));
  }
  return static_cast<uint8_t>(byte);
}

}  // namespace cutimage
