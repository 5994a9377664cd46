// The window seam on the command line: boxes come from options, message boxes go
// to standard error, the status line goes to standard output, and the file
// chooser answers with the file named on the command line.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/window.h"

namespace cutimage {

// Answers the Yes/No questions that no option answered. The command line answers
// Yes; the browser module asks the page's user.
using QuestionAnswerer = std::function<bool(const std::string& question)>;
void SetUnansweredQuestionAnswerer(QuestionAnswerer answerer);

class CliWindow : public Window {
 public:
  std::string GetText(int controlId) override;
  void SetText(int controlId, const std::string& text) override;
  bool IsChecked(int controlId) override;
  void SetChecked(int controlId, bool checked) override;
  void Enable(int, bool) override {}
  MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
  std::optional<std::string> ChooseFileName(const std::string& filter) override;
  void SetStatusText(const std::string& text) override;

  // The file the next chooser returns.
  void SetChosenFile(std::string path) { chosenFile_ = std::move(path); }
  // The answer to Yes/No questions; without one, the unanswered question answerer's.
  void SetAnswer(bool yes) { answerYes_ = yes; }

 private:
  std::map<int, std::string> texts_;
  std::map<int, bool> checked_;
  std::optional<std::string> chosenFile_;
  std::optional<bool> answerYes_;
};

}  // namespace cutimage
