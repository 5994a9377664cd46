// Bit-depth reduction: a plain 4-bit font data file rewritten at 2 or 1 bits per
// pixel, keeping its glyphs, their order and their lines.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/result.h"

namespace cutimage {

// One line of width pixels: (width + 1) / 2 bytes at 4 bits read from in,
// LineLength(width, bits) bytes written to out (bits is 2 or 1).
void ReduceGlyphLine(const uint8_t* in, uint32_t width, int bits, uint8_t* out);

// The reduced file for a plain 4-bit file's bytes (bits 1 selects 1 bit, any other
// value 2 bits). The glyph count and size come from the file's own header; bytes
// after the announced payload are dropped. Refuses a file that
// is shorter than its header or than the payload its header announces.
Result<std::vector<uint8_t>> ReduceFontBytes(std::span<const uint8_t> file, int bits);

}  // namespace cutimage
