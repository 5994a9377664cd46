/*
 * Builds Selection values and resolves them against a sheet into SelectedAreas. A cell selection
 * becomes the block of cells spanned by two glyphs, one area per cell row by row, with bounds
 * uniting the first and last cells; a pixel selection becomes one rectangle cut to the sheet.
 * Refusals name the glyph and the grid's cell count or the sheet's size.
 */
#include "edit/selection.h"

#include <algorithm>
#include <string>

namespace cutimage {
namespace {

Failure CellRefusal(const SheetEdit& sheet, int64_t glyph) {
  const SheetGrid& grid = sheet.Grid();
  // A glyph inside the grid can only be refused for leaving the sheet.
  if (glyph < 0 || glyph >= grid.CellCount()) {
    return Fail("Glyph " + std::to_string(glyph) + " is not in the grid of " + std::to_string(grid.CellCount()) +
                " cells");
  }
  return Fail("Glyph " + std::to_string(glyph) + " leaves the sheet of " + std::to_string(sheet.Width()) + " x " +
              std::to_string(sheet.Height()) + " pixels");
}

Result<SelectedAreas> CellAreas(const SheetEdit& sheet, const Selection& selection) {
  const SheetGrid& grid = sheet.Grid();
  for (int64_t glyph : {selection.firstGlyph, selection.lastGlyph}) {
    if (glyph < 0 || glyph >= grid.CellCount()) return CellRefusal(sheet, glyph);
  }
  // Any two opposite corners give the same block: with ColNum 16, glyphs 20 (column 4, row 1) and
  // 3 (column 3, row 0) give columns 3 to 4 and rows 0 to 1, that is glyphs 3, 4, 19 and 20.
  const int64_t columnA = selection.firstGlyph % grid.ColNum, rowA = selection.firstGlyph / grid.ColNum;
  const int64_t columnB = selection.lastGlyph % grid.ColNum, rowB = selection.lastGlyph / grid.ColNum;
  SelectedCells cells;
  cells.firstColumn = std::min(columnA, columnB);
  cells.firstRow = std::min(rowA, rowB);
  cells.columns = std::max(columnA, columnB) - cells.firstColumn + 1;
  cells.rows = std::max(rowA, rowB) - cells.firstRow + 1;
  // Every cell lies inside the sheet when the first and the last do.
  const int64_t first = cells.firstRow * grid.ColNum + cells.firstColumn;
  // The block's bottom right cell.
  const int64_t last = (cells.firstRow + cells.rows - 1) * grid.ColNum + cells.firstColumn + cells.columns - 1;
  for (int64_t glyph : {first, last}) {
    const std::optional<PixelRect> cell = CellRect(grid, glyph);
    if (!cell || Intersect(*cell, sheet.Bounds()) != *cell) return CellRefusal(sheet, glyph);
  }
  SelectedAreas selected;
  selected.cells = cells;
  selected.areas.reserve(size_t(cells.columns * cells.rows));
  // Areas go row by row, left to right, so areas.front() and areas.back() are the top left and
  // bottom right cells.
  for (int64_t row = cells.firstRow; row < cells.firstRow + cells.rows; ++row) {
    for (int64_t column = cells.firstColumn; column < cells.firstColumn + cells.columns; ++column) {
      selected.areas.push_back(*CellRect(grid, row * grid.ColNum + column));
    }
  }
  selected.bounds = Unite(selected.areas.front(), selected.areas.back());
  return selected;
}

}  // namespace

Selection SelectCell(int64_t glyph) { return SelectCells(glyph, glyph); }

Selection SelectCells(int64_t firstGlyph, int64_t lastGlyph) {
  Selection selection;
  selection.kind = Selection::Kind::Cells;
  selection.firstGlyph = firstGlyph;
  selection.lastGlyph = lastGlyph;
  return selection;
}

Selection SelectPixels(PixelPoint corner, PixelPoint opposite) {
  Selection selection;
  selection.kind = Selection::Kind::Pixels;
  selection.pixels = RectBetween(corner, opposite);
  return selection;
}

Result<SelectedAreas> AreasOf(const SheetEdit& sheet, const Selection& selection) {
  if (selection.kind == Selection::Kind::Cells) return CellAreas(sheet, selection);
  // A rectangle partly off the sheet keeps its inside part; one wholly off it is refused.
  const PixelRect inside = Intersect(selection.pixels, sheet.Bounds());
  if (inside.Empty()) return Fail("The selected pixels lie outside the sheet");
  SelectedAreas selected;
  selected.areas.push_back(inside);
  selected.bounds = inside;
  return selected;
}

}  // namespace cutimage
