#include "image/region_cut.h"

#include <cstring>
#include <utility>

namespace cutimage {
namespace {

constexpr uint8_t kLeftPixelMask = 0xF0;

}  // namespace

// Cut row j (counted from the bottom) never lies after the picture row it comes
// from, and the cut rows are no longer than the picture's, so going up from the
// bottom never overwrites a picture row before it is moved.
Bmp16Image CutGlyphGrid(Bmp16Image&& picture, const CutRectangle& rectangle) {
  Bmp16Image cut = std::move(picture);
  std::vector<uint8_t>& pixels = cut.Pixels;
  const size_t pictureStride = static_cast<size_t>(RowStride(cut.InfoHeader.biWidth));
  const size_t cutStride = static_cast<size_t>(RowStride(rectangle.Width));
  const size_t wholeBytes = static_cast<size_t>(rectangle.Width / 2);
  const bool oddWidth = rectangle.Width % 2 != 0;
  const size_t bottomRow = static_cast<size_t>(cut.InfoHeader.biHeight - rectangle.OffsetY - rectangle.Rows);
  for (size_t j = 0; j < static_cast<size_t>(rectangle.Rows); ++j) {
    const uint8_t* from = pixels.data() + (bottomRow + j) * pictureStride + rectangle.OffsetX / 2;
    uint8_t* to = pixels.data() + j * cutStride;
    const uint8_t lastByte = oddWidth ? from[wholeBytes] & kLeftPixelMask : 0;
    std::memmove(to, from, wholeBytes);
    // The low nibble of an odd width's last byte belongs to the pixel right of the
    // rectangle; it and the bytes that complete the row are 0.
    std::memset(to + wholeBytes, 0, cutStride - wholeBytes);
    if (oddWidth) to[wholeBytes] = lastByte;
  }
  pixels.resize(cutStride * static_cast<size_t>(rectangle.Rows));

  cut.InfoHeader.biWidth = rectangle.Width;
  cut.InfoHeader.biHeight = rectangle.Rows;
  cut.InfoHeader.biSizeImage = static_cast<uint32_t>(pixels.size());
  cut.FileHeader.bfSize = static_cast<uint32_t>(kStandardPixelOffset + pixels.size());
  return cut;
}

}  // namespace cutimage
