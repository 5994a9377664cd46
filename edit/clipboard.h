// Copy, cut and paste, within a sheet or between two: the clipboard is a value of
// its own (the pixels copied, and the cells they were), which clipboard_text.h turns
// into text for the platform's clipboard and back.
//
// Indices are copied as they are: two sheets of different colour tables show the
// same pixels in their own colours.
#pragma once

#include <cstdint>
#include <vector>

#include "edit/selection.h"
#include "edit/sheet_edit.h"
#include "platform/result.h"

namespace cutimage {

struct SheetClipboard {
  int32_t width = 0;  // pixels
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // width x height indices, rows from the top
  // Copied from cells: their size, and how many across and down (the pixels are
  // those cells side by side). 0 for a rectangle of pixels.
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  int32_t columns = 0;
  int32_t rows = 0;

  bool IsCells() const { return columns > 0; }
  uint8_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  bool operator==(const SheetClipboard&) const = default;
};

Result<SheetClipboard> CopySelection(const SheetEdit& sheet, const Selection& selection);

// Copies, then clears the selection to index 0 (one undo step).
struct CutOutcome {
  SheetClipboard clipboard;
  Redraw redraw;
};
Result<CutOutcome> CutSelection(SheetEdit& sheet, const Selection& selection);

// Into the cell of glyph: copied cells go one into each cell from that one rightwards
// and down (those past the grid's last column or row, or leaving the sheet, are
// left out), each into its cell's top left corner, cut to the cell when the cells
// differ in size; a rectangle of pixels goes into the cell's top left corner, cut
// to the cell.
Result<Redraw> PasteIntoCell(SheetEdit& sheet, const SheetClipboard& clipboard, int64_t glyph);

// With its top left pixel at topLeft, cut to the sheet, whatever cells it covers.
Result<Redraw> PasteAt(SheetEdit& sheet, const SheetClipboard& clipboard, PixelPoint topLeft);

}  // namespace cutimage
