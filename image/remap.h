#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "image/bmp16.h"
#include "pipeline/cut_state.h"

namespace cutimage {

// Maps the source's colours onto the configured palette by the mode in key Flag
// of CutImage.ini (read anew at every run) and writes the full-size target bitmap
// at TargetBmpPath. Shows its message and returns false when it fails; the target
// bitmap is then not touched.
bool RemapToConfiguredPalette(CutState& state);

// The same, handing the target bitmap's picture (headers, configured palette,
// remapped pixels) on to the next stage so that it need not be read back.
// Nothing when the stage failed.
std::optional<Bmp16Image> RemapSourceImage(CutState& state);

// Writes a target bitmap, its pixels straight from memory without being copied
// behind the headers first. Shows a message naming the file and returns false when
// it cannot be written; the old file then stays as it was.
bool WriteTargetBitmap(Window& window, const std::string& path, const BmpFileHeader& fileHeader,
                       const BmpInfoHeader& infoHeader, const Palette16& palette, std::span<const uint8_t> pixels);

// The colour map of modes 1 and 2; any other flag leaves every entry unmapped.
ColorMap BuildColorMap(int32_t flag, const Palette16& source, const Palette16& configured);

// Byte b of the table is b with both of its pixels sent through the map; an
// unmapped entry gives pixel 15.
using PixelByteTable = std::array<uint8_t, 256>;
PixelByteTable BuildPixelByteTable(const ColorMap& colorMap);

// Sends every pixel byte, the bytes that complete each row included, through the map.
void RemapPixelBytes(std::span<uint8_t> pixels, const ColorMap& colorMap);

}  // namespace cutimage
