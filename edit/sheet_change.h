// One undo step as a plain value of what changed: the pixels an operation touched,
// each with its old and new index (a stroke, a fill, a paste, a flip: all the same
// shape), or rows of cells added to the sheet. Applied forward it redoes the
// operation, backward it undoes it; it never holds a copy of the sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "edit/sheet_grid.h"

namespace cutimage {

// Rows of pixels inserted into the sheet (all index 0) and the rows of cells that
// the grid gained with them.
struct RowInsertion {
  int32_t atRow = 0;      // the first inserted row, from the top
  int32_t pixelRows = 0;
  int32_t cellRows = 0;
};

class SheetChange {
 public:
  // A pixel of the sheet (its number, row * width + column) going from before to
  // after. A pixel recorded twice is undone in the reverse order, so that it ends
  // as it began.
  void Record(uint32_t position, uint8_t before, uint8_t after) {
    positions_.push_back(position);
    codes_.push_back(static_cast<uint8_t>(before << 4 | after));
  }

  size_t PixelCount() const { return positions_.size(); }
  uint32_t Position(size_t i) const { return positions_[i]; }
  uint8_t Before(size_t i) const { return codes_[i] >> 4; }
  uint8_t After(size_t i) const { return codes_[i] & 0x0F; }

  bool Empty() const { return positions_.empty() && !rows; }
  // Gives back the spare room of the lists once the step is complete.
  void Compact();
  // The memory the step holds.
  size_t Bytes() const;

  // The pixels changed, for the redraw: their bounding rectangle.
  PixelRect area;
  // Set for rows added: the whole change.
  std::optional<RowInsertion> rows;

 private:
  std::vector<uint32_t> positions_;
  std::vector<uint8_t> codes_;  // the old index in the high nibble, the new one in the low
};

}  // namespace cutimage
