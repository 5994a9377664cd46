#include "edit/sheet_edit_bitmap.h"

#include <cstdlib>
#include <vector>

namespace cutimage {

Result<SheetEdit> SheetEditOfBitmap(const Bmp16Image& bitmap, const SheetGrid& grid) {
  const int64_t width = bitmap.InfoHeader.biWidth;
  const int64_t height = std::llabs(int64_t{bitmap.InfoHeader.biHeight});
  const size_t stride = size_t(RowStride(bitmap.InfoHeader.biWidth));
  if (std::optional<Failure> refused = RefuseSheetSize(width, height)) return *refused;
  if (bitmap.Pixels.size() < stride * size_t(height)) return Fail("The bitmap holds fewer pixels than its size says");
  std::vector<uint8_t> pixels(size_t(width) * size_t(height));
  const bool bottomUp = bitmap.InfoHeader.biHeight > 0;
  for (int64_t y = 0; y < height; ++y) {
    const uint8_t* row = bitmap.Pixels.data() + size_t(bottomUp ? height - 1 - y : y) * stride;
    uint8_t* out = pixels.data() + size_t(y) * size_t(width);
    for (int64_t x = 0; x < width; ++x) out[x] = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
  }
  return SheetEdit::Make(int32_t(width), int32_t(height), std::move(pixels), bitmap.Palette, grid);
}

Bmp16Image BitmapOfSheet(const SheetEdit& sheet, const BmpInfoHeader& like) {
  const size_t stride = size_t(RowStride(sheet.Width()));
  Bmp16Image bitmap;
  bitmap.Pixels.assign(stride * size_t(sheet.Height()), 0);
  for (int32_t y = 0; y < sheet.Height(); ++y) {
    uint8_t* row = bitmap.Pixels.data() + size_t(sheet.Height() - 1 - y) * stride;
    for (int32_t x = 0; x < sheet.Width(); ++x) {
      row[x / 2] |= x % 2 == 0 ? uint8_t(sheet.At(x, y) << 4) : sheet.At(x, y);
    }
  }
  bitmap.FileHeader.bfType = kBmpType;
  bitmap.FileHeader.bfSize = uint32_t(kStandardPixelOffset + bitmap.Pixels.size());
  bitmap.FileHeader.bfOffBits = kStandardPixelOffset;
  BmpInfoHeader& info = bitmap.InfoHeader;
  info.biSize = kBmpInfoHeaderSize;
  info.biWidth = sheet.Width();
  info.biHeight = sheet.Height();  // positive: rows bottom-up
  info.biPlanes = 1;
  info.biBitCount = 4;
  info.biCompression = kCompressionNone;
  info.biSizeImage = uint32_t(bitmap.Pixels.size());
  info.biXPelsPerMeter = like.biXPelsPerMeter;
  info.biYPelsPerMeter = like.biYPelsPerMeter;
  info.biClrUsed = kPaletteEntries;
  info.biClrImportant = like.biClrImportant;
  bitmap.Palette = sheet.Palette();
  return bitmap;
}

}  // namespace cutimage
