// The window seam on the command line: boxes are set from options, message boxes
// go to standard error, the status line goes to standard output. It has no file
// chooser (the commands are given their files) and answers Yes to a question no
// option answered, the command line's default; the question and its answer are
// printed.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/window.h"

namespace cutimage {

class CliWindow : public Window {
 public:
  std::string GetText(int controlId) override;
  void SetText(int controlId, const std::string& text) override;
  bool IsChecked(int controlId) override;
  void SetChecked(int controlId, bool checked) override;
  void Enable(int, bool) override {}
  MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
  std::optional<std::string> ChooseFileName(const std::string&) override { return std::nullopt; }
  void SetStatusText(const std::string& text) override;

 private:
  std::map<int, std::string> texts_;
  std::map<int, bool> checked_;
};

}  // namespace cutimage
