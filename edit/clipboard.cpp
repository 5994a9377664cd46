/*
 * Copies the pixels of a selection into a SheetClipboard, clears them for a cut, and writes a
 * clipboard back into one cell, a block of cells or any point of the sheet. Copy and cut first
 * resolve the selection through AreasOf; all writes of one call go through a single
 * SheetEdit::Step, whose Finish gives the Redraw. Both pastes check Malformed first and then hand
 * each block to PutBlock, which cuts the block to a target rectangle and reads the clipboard at
 * the matching offset.
 */
#include "edit/clipboard.h"

#include <algorithm>
#include <string>

namespace cutimage {
namespace {

// Copies the part of the clipboard's pixels from (fromX, fromY) of size width x
// height to (x, y) of the sheet, inside target only.
void PutBlock(SheetEdit::Step& step, const SheetClipboard& clipboard, int32_t fromX, int32_t fromY, int32_t width,
              int32_t height, PixelPoint at, const PixelRect& target) {
  // Intersecting with target does the cutting: an 8 x 8 block at (2, 2) into the cell (0, 0, 8, 8)
  // gives placed = (2, 2, 6, 6), so x runs 2 to 7 and reads clipboard columns fromX + 0 to fromX +
  // 5.
  const PixelRect placed = Intersect({at.x, at.y, width, height}, target);
  for (int32_t y = placed.y; y < placed.Bottom(); ++y) {
    for (int32_t x = placed.x; x < placed.Right(); ++x) {
      step.Set(x, y, clipboard.At(fromX + (x - at.x), fromY + (y - at.y)));
    }
  }
}

// Refuses an empty clipboard or one whose pixel count is not width times height, so At stays
// inside pixels; for cells, the cell size times the counts must also give the whole size, which
// PasteIntoCell's per-cell offsets rely on. The products are taken in 64 bits so large sides
// cannot overflow.
bool Malformed(const SheetClipboard& clipboard) {
  const bool sizeOk = clipboard.width > 0 && clipboard.height > 0 &&
                      clipboard.pixels.size() == size_t(clipboard.width) * size_t(clipboard.height);
  const bool cellsOk = !clipboard.IsCells() || (int64_t{clipboard.cellWidth} * clipboard.columns == clipboard.width &&
                                                int64_t{clipboard.cellHeight} * clipboard.rows == clipboard.height);
  return !sizeOk || !cellsOk;
}

// The pixels of the selected areas: the cells of a selection lie side by side.
SheetClipboard Copy(const SheetEdit& sheet, const SelectedAreas& selected) {
  SheetClipboard clipboard;
  const PixelRect& bounds = selected.bounds;
  clipboard.width = bounds.width;
  clipboard.height = bounds.height;
  clipboard.pixels.reserve(size_t(bounds.width) * size_t(bounds.height));
  for (int32_t y = bounds.y; y < bounds.Bottom(); ++y) {
    for (int32_t x = bounds.x; x < bounds.Right(); ++x) clipboard.pixels.push_back(sheet.At(x, y));
  }
  // Only a cell selection records the grid's cell size and the counts, which makes IsCells true; a
  // pixel selection leaves them 0.
  if (selected.cells) {
    clipboard.cellWidth = sheet.Grid().FontWidth;
    clipboard.cellHeight = sheet.Grid().FontHeight;
    clipboard.columns = int32_t(selected.cells->columns);
    clipboard.rows = int32_t(selected.cells->rows);
  }
  return clipboard;
}

}  // namespace

Result<SheetClipboard> CopySelection(const SheetEdit& sheet, const Selection& selection) {
  Result<SelectedAreas> selected = AreasOf(sheet, selection);
  if (!selected) return Fail(selected.error());
  return Copy(sheet, *selected);
}

Result<CutOutcome> CutSelection(SheetEdit& sheet, const Selection& selection) {
  Result<SelectedAreas> selected = AreasOf(sheet, selection);
  if (!selected) return Fail(selected.error());
  // The copy is taken before the step writes zeros, so the clipboard holds the pixels as they
  // were.
  SheetClipboard clipboard = Copy(sheet, *selected);
  SheetEdit::Step step(sheet);
  for (const PixelRect& area : selected->areas) {
    for (int32_t y = area.y; y < area.Bottom(); ++y) {
      for (int32_t x = area.x; x < area.Right(); ++x) step.Set(x, y, 0);
    }
  }
  return CutOutcome{std::move(clipboard), step.Finish()};
}

Result<Redraw> PasteIntoCell(SheetEdit& sheet, const SheetClipboard& clipboard, int64_t glyph) {
  if (Malformed(clipboard)) return Fail("The clipboard holds no pixels to paste");
  Result<SelectedAreas> target = AreasOf(sheet, SelectCell(glyph));
  if (!target) return Fail(target.error());
  const SheetGrid& grid = sheet.Grid();
  SheetEdit::Step step(sheet);
  if (!clipboard.IsCells()) {
    // A single glyph resolves to exactly one area, its cell.
    const PixelRect& cell = target->areas.front();
    PutBlock(step, clipboard, 0, 0, clipboard.width, clipboard.height, {cell.x, cell.y}, cell);
    return step.Finish();
  }
  // Glyphs are numbered row by row: with ColNum 16, glyph 35 is column 3 of row 2.
  const int64_t column = glyph % grid.ColNum;
  const int64_t row = glyph / grid.ColNum;
  // Copied cells past the grid's edge are dropped: 4 copied columns pasted at column 14 of 16 give
  // 2.
  const int64_t columns = std::min<int64_t>(clipboard.columns, grid.ColNum - column);
  const int64_t rows = std::min<int64_t>(clipboard.rows, grid.RowNum - row);
  for (int64_t j = 0; j < rows; ++j) {
    for (int64_t i = 0; i < columns; ++i) {
      const std::optional<PixelRect> cell = CellRect(grid, (row + j) * grid.ColNum + column + i);
      // A cell only partly on the sheet is skipped whole rather than cut.
      if (!cell || Intersect(*cell, sheet.Bounds()) != *cell) continue;  // leaves the sheet
      // Copied cell (i, j) starts at (i * cellWidth, j * cellHeight) in the clipboard; cutting to
      // the target cell handles cells of another size.
      PutBlock(step, clipboard, int32_t(i) * clipboard.cellWidth, int32_t(j) * clipboard.cellHeight,
               clipboard.cellWidth, clipboard.cellHeight, {cell->x, cell->y}, *cell);
    }
  }
  return step.Finish();
}

Result<Redraw> PasteAt(SheetEdit& sheet, const SheetClipboard& clipboard, PixelPoint topLeft) {
  if (Malformed(clipboard)) return Fail("The clipboard holds no pixels to paste");
  topLeft = NearPoint(topLeft);
  SheetEdit::Step step(sheet);
  // With the sheet's bounds as the target, only pixels off the sheet are dropped, whatever cells
  // the block covers.
  PutBlock(step, clipboard, 0, 0, clipboard.width, clipboard.height, topLeft, sheet.Bounds());
  return step.Finish();
}

}  // namespace cutimage
