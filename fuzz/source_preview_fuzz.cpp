// The source preview: a bitmap and the six numbers of a grid, drawn in two
// overlapping rectangles at a zoom. The input is 24 bytes of six 32-bit numbers
// (FontWidth, FontHeight, Col Num, Row Num, Offset X, Offset Y), a byte choosing
// the zoom, 8 bytes placing the rectangles, then the bitmap file. Any numbers, the
// largest and the negative included, must draw without a fault; the two
// rectangles must agree where they overlap; a picture colour must be the bitmap's
// own pixel there, and the outside colour must lie outside the picture.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "pipeline/preview/source_preview.h"

using namespace cutimage;

namespace {

constexpr size_t kNumbersSize = 24 + 1 + 8;
constexpr int32_t kSide = 24;              // of each rectangle
constexpr int32_t kSecondShift = 7;        // the second rectangle's offset from the first, across and down
constexpr uint64_t kMaxFuzzedPixelBytes = uint64_t{1} << 20;

int32_t Int32At(const uint8_t* data) {
  return int32_t(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
}

// The pixel of the bitmap at column x of row y from the top, read straight from its rows.
uint8_t BitmapPixel(const Bmp16Image& image, int64_t x, int64_t y) {
  const int64_t rows = std::llabs(int64_t{image.InfoHeader.biHeight});
  const int64_t stored = image.InfoHeader.biHeight > 0 ? rows - 1 - y : y;
  const uint8_t byte = image.Pixels[size_t(stored) * size_t(RowStride(image.InfoHeader.biWidth)) + size_t(x) / 2];
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kNumbersSize) return -1;
  CutRequest request;
  request.Grid = {Int32At(data), Int32At(data + 4), Int32At(data + 8), Int32At(data + 12)};
  request.OffsetX = Int32At(data + 16);
  request.OffsetY = Int32At(data + 20);
  const Zoom zoom = kPreviewZooms[data[24] % kPreviewZooms.size()];
  const uint32_t placeX = uint32_t(Int32At(data + 25)), placeY = uint32_t(Int32At(data + 29));

  std::vector<uint8_t> file(data + kNumbersSize, data + size);
  BmpFileHeader fileHeader;
  BmpInfoHeader infoHeader;
  if (ParseBmpHeaders(file, fileHeader, infoHeader) && infoHeader.biWidth >= 0 &&
      uint64_t(RowStride(infoHeader.biWidth)) * uint64_t(std::llabs(int64_t{infoHeader.biHeight})) >
          kMaxFuzzedPixelBytes) {
    return -1;  // large RLE4 pictures cost no input bytes and stall the fuzzer
  }
  Result<Bmp16Image> picture = DecodeBmp16(std::move(file), "sheet.bmp");
  if (!picture) return 0;
  const Bmp16Image reference = *picture;
  (void)GridSummary(request, reference.InfoHeader);

  SourcePreview view(std::move(*picture));
  const PreviewGrid grid = GridOverPicture(request, view.PictureWidth(), view.PictureHeight());
  FUZZ_CHECK(grid.Empty() || (0 <= grid.InsideColumnsBegin && grid.InsideColumnsBegin <= grid.InsideColumnsEnd &&
                              grid.InsideColumnsEnd <= grid.Columns && 0 <= grid.InsideRowsBegin &&
                              grid.InsideRowsBegin <= grid.InsideRowsEnd && grid.InsideRowsEnd <= grid.Rows),
             "the cells inside lie within the grid");
  view.SetGrid(grid);
  const int64_t width = view.Width(zoom), height = view.Height(zoom);
  FUZZ_CHECK(width == std::min(width, kMaxDisplaySide) && height == std::min(height, kMaxDisplaySide) &&
                 width >= std::min(DisplayPixel(view.PictureWidth(), zoom), kMaxDisplaySide) &&
                 height >= std::min(DisplayPixel(view.PictureHeight(), zoom), kMaxDisplaySide),
             "the display holds the picture, cut off at its largest size: " + std::to_string(width) + " x " +
                 std::to_string(height));

  // Two rectangles somewhere over the display or a little past it.
  const ViewRect first{int64_t(placeX % uint64_t(width + kSide)), int64_t(placeY % uint64_t(height + kSide)), kSide,
                       kSide};
  const ViewRect second{first.X + kSecondShift, first.Y + kSecondShift, kSide, kSide};
  std::vector<uint8_t> a(size_t(kSide) * kSide), b(size_t(kSide) * kSide);
  view.Draw(zoom, first, a.data(), size_t(kSide));
  view.Draw(zoom, second, b.data(), size_t(kSide));
  const size_t colours = view.Colours().size();
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) {
      const uint8_t number = a[size_t(y) * kSide + size_t(x)];
      FUZZ_CHECK(number < colours, "every number has a colour");
      if (x >= kSecondShift && y >= kSecondShift) {
        FUZZ_CHECK(number == b[size_t(y - kSecondShift) * kSide + size_t(x - kSecondShift)],
                   "the rectangles agree where they overlap");
      }
      const int64_t px = PicturePixel(first.X + x, zoom), py = PicturePixel(first.Y + y, zoom);
      const bool inPicture = px < view.PictureWidth() && py < view.PictureHeight();
      if (number < kPaletteEntries) {
        FUZZ_CHECK(inPicture && number == BitmapPixel(reference, px, py), "a picture colour is the bitmap's pixel");
      }
      if (number == SourcePreview::kOutsideNumber || number == SourcePreview::kLeavingFillNumber) {
        FUZZ_CHECK(!inPicture, "the outside colours lie outside the picture");
      }
    }
  }
  return 0;
}
