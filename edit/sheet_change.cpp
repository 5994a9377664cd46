/*
 * Trims a finished undo step's lists and reports its memory, spare room included.
 */
#include "edit/sheet_change.h"

namespace cutimage {

void SheetChange::Compact() {
  positions_.shrink_to_fit();
  codes_.shrink_to_fit();
}

size_t SheetChange::Bytes() const {
  return sizeof(SheetChange) + positions_.capacity() * sizeof(uint32_t) + codes_.capacity() * sizeof(uint8_t);
}

}  // namespace cutimage
