#include "fontsheet/sheet_bitmap.h"

#include "image/bmp16.h"
#include "image/remap.h"

namespace cutimage {
namespace {

constexpr uint16_t kPlanes = 1;
constexpr uint16_t kBitsPerPixel = 4;
constexpr int32_t kPixelsPerMetre = 2835;  // 72 dots an inch
constexpr int32_t kFlagKeepsPixelNumbers = 0;  // the cut replaces only the colour table

}  // namespace

std::vector<uint8_t> EncodeSheetBitmap(const SheetLayout& layout, const Palette16& palette,
                                       std::span<const uint8_t> pixels) {
  BmpFileHeader fileHeader;
  fileHeader.bfType = kBmpType;
  fileHeader.bfSize = static_cast<uint32_t>(kStandardPixelOffset + pixels.size());
  fileHeader.bfOffBits = kStandardPixelOffset;
  BmpInfoHeader infoHeader;
  infoHeader.biSize = kBmpInfoHeaderSize;
  infoHeader.biWidth = static_cast<int32_t>(layout.Width());
  infoHeader.biHeight = static_cast<int32_t>(layout.Height());  // positive: rows bottom-up
  infoHeader.biPlanes = kPlanes;
  infoHeader.biBitCount = kBitsPerPixel;
  infoHeader.biCompression = kCompressionNone;
  infoHeader.biSizeImage = static_cast<uint32_t>(pixels.size());
  infoHeader.biXPelsPerMeter = kPixelsPerMetre;
  infoHeader.biYPelsPerMeter = kPixelsPerMetre;
  infoHeader.biClrUsed = kPaletteEntries;
  return EncodeBmp16(fileHeader, infoHeader, palette, pixels);
}

std::vector<int> EntriesTheCutMoves(int32_t flag, const Palette16& palette, int lastEntry) {
  if (flag == kFlagKeepsPixelNumbers) return {};
  // The cut sends the sheet's pixels, whose colour table is the configured palette,
  // through the table it builds from the two palettes.
  const PixelByteTable table = BuildPixelByteTable(BuildColorMap(flag, palette, palette));
  std::vector<int> moved;
  for (int entry = 0; entry <= lastEntry; ++entry) {
    if ((table[entry] & 0x0F) != entry) moved.push_back(entry);
  }
  return moved;
}

}  // namespace cutimage
