#include "cli/cli_window.h"

#include <cstdio>

#include "platform/console.h"

namespace cutimage {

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
  WriteLine(stderr, text + " Yes");
  return MessageAnswer::Yes;
}

void CliWindow::SetStatusText(const std::string& text) { WriteLine(stdout, text); }

}  // namespace cutimage
