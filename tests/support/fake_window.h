// A scripted window for tests: boxes are a map, messages are recorded, and the
// answers to questions and file choosers come from queues the test fills.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace cutimage::testing {

class FakeWindow : public Window {
 public:
  std::string GetText(int controlId) override { return texts[controlId]; }
  void SetText(int controlId, const std::string& text) override { texts[controlId] = text; }
  bool IsChecked(int controlId) override { return checked[controlId]; }
  void SetChecked(int controlId, bool value) override { checked[controlId] = value; }
  void Enable(int controlId, bool value) override { enabled[controlId] = value; }

  MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override {
    messages.push_back(text);
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers.empty()) return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::No;
    MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::optional<std::string> ChooseFileName(const std::string& filter) override {
    filters.push_back(filter);
    if (chosenFiles.empty()) return std::nullopt;  // cancelled
    std::optional<std::string> chosen = chosenFiles.front();
    chosenFiles.pop_front();
    return chosen;
  }

  // Answered from chosenFiles too.
  std::optional<std::string> ChooseSaveFileName(const std::string& filter, const std::string&) override {
    return ChooseFileName(filter);
  }

  void SetStatusText(const std::string& text) override {
    status = text;
    statusHistory.push_back(text);
  }

  std::map<int, std::string> texts;
  std::map<int, bool> checked;
  std::map<int, bool> enabled;
  std::vector<std::string> messages;
  std::deque<MessageAnswer> answers;  // for questions; when empty No, or Cancel where offered
  std::deque<std::optional<std::string>> chosenFiles;    // nullopt: the user cancels
  std::vector<std::string> filters;
  std::string status;
  std::vector<std::string> statusHistory;
};

}  // namespace cutimage::testing
