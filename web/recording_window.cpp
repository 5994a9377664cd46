#include "web/recording_window.h"

namespace cutimage {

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
