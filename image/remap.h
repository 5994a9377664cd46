// Palette remapping: a picture's colours mapped onto the configured palette.
#pragma once

#include <array>
#include <cstdint>

#include "image/bmp16.h"
#include "image/palette.h"

namespace cutimage {

// Byte j is the configured entry that replaces source entry j; 0xFF: not mapped.
using ColorMap = std::array<uint8_t, kPaletteEntries>;
inline constexpr uint8_t kUnmapped = 0xFF;

// The remapping modes of key Flag in section PALETTE.
inline constexpr int32_t kFlagKeepIndices = 0;        // only the colour table is replaced
inline constexpr int32_t kFlagOneToOne = 1;           // a configured entry once taken is not offered again
inline constexpr int32_t kFlagEntryZeroReserved = 2;  // entry 0 only for its exact colour

// The colour map of modes 1 and 2; any other flag leaves every entry unmapped.
ColorMap BuildColorMap(int32_t flag, const Palette16& source, const Palette16& configured);

// Gives the picture the configured palette. With flag 0 the pixels keep their
// numbers; otherwise each pixel, the bytes that complete each row included, is
// sent through BuildColorMap(flag, ...), an unmapped entry becoming pixel 15.
void RemapPixels(Bmp16Image& image, const Palette16& configured, int32_t flag);

}  // namespace cutimage
