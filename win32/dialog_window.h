// The window seam over the native dialog's controls: the commands of the core read
// and write the controls by id, and ask their questions through the prompter.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/window.h"
#include "win32/prompter.h"

namespace cutimage::win32 {

// The text of a window or control, UTF-8; empty for no window.
std::string WindowText(HWND window);

class DialogWindow final : public Window {
 public:
  DialogWindow(HWND dialog, Prompter& prompter) : dialog_(dialog), prompter_(prompter) {}

  std::string GetText(int controlId) override;
  void SetText(int controlId, const std::string& text) override;
  bool IsChecked(int controlId) override;
  // Checking a radio button clears the others of its group, as a click does.
  void SetChecked(int controlId, bool checked) override;
  void Enable(int controlId, bool enabled) override;
  MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
  std::optional<std::string> ChooseFileName(const std::string& filter) override;
  std::optional<std::string> ChooseSaveFileName(const std::string& filter, const std::string& suggestedName) override;
  void SetStatusText(const std::string& text) override;
  // The status line's HWND, where the maker's device library shows its progress.
  void* StatusLineHandle() override;

 private:
  HWND Control(int controlId) const { return GetDlgItem(dialog_, controlId); }

  HWND dialog_;
  Prompter& prompter_;
};

}  // namespace cutimage::win32
