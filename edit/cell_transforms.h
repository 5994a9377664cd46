// The operations on one cell or on every selected cell, each cell on its own (a
// rectangle of pixels is one block): flips, rotations, a shift by one pixel, invert,
// clear. Each is one undo step for the whole selection.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "edit/selection.h"
#include "edit/sheet_edit.h"
#include "platform/result.h"

namespace cutimage {

enum class CellTransform {
  FlipHorizontal,  // left and right change places
  FlipVertical,    // top and bottom change places
  Rotate180,
  Rotate90Clockwise,         // square cells only
  Rotate90CounterClockwise,  // square cells only
  // By one pixel inside the cell: what leaves it is gone, what enters is index 0.
  ShiftLeft,
  ShiftRight,
  ShiftUp,
  ShiftDown,
  Clear,  // every pixel index 0
};

Result<Redraw> TransformSelection(SheetEdit& sheet, const Selection& selection, CellTransform transform);

// Swaps two indices in each selected cell. Without them, each cell's ink against
// 0: the highest index the cell uses, or 1 in a cell of 0 alone.
using IndexPair = std::pair<uint8_t, uint8_t>;
Result<Redraw> InvertSelection(SheetEdit& sheet, const Selection& selection,
                               std::optional<IndexPair> indices = std::nullopt);

}  // namespace cutimage
