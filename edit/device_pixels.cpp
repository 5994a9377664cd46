/*
 * Builds the index map the cut applies, and fills a caller's buffer with each pixel's mapped
 * index, one row every stride bytes.
 */
#include "edit/device_pixels.h"

namespace cutimage {

ColorMap CutColorMap(int32_t flag, const Palette16& sheetPalette, const Palette16& configured) {
  if (flag != kFlagKeepIndices) return BuildColorMap(flag, sheetPalette, configured);
  ColorMap same;
  // With kFlagKeepIndices the map is the identity.
  for (int entry = 0; entry < kPaletteEntries; ++entry) same[entry] = uint8_t(entry);
  return same;
}

void DevicePixels(const SheetEdit& sheet, const ColorMap& map, const PixelRect& rect, uint8_t* out, size_t stride) {
  for (int32_t y = 0; y < rect.height; ++y) {
    uint8_t* row = out + size_t(y) * stride;
    for (int32_t x = 0; x < rect.width; ++x) row[x] = DeviceIndex(map, sheet.At(rect.x + x, rect.y + y));
  }
}

}  // namespace cutimage
