// The window seam on the command line: boxes are set from options, message boxes
// go to standard error, the status line goes to standard output. It has no file
// chooser (the commands are given their files) and answers Yes to a question no
// option answered, the command line's default; the question and its answer are
// printed.
#pragma once

#include <string>

#include "platform/memory_window.h"

namespace cutimage {

class CliWindow : public MemoryWindow {
 public:
  MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
  void SetStatusText(const std::string& text) override;
};

}  // namespace cutimage
