/*
 * Geometry for the editor: clipping and joining rectangles, clamping points, and mapping between
 * pixel points and the glyph numbers of a grid. Sums that may leave 32 bits are done in 64 and
 * narrowed only after they are clipped or checked.
 */
#include "edit/sheet_grid.h"

#include <cstdlib>
#include <limits>

namespace cutimage {
namespace {

// Division in C++ truncates toward zero; this rounds down, so -1 / 8 gives -1, not 0, and a point
// just left of or above the grid is not taken for its first cell.
int64_t FloorDivide(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Both corners of the rectangle must stay within int32, so that Right and Bottom of the result
// cannot overflow.
bool FitsPixelCoordinates(int64_t x, int64_t y, int64_t width, int64_t height) {
  constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
  return x >= -kLimit && y >= -kLimit && x + width <= kLimit && y + height <= kLimit;
}

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  if (a.Empty() || b.Empty()) return {};
  // In 64 bits: a rectangle handed in may reach past the 32-bit coordinates.
  const int64_t left = std::max(a.x, b.x);
  const int64_t top = std::max(a.y, b.y);
  const int64_t right = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
  const int64_t bottom = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
  if (right <= left || bottom <= top) return {};
  // The narrowing is exact, since the result lies within a.
  return {int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top)};
}

PixelRect Unite(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int32_t left = std::min(a.x, b.x);
  const int32_t top = std::min(a.y, b.y);
  return {left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top};
}

PixelPoint NearPoint(PixelPoint point) {
  return {std::clamp(point.x, -kFarthestPixel, kFarthestPixel), std::clamp(point.y, -kFarthestPixel, kFarthestPixel)};
}

PixelRect RectBetween(PixelPoint corner, PixelPoint opposite) {
  corner = NearPoint(corner);
  opposite = NearPoint(opposite);
  const int32_t left = std::min(corner.x, opposite.x);
  const int32_t top = std::min(corner.y, opposite.y);
  // Both corners are included, hence the +1. Example: (2,3) and (5,1) give {2, 1, 4, 3}.
  return {left, top, std::max(corner.x, opposite.x) - left + 1, std::max(corner.y, opposite.y) - top + 1};
}

std::optional<int64_t> GlyphAt(const SheetGrid& grid, PixelPoint point) {
  if (!grid.HasCells()) return std::nullopt;
  // Example: OffsetX 4, FontWidth 8: x 3 gives column -1, outside the grid; x 12 gives column 1.
  const int64_t column = FloorDivide(int64_t{point.x} - grid.OffsetX, grid.FontWidth);
  const int64_t row = FloorDivide(int64_t{point.y} - grid.OffsetY, grid.FontHeight);
  if (column < 0 || column >= grid.ColNum || row < 0 || row >= grid.RowNum) return std::nullopt;
  // Example: ColNum 16, row 2, column 3 gives glyph 35.
  return row * grid.ColNum + column;
}

std::optional<PixelRect> CellRect(const SheetGrid& grid, int64_t glyph) {
  if (glyph < 0 || glyph >= grid.CellCount()) return std::nullopt;
  // The inverse of GlyphAt: glyph 35 with ColNum 16 is column 3, row 2.
  const int64_t x = grid.OffsetX + glyph % grid.ColNum * grid.FontWidth;
  const int64_t y = grid.OffsetY + glyph / grid.ColNum * grid.FontHeight;
  if (!FitsPixelCoordinates(x, y, grid.FontWidth, grid.FontHeight)) return std::nullopt;
  return PixelRect{int32_t(x), int32_t(y), grid.FontWidth, grid.FontHeight};
}

}  // namespace cutimage
