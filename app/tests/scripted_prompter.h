// A prompter for tests: message boxes are recorded and answered from a queue, and
// file choosers return the paths the test queued (nothing queued: cancelled).
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/prompter.h"

namespace cutimage::app::testing {

struct ShownMessage {
  QWidget* owner;
  QString caption;
  std::string text;
  MessageButtons buttons;
};

class ScriptedPrompter final : public Prompter {
 public:
  MessageAnswer ShowMessage(QWidget* owner, const QString& caption, const std::string& text,
                            MessageButtons buttons) override;
  std::optional<std::string> ChooseOpenFile(QWidget* owner, const std::string& filter) override;
  // Answered from chosenFiles too.
  std::optional<std::string> ChooseSaveFile(QWidget* owner, const std::string& filter,
                                            const std::string& suggestedName) override;

  // For questions; one that no answer was queued for is answered No, or Cancel where
  // it is offered, which changes nothing.
  std::deque<MessageAnswer> answers;
  std::deque<std::string> chosenFiles;
  std::vector<ShownMessage> messages;
  std::vector<std::string> filters;  // of every chooser shown
};

}  // namespace cutimage::app::testing
