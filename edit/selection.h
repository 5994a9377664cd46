// What the cell operations, copy and cut act on: one cell, a rectangle of cells, or
// a rectangle of pixels.
//
// A range of cells is a rectangle: from cell A to cell B means every cell whose
// column lies between A's and B's and whose row lies between theirs, as a drag over
// the grid draws it (not the row-major run from A to B).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "edit/sheet_edit.h"
#include "edit/sheet_grid.h"
#include "platform/result.h"

namespace cutimage {

struct Selection {
  enum class Kind { Cells, Pixels };
  Kind kind = Kind::Pixels;
  int64_t firstGlyph = 0;  // Cells: two opposite corners of the rectangle of cells
  int64_t lastGlyph = 0;
  PixelRect pixels;        // Pixels
};

Selection SelectCell(int64_t glyph);
Selection SelectCells(int64_t firstGlyph, int64_t lastGlyph);
// The rectangle with these two pixels at opposite corners, both included.
Selection SelectPixels(PixelPoint corner, PixelPoint opposite);

// The cells of a selection, as the sheet's grid lays them out now.
struct SelectedCells {
  int64_t firstColumn = 0;
  int64_t firstRow = 0;
  int64_t columns = 0;
  int64_t rows = 0;
};

// Where a selection lies on the sheet: each cell of a cell selection, row by row
// from the top left (its cells are the areas), or the rectangle of pixels cut to the
// sheet (one area). Refused: a cell outside the grid or leaving the sheet, a
// rectangle wholly outside the sheet.
struct SelectedAreas {
  std::vector<PixelRect> areas;
  PixelRect bounds;                    // all of them
  std::optional<SelectedCells> cells;  // for a cell selection
};
Result<SelectedAreas> AreasOf(const SheetEdit& sheet, const Selection& selection);

}  // namespace cutimage
