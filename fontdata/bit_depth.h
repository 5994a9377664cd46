// Bit-depth reduction: a plain 4-bit font data file rewritten in place at 2 or 1
// bits per pixel, keeping its glyphs, their order and their lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/window.h"

namespace cutimage {

// Rewrites the plain 4-bit font data file at binPath at 2 or 1 bits per pixel
// (bits 1 selects 1 bit, any other value 2 bits). Shows a message and returns false,
// the file untouched, when it cannot be read, is truncated, or cannot be replaced.
bool ReduceBitDepth(Window& window, int bits, const std::string& binPath);

// One line of width pixels: (width + 1) / 2 bytes at 4 bits read from in,
// LineLength(width, bits) bytes written to out (bits is 2 or 1).
void ReduceGlyphLine(const uint8_t* in, uint32_t width, int bits, uint8_t* out);

// The reduced file for a plain 4-bit file's bytes (bits 1 selects 1 bit, any other
// value 2 bits). The glyph count and size come from the file's own header; bytes
// after the announced payload are dropped. Nothing, with error set, when the file
// is shorter than its header or than the payload its header announces.
std::optional<std::vector<uint8_t>> ReduceFontBytes(std::span<const uint8_t> file, int bits, std::string& error);

}  // namespace cutimage
