// PNG files through libpng: 8-bit palette pictures written a row at a time, so
// that a picture never has to be held whole, and pictures of red, green, blue and
// alpha. The file appears under its name only
// when complete (written beside it and renamed into place).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "image/rgba_picture.h"

namespace cutimage {

// The largest width or height a PNG file can state.
inline constexpr uint64_t kMaxPngSide = 0x7FFFFFFF;
inline constexpr size_t kMaxPngPaletteEntries = 256;

using RgbColour = std::array<uint8_t, 3>;  // red, green, blue

// Fills row y (0 = top) with width palette indices, a byte each.
using PngRowSource = std::function<void(uint32_t y, uint8_t* indices)>;

// Writes a width x height picture of palette indices to path, colours holding 1 to
// 256 entries. False, with the reason in error ("OUT.png: ..."), when the picture
// cannot be written as PNG or the file cannot be written.
bool WritePalettePng(const std::string& path, uint64_t width, uint64_t height, std::span<const RgbColour> colours,
                     const PngRowSource& rows, std::string& error);

// Writes the picture, its alpha kept, to path; the failure as WritePalettePng's.
bool WriteRgbaPng(const std::string& path, const RgbaPicture& picture, std::string& error);

}  // namespace cutimage
