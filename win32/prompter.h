// The modal questions the window asks the user: message boxes and the open-file
// chooser. The program uses the platform's own; tests put a scripted one in.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace cutimage::win32 {

class Prompter {
 public:
  virtual ~Prompter() = default;

  // A modal message box owned by owner, showing text unchanged under caption.
  virtual MessageAnswer ShowMessage(HWND owner, const std::string& caption, const std::string& text,
                                    MessageButtons buttons) = 0;

  // A modal open-file chooser owned by owner, with a filter such as "*.bmp|*.bmp|".
  // The chosen path, or nothing when the user cancels.
  virtual std::optional<std::string> ChooseOpenFile(HWND owner, const std::string& filter) = 0;
  // The same, choosing one file or several; none when the user cancels. By default
  // the one file of ChooseOpenFile.
  virtual std::vector<std::string> ChooseOpenFiles(HWND owner, const std::string& filter);

  // The common save-file dialog, suggestedName offered in the current directory.
  virtual std::optional<std::string> ChooseSaveFile(HWND owner, const std::string& filter,
                                                    const std::string& suggestedName) = 0;
};

// MessageBoxW and the common open-file dialog.
class SystemPrompter final : public Prompter {
 public:
  MessageAnswer ShowMessage(HWND owner, const std::string& caption, const std::string& text,
                            MessageButtons buttons) override;
  std::optional<std::string> ChooseOpenFile(HWND owner, const std::string& filter) override;
  std::vector<std::string> ChooseOpenFiles(HWND owner, const std::string& filter) override;
  std::optional<std::string> ChooseSaveFile(HWND owner, const std::string& filter,
                                            const std::string& suggestedName) override;
};

// "*.bmp|*.bmp|" (description, pattern, each followed by "|") as the open-file
// dialog takes it: each "|" a zero character, the whole ended by one more.
std::wstring OpenFileFilter(const std::string& filter);

// The caption of every message box: the program file's name without its extension.
std::string ApplicationName();

}  // namespace cutimage::win32
