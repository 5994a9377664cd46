#include "web/recording_window.h"

namespace cutimage {

std::string RecordingWindow::GetText(int controlId) {
  auto found = texts_.find(controlId);
  return found == texts_.end() ? std::string() : found->second;
}

void RecordingWindow::SetText(int controlId, const std::string& text) { texts_[controlId] = text; }

bool RecordingWindow::IsChecked(int controlId) {
  auto found = checked_.find(controlId);
  return found != checked_.end() && found->second;
}

void RecordingWindow::SetChecked(int controlId, bool checked) { checked_[controlId] = checked; }

MessageAnswer RecordingWindow::ShowMessage(const std::string& text, MessageButtons buttons) {
  if (buttons == MessageButtons::Ok) {
    messages_.push_back(text);
    return MessageAnswer::Ok;
  }
  // The page asks its questions before it calls the module: one that reaches here
  // gets the answer that changes least.
  if (buttons == MessageButtons::YesNoCancel) {
    messages_.push_back(text + " Cancel");
    return MessageAnswer::Cancel;
  }
  messages_.push_back(text + " No");
  return MessageAnswer::No;
}

}  // namespace cutimage
