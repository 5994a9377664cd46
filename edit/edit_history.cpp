/*
 * Keeps the steps in a deque with applied_ as the current point; Push drops the redoable steps and
 * trims the oldest to the limits, Undo and Redo only move the point.
 */
#include "edit/edit_history.h"

#include <utility>

namespace cutimage {

void EditHistory::Push(SheetChange change) {
  // The saved point lay among the steps undone: no undo reaches it any more.
  if (saved_ && *saved_ > Position()) saved_.reset();
  while (steps_.size() > applied_) {
    bytes_ -= steps_.back().Bytes();
    steps_.pop_back();
  }
  change.Compact();
  bytes_ += change.Bytes();
  steps_.push_back(std::move(change));
  ++applied_;
  while (steps_.size() > 1 && (steps_.size() > kUndoStepLimit || bytes_ > kUndoByteLimit)) DropOldest();
}

void EditHistory::DropOldest() {
  bytes_ -= steps_.front().Bytes();
  steps_.pop_front();
  --applied_;
  ++dropped_;
}

const SheetChange* EditHistory::Undo() {
  if (!CanUndo()) return nullptr;
  return &steps_[--applied_];
}

const SheetChange* EditHistory::Redo() {
  if (!CanRedo()) return nullptr;
  return &steps_[applied_++];
}

}  // namespace cutimage
