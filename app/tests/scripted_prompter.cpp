/*
 * Records each message box and chooser filter a test triggers, and answers them front first from
 * the test's queues, so each queued answer or path is used once.
 */
#include "app/tests/scripted_prompter.h"

namespace cutimage::app::testing {

MessageAnswer ScriptedPrompter::ShowMessage(QWidget* owner, const QString& caption, const std::string& text,
                                            MessageButtons buttons) {
  messages.push_back({owner, caption, text, buttons});
  // An Ok-only box takes no queued answer, so queued answers stay for later questions.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (answers.empty()) return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::No;
  MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompter::ChooseOpenFile(QWidget*, const std::string& filter) {
  filters.push_back(filter);
  if (chosenFiles.empty()) return std::nullopt;
  std::string chosen = chosenFiles.front();
  chosenFiles.pop_front();
  return chosen;
}

std::optional<std::string> ScriptedPrompter::ChooseSaveFile(QWidget* owner, const std::string& filter,
                                                            const std::string&) {
  // The suggested name is ignored; the filter still lands in filters, as for an open chooser.
  return ChooseOpenFile(owner, filter);
}

}  // namespace cutimage::app::testing
