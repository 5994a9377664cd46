// The drawing tools besides the pencil (sheet_edit.h): a line, a rectangle and a
// flood fill, each one undo step, each kept inside the DrawingArea of the pixel it
// begins at (its cell, or the sheet outside the grid).
#pragma once

#include <cstdint>

#include "edit/sheet_edit.h"
#include "edit/sheet_grid.h"
#include "platform/result.h"

namespace cutimage {

// The line from `from` to `to`, both ends included.
Result<Redraw> DrawLine(SheetEdit& sheet, PixelPoint from, PixelPoint to, uint8_t index);

enum class RectangleStyle { Outline, Filled };

// The rectangle with corner and opposite at its corners, both included.
Result<Redraw> DrawRectangle(SheetEdit& sheet, PixelPoint corner, PixelPoint opposite, uint8_t index,
                             RectangleStyle style);

// The pixels of start's index joined to it through their sides (4-connected) take
// index. Refused for a start outside the sheet.
Result<Redraw> FloodFill(SheetEdit& sheet, PixelPoint start, uint8_t index);

}  // namespace cutimage
