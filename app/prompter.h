// The modal questions the window asks the user: message boxes and the open-file
// chooser. The program uses the platform's own; tests put a scripted one in.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

class QWidget;

namespace cutimage::app {

class Prompter {
 public:
  virtual ~Prompter() = default;

  // A modal message box owned by owner, showing text unchanged under caption.
  virtual MessageAnswer ShowMessage(QWidget* owner, const QString& caption, const std::string& text,
                                    MessageButtons buttons) = 0;

  // A modal open-file chooser owned by owner, with a filter such as "*.bmp|*.bmp|".
  // The chosen path, or nothing when the user cancels.
  virtual std::optional<std::string> ChooseOpenFile(QWidget* owner, const std::string& filter) = 0;
  // The same, choosing one file or several; none when the user cancels. By default
  // the one file of ChooseOpenFile.
  virtual std::vector<std::string> ChooseOpenFiles(QWidget* owner, const std::string& filter);

  // A modal save-file chooser, suggestedName offered in the current directory.
  virtual std::optional<std::string> ChooseSaveFile(QWidget* owner, const std::string& filter,
                                                    const std::string& suggestedName) = 0;
};

// QMessageBox and QFileDialog.
class PlatformPrompter final : public Prompter {
 public:
  MessageAnswer ShowMessage(QWidget* owner, const QString& caption, const std::string& text,
                            MessageButtons buttons) override;
  std::optional<std::string> ChooseOpenFile(QWidget* owner, const std::string& filter) override;
  std::vector<std::string> ChooseOpenFiles(QWidget* owner, const std::string& filter) override;
  std::optional<std::string> ChooseSaveFile(QWidget* owner, const std::string& filter,
                                            const std::string& suggestedName) override;
};

// "*.bmp|*.bmp|" (description, pattern, each followed by "|") as Qt's name
// filters: "*.bmp (*.bmp)"; several pairs are joined by ";;", and the ";" that
// separates several patterns of one pair becomes a space.
QString QtNameFilters(const std::string& filter);

// The caption of every message box: the program file's name without its extension.
QString ApplicationName();
QString ProgramNameWithoutExtension(const QString& programPath);

}  // namespace cutimage::app
