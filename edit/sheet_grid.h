// Where things lie on a sheet being edited: pixel points and rectangles (from the
// sheet's top left, rows counted down), and the glyph grid of the cut's six numbers
// with its cells, numbered row by row from the top left.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace cutimage {

// Points farther than this from the sheet's corner are brought in to it before any
// arithmetic, so that no sum overflows; every sheet is far smaller.
inline constexpr int32_t kFarthestPixel = int32_t{1} << 29;

struct PixelPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct PixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  int32_t Right() const { return x + width; }    // one past the last column
  int32_t Bottom() const { return y + height; }  // one past the last row
  bool Contains(PixelPoint point) const {
    return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
  }
  bool operator==(const PixelRect&) const = default;
};

// The part of a that lies in b (empty when none).
PixelRect Intersect(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect Unite(const PixelRect& a, const PixelRect& b);
// point with each coordinate brought within kFarthestPixel of 0.
PixelPoint NearPoint(PixelPoint point);
// The rectangle with these two pixels at opposite corners, both inside it (each
// brought near first).
PixelRect RectBetween(PixelPoint corner, PixelPoint opposite);

// The glyph grid: cells of FontWidth x FontHeight, ColNum a row, RowNum rows, the
// first one's top left at (OffsetX, OffsetY). The six numbers of the cut.
struct SheetGrid {
  int32_t FontWidth = 0;
  int32_t FontHeight = 0;
  int32_t ColNum = 0;
  int32_t RowNum = 0;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;

  // False when a size is below 1: no cells at all.
  bool HasCells() const { return FontWidth > 0 && FontHeight > 0 && ColNum > 0 && RowNum > 0; }
  int64_t CellCount() const { return HasCells() ? int64_t{ColNum} * RowNum : 0; }
  bool operator==(const SheetGrid&) const = default;
};

// The glyph whose cell holds point: row * ColNum + column; nothing outside the grid.
std::optional<int64_t> GlyphAt(const SheetGrid& grid, PixelPoint point);

// The cell of a glyph, as the grid places it (it may reach past the sheet); nothing
// for a number outside the grid or a cell beyond the pixel coordinates.
std::optional<PixelRect> CellRect(const SheetGrid& grid, int64_t glyph);

}  // namespace cutimage
