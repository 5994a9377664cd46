/*
 * Converts between a decoded 16-colour bitmap and an editable sheet. SheetEditOfBitmap checks the
 * size and that the stored rows cover the height, then passes the pixels from PixelIndexes to
 * SheetEdit::Make, which refuses anything else. BitmapOfSheet builds a new uncompressed 4-bit
 * bitmap with rows bottom-up and takes only the resolution and important colours from like.
 */
#include "edit/sheet_edit_bitmap.h"

#include <cstdlib>
#include <vector>

namespace cutimage {

Result<SheetEdit> SheetEditOfBitmap(const Bmp16Image& bitmap, const SheetGrid& grid) {
  const int64_t width = bitmap.InfoHeader.biWidth;
  // A negative height marks top-down rows; the sheet's height is its size.
  const int64_t height = std::llabs(int64_t{bitmap.InfoHeader.biHeight});
  const size_t stride = size_t(RowStride(bitmap.InfoHeader.biWidth));
  if (std::optional<Failure> refused = RefuseSheetSize(width, height)) return *refused;
  // Both sides passed RefuseSheetSize, so stride * height cannot overflow; checking it makes sure
  // the stored rows cover the height.
  if (bitmap.Pixels.size() < stride * size_t(height)) return Fail("The bitmap holds fewer pixels than its size says");
  return SheetEdit::Make(int32_t(width), int32_t(height), PixelIndexes(bitmap), bitmap.Palette, grid);
}

Bmp16Image BitmapOfSheet(const SheetEdit& sheet, const BmpInfoHeader& like) {
  Bmp16Image bitmap;
  bitmap.Pixels = BottomUpRows(sheet.Width(), sheet.Height(), sheet.Pixels());
  bitmap.FileHeader.bfType = kBmpType;
  // The file's size is the header bytes before the pixels plus the pixel bytes.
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
  // The whole 16-entry table is always written.
  info.biClrUsed = kPaletteEntries;
  info.biClrImportant = like.biClrImportant;
  bitmap.Palette = sheet.Palette();
  return bitmap;
}

}  // namespace cutimage
