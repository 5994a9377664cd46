#include "image/region_cut.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "image/bmp16.h"
#include "image/remap.h"

namespace cutimage {
namespace {

constexpr uint8_t kLeftPixelMask = 0xF0;
constexpr const char* kOddOffsetX = "Offset X must be multiple of 2";

// The glyph grid of the state when the picture holds it; otherwise shows why
// not, naming the file, and returns nothing.
std::optional<CutRectangle> GlyphGridInside(Window& window, const CutState& state, const Bmp16Image& image) {
  const BmpInfoHeader& ih = image.InfoHeader;
  const char* path = state.TargetBmpPath.c_str();
  char text[1024];
  if (ih.biHeight < 0) {
    std::snprintf(text, sizeof text, "%s: the bitmap stores its rows top-down; only a bitmap stored bottom-up can be cut",
                  path);
    ShowMessage(window, text);
    return std::nullopt;
  }
  if (state.OffsetX % 2 != 0) {
    ShowMessage(window, kOddOffsetX);
    return std::nullopt;
  }
  // 64-bit products: no glyph grid can wrap around and seem to fit.
  const int64_t width = int64_t{state.FontWidth} * state.ColNum;
  const int64_t rows = int64_t{state.FontHeight} * state.RowNum;
  const uint64_t pictureBytes = uint64_t(RowStride(ih.biWidth)) * uint64_t(ih.biHeight);
  const bool fits = state.FontWidth > 0 && state.ColNum > 0 && state.FontHeight > 0 && state.RowNum > 0 &&
                    state.OffsetX >= 0 && state.OffsetY >= 0 && state.OffsetX + width <= ih.biWidth &&
                    state.OffsetY + rows <= ih.biHeight && image.Pixels.size() >= pictureBytes;
  if (!fits) {
    std::snprintf(text, sizeof text,
                  "%s: the bitmap of %d x %d pixels does not hold the glyph grid of %lld x %lld pixels at (%d, %d)",
                  path, ih.biWidth, ih.biHeight, static_cast<long long>(width), static_cast<long long>(rows),
                  state.OffsetX, state.OffsetY);
    ShowMessage(window, text);
    return std::nullopt;
  }
  return CutRectangle{state.OffsetX, state.OffsetY, static_cast<int32_t>(width), static_cast<int32_t>(rows)};
}

// CutRows within the picture's own bytes, which then hold the cut rows. Cut row j
// (counted from the bottom) never lies after the picture row it comes from, and
// the cut rows are no longer than the picture's, so going up from the bottom
// never overwrites a picture row before it is moved.
void CutRowsInPlace(std::vector<uint8_t>& picture, int32_t pictureWidth, int32_t pictureRows,
                    const CutRectangle& rectangle) {
  const size_t pictureStride = static_cast<size_t>(RowStride(pictureWidth));
  const size_t cutStride = static_cast<size_t>(RowStride(rectangle.Width));
  const size_t wholeBytes = static_cast<size_t>(rectangle.Width / 2);
  const bool oddWidth = rectangle.Width % 2 != 0;
  const size_t bottomRow = static_cast<size_t>(pictureRows - rectangle.OffsetY - rectangle.Rows);
  for (size_t j = 0; j < static_cast<size_t>(rectangle.Rows); ++j) {
    const uint8_t* from = picture.data() + (bottomRow + j) * pictureStride + rectangle.OffsetX / 2;
    uint8_t* to = picture.data() + j * cutStride;
    const uint8_t lastByte = oddWidth ? from[wholeBytes] & kLeftPixelMask : 0;
    std::memmove(to, from, wholeBytes);
    // The low nibble of an odd width's last byte and the bytes that complete the row are 0.
    std::memset(to + wholeBytes, 0, cutStride - wholeBytes);
    if (oddWidth) to[wholeBytes] = lastByte;
  }
  picture.resize(cutStride * static_cast<size_t>(rectangle.Rows));
}

}  // namespace

std::vector<uint8_t> CutRows(std::span<const uint8_t> picture, int32_t pictureWidth, int32_t pictureRows,
                             const CutRectangle& rectangle) {
  const size_t pictureStride = static_cast<size_t>(RowStride(pictureWidth));
  const size_t cutStride = static_cast<size_t>(RowStride(rectangle.Width));
  const size_t wholeBytes = static_cast<size_t>(rectangle.Width / 2);
  const bool oddWidth = rectangle.Width % 2 != 0;
  std::vector<uint8_t> cut(cutStride * static_cast<size_t>(rectangle.Rows), 0);
  for (int32_t j = 0; j < rectangle.Rows; ++j) {
    // Row OffsetY + j from the top of the picture becomes row j from the top of
    // the cut; both are addressed in the bottom-up order they are stored in.
    const size_t pictureRow = static_cast<size_t>(pictureRows - 1 - (rectangle.OffsetY + j));
    const size_t cutRow = static_cast<size_t>(rectangle.Rows - 1 - j);
    const uint8_t* from = picture.data() + pictureRow * pictureStride + rectangle.OffsetX / 2;
    uint8_t* to = cut.data() + cutRow * cutStride;
    std::memcpy(to, from, wholeBytes);
    // The low nibble belongs to the pixel right of the rectangle.
    if (oddWidth) to[wholeBytes] = from[wholeBytes] & kLeftPixelMask;
  }
  return cut;
}

bool CutRegion(CutState& state) {
  std::optional<Bmp16Image> image = ReadBmp16(state.window(), state.TargetBmpPath);
  return image && CutRegion(state, *image);
}

bool CutRegion(CutState& state, Bmp16Image& image) {
  Window& window = state.window();
  state.FileHeader = image.FileHeader;
  state.InfoHeader = image.InfoHeader;
  const std::optional<CutRectangle> rectangle = GlyphGridInside(window, state, image);
  if (!rectangle) return false;
  CutRowsInPlace(image.Pixels, image.InfoHeader.biWidth, image.InfoHeader.biHeight, *rectangle);

  image.InfoHeader.biWidth = rectangle->Width;
  image.InfoHeader.biHeight = rectangle->Rows;
  image.InfoHeader.biSizeImage = static_cast<uint32_t>(image.Pixels.size());
  image.FileHeader.bfSize = static_cast<uint32_t>(kStandardPixelOffset + image.Pixels.size());
  image.Palette = state.ConfiguredPalette;
  if (!WriteTargetBitmap(window, state.TargetBmpPath, image.FileHeader, image.InfoHeader, image.Palette,
                         image.Pixels)) {
    return false;
  }
  state.FileHeader = image.FileHeader;
  state.InfoHeader = image.InfoHeader;
  return true;
}

}  // namespace cutimage
