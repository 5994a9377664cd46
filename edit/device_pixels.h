// The sheet as the device will get it: each pixel's index after the cut's
// remapping to the configured palette (key Flag of CutImage.ini), for the front
// ends' toggle between the sheet's own indices and the device's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "edit/sheet_edit.h"
#include "image/palette.h"
#include "image/remap.h"

namespace cutimage {

// The map the cut sends the sheet's indices through: with Flag 0 each index stays,
// otherwise BuildColorMap's (an entry it leaves unmapped becomes 15).
ColorMap CutColorMap(int32_t flag, const Palette16& sheetPalette, const Palette16& configured);

// The index a pixel of this index becomes.
inline uint8_t DeviceIndex(const ColorMap& map, uint8_t index) { return map[index] == kUnmapped ? 15 : map[index]; }

// The device's indices of a rectangle of the sheet (inside it), rows from the top,
// each row stride bytes after the one before.
void DevicePixels(const SheetEdit& sheet, const ColorMap& map, const PixelRect& rect, uint8_t* out, size_t stride);

}  // namespace cutimage
