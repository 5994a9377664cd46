#include "cli/cli_window.h"

#include <cstdio>

#include "platform/console.h"

namespace cutimage {
namespace {

QuestionAnswerer& UnansweredQuestionAnswerer() {
  static QuestionAnswerer answerer = [](const std::string&) { return true; };
  return answerer;
}

}  // namespace

void SetUnansweredQuestionAnswerer(QuestionAnswerer answerer) { UnansweredQuestionAnswerer() = std::move(answerer); }

std::string CliWindow::GetText(int controlId) {
  auto found = texts_.find(controlId);
  return found == texts_.end() ? std::string() : found->second;
}

void CliWindow::SetText(int controlId, const std::string& text) { texts_[controlId] = text; }

bool CliWindow::IsChecked(int controlId) {
  auto found = checked_.find(controlId);
  return found != checked_.end() && found->second;
}

void CliWindow::SetChecked(int controlId, bool checked) { checked_[controlId] = checked; }

MessageAnswer CliWindow::ShowMessage(const std::string& text, MessageButtons buttons) {
  if (buttons == MessageButtons::Ok) {
    WriteLine(stderr, text);
    return MessageAnswer::Ok;
  }
  const bool yes = answerYes_ ? *answerYes_ : UnansweredQuestionAnswerer()(text);
  WriteLine(stderr, text + (yes ? " Yes" : " No"));
  return yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<std::string> CliWindow::ChooseFileName(const std::string&) {
  std::optional<std::string> chosen = std::move(chosenFile_);
  chosenFile_.reset();
  return chosen;
}

void CliWindow::SetStatusText(const std::string& text) {
  WriteLine(stdout, text);
}

}  // namespace cutimage
