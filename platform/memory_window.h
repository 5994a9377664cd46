// A window whose boxes and buttons are values in memory and which has no file
// chooser: the base of the front ends that show no dialog (the command line, the
// browser module), which are given their files and type their numbers in. What it
// does with messages and the status line is each front end's own.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/window.h"

namespace cutimage {

class MemoryWindow : public Window {
 public:
  std::string GetText(int controlId) override {
    auto found = texts_.find(controlId);
    return found == texts_.end() ? std::string() : found->second;
  }
  void SetText(int controlId, const std::string& text) override { texts_[controlId] = text; }
  bool IsChecked(int controlId) override {
    auto found = checked_.find(controlId);
    return found != checked_.end() && found->second;
  }
  void SetChecked(int controlId, bool checked) override { checked_[controlId] = checked; }
  void Enable(int, bool) override {}
  std::optional<std::string> ChooseFileName(const std::string&) override { return std::nullopt; }

 private:
  std::map<int, std::string> texts_;
  std::map<int, bool> checked_;
};

}  // namespace cutimage
