// PNG files through libpng: 8-bit RGB pictures written a row at a time, so that a
// picture never has to be held whole. The file appears under its name only when
// complete (written beside it and renamed into place).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cutimage {

// The largest width or height a PNG file can state.
inline constexpr uint64_t kMaxPngSide = 0x7FFFFFFF;

// Fills row y (0 = top) with width x 3 bytes of red, green and blue.
using PngRowSource = std::function<void(uint32_t y, uint8_t* rgb)>;

// Writes a width x height RGB picture to path. False, with the reason in error
// ("OUT.png: ..."), when the size cannot be written or the file cannot be.
bool WriteRgbPng(const std::string& path, uint64_t width, uint64_t height, const PngRowSource& rows,
                 std::string& error);

}  // namespace cutimage
