// The undo history of a sheet: a list of SheetChange values, the steps before the
// current point applied, those after it ready to redo, and the point where the sheet
// was last saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "edit/sheet_change.h"

namespace cutimage {

// Past either limit the oldest steps are dropped (the newest step always stays).
inline constexpr size_t kUndoStepLimit = 1000;
inline constexpr size_t kUndoByteLimit = size_t{256} << 20;  // 256 MiB of changes

class EditHistory {
 public:
  // A new step, already applied to the sheet. The steps undone before it are gone.
  void Push(SheetChange change);

  // The step to apply backward (forward), moving the current point; nullptr when
  // there is none.
  const SheetChange* Undo();
  const SheetChange* Redo();
  bool CanUndo() const { return applied_ > 0; }
  bool CanRedo() const { return applied_ < steps_.size(); }

  // The current point is the saved one; or no point of the history is (a sheet
  // restored from its recovery file differs from its file whatever is undone).
  void MarkSaved() { saved_ = Position(); }
  void MarkNeverSaved() { saved_.reset(); }
  bool AtSavedPoint() const { return saved_ == Position(); }

  size_t Steps() const { return steps_.size(); }
  // The memory of the steps kept.
  size_t Bytes() const { return bytes_; }

 private:
  // Steps applied since the sheet was opened, dropped ones included.
  uint64_t Position() const { return dropped_ + applied_; }
  void DropOldest();

  std::deque<SheetChange> steps_;
  size_t applied_ = 0;   // steps_[0, applied_) are applied
  uint64_t dropped_ = 0;
  std::optional<uint64_t> saved_ = 0;
  size_t bytes_ = 0;
};

}  // namespace cutimage
