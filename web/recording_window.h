// The window seam in the browser module. The boxes and buttons are values the
// module types in and reads back, and what a command says is kept by kind for the
// page to show its own way: the status lines, the message boxes and the warnings,
// each in the order said.
#pragma once

#include <string>
#include <vector>

#include "platform/memory_window.h"

namespace cutimage {

class RecordingWindow : public MemoryWindow {
 public:
  // A message box is kept. The module asks nothing: the page asks its user before
  // a command and hands the answer to it (a cut's split). A question that comes all
  // the same is kept with the answer No, so that nothing is done that nobody chose.
  MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
  void SetStatusText(const std::string& text) override { statusLines_.push_back(text); }

  void AddWarning(const std::string& text) { warnings_.push_back(text); }

  const std::vector<std::string>& StatusLines() const { return statusLines_; }
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  std::vector<std::string> statusLines_;
  std::vector<std::string> messages_;
  std::vector<std::string> warnings_;
};

}  // namespace cutimage
