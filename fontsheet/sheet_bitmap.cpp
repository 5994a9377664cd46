/*
 * Fills the bitmap headers for a glyph sheet around pixels the caller has already laid out, and
 * probes which palette entries the cut's remapping turns into other entries.
 */
#include "fontsheet/sheet_bitmap.h"

#include <utility>

#include "image/remap.h"

namespace cutimage {
namespace {

constexpr uint16_t kPlanes = 1;
constexpr uint16_t kBitsPerPixel = 4;
constexpr int32_t kPixelsPerMetre = 2835;  // 72 dots an inch

}  // namespace

Bmp16Image SheetBitmap(const SheetLayout& layout, const Palette16& palette, std::vector<uint8_t>&& pixels) {
  Bmp16Image image;
  image.FileHeader.bfType = kBmpType;
  // Both size fields come from the pixel buffer as given; kStandardPixelOffset covers the headers
  // and colour table ahead of it.
  image.FileHeader.bfSize = static_cast<uint32_t>(kStandardPixelOffset + pixels.size());
  image.FileHeader.bfOffBits = kStandardPixelOffset;
  BmpInfoHeader& info = image.InfoHeader;
  info.biSize = kBmpInfoHeaderSize;
  info.biWidth = static_cast<int32_t>(layout.Width());
  info.biHeight = static_cast<int32_t>(layout.Height());  // positive: rows bottom-up
  info.biPlanes = kPlanes;
  info.biBitCount = kBitsPerPixel;
  info.biCompression = kCompressionNone;
  info.biSizeImage = static_cast<uint32_t>(pixels.size());
  info.biXPelsPerMeter = kPixelsPerMetre;
  info.biYPelsPerMeter = kPixelsPerMetre;
  info.biClrUsed = kPaletteEntries;
  image.Palette = palette;
  image.Pixels = std::move(pixels);
  return image;
}

std::vector<int> EntriesTheCutMoves(int32_t flag, const Palette16& palette, int lastEntry) {
  // One row of the sixteen entries in the configured palette, remapped as the cut
  // remaps the sheet.
  Bmp16Image probe;
  probe.InfoHeader.biWidth = kPaletteEntries;
  probe.InfoHeader.biHeight = 1;
  probe.Palette = palette;
  // Two entries a byte, the even one in the high nibble: 0 and 1 make 0x01, 14 and 15 make 0xEF,
  // so eight bytes hold one row of all sixteen.
  for (int entry = 0; entry < kPaletteEntries; entry += 2) probe.Pixels.push_back(static_cast<uint8_t>(entry << 4 | (entry + 1)));
  RemapPixels(probe, palette, flag);
  std::vector<int> moved;
  for (int entry = 0; entry <= lastEntry; ++entry) {
    const uint8_t byte = probe.Pixels[entry / 2];
    // An entry counts as moved when its pixel no longer holds its own index after the remap.
    if ((entry % 2 == 0 ? byte >> 4 : byte & 0x0F) != entry) moved.push_back(entry);
  }
  return moved;
}

}  // namespace cutimage
