/*
 * Implements the window seam for the native dialog, with every call finding its control by id
 * through GetDlgItem. Each call converts between the core's UTF-8 and the platform's UTF-16. When
 * no control has the id, the call does nothing or answers empty, unchecked or null. Questions go
 * to the prompter with the dialog as their owner.
 */
#include "win32/dialog_window.h"

#include <vector>

#include "platform/controls.h"
#include "platform/wide_text.h"

namespace cutimage::win32 {
namespace {

// BS_TYPEMASK keeps only the button-type bits, so a radio button still matches when it has other
// style flags set.
bool IsRadioButton(HWND control) {
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON;
}

}  // namespace

std::string WindowText(HWND window) {
  if (window == nullptr) return std::string();
  // One element more than the length, for the terminating zero that GetWindowTextW writes.
  std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  // Converts only the characters actually copied, so the padding zeros never reach the result.
  return Utf8Text(std::wstring_view(text.data(), static_cast<size_t>(length)));
}

std::string DialogWindow::GetText(int controlId) { return WindowText(Control(controlId)); }

void DialogWindow::SetText(int controlId, const std::string& text) {
  if (HWND control = Control(controlId)) SetWindowTextW(control, WideText(text).c_str());
}

bool DialogWindow::IsChecked(int controlId) {
  HWND control = Control(controlId);
  return control != nullptr && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DialogWindow::SetChecked(int controlId, bool checked) {
  HWND control = Control(controlId);
  if (control == nullptr) return;
  // Only checking a radio button clears its neighbours; unchecking one leaves the group alone.
  if (checked && IsRadioButton(control)) {
    // GetNextDlgGroupItem wraps round within the group, so the walk ends when it comes back to the
    // control; members that are not radio buttons are skipped.
    for (HWND other = GetNextDlgGroupItem(dialog_, control, FALSE); other != nullptr && other != control;
         other = GetNextDlgGroupItem(dialog_, other, FALSE)) {
      if (IsRadioButton(other)) SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
  SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DialogWindow::Enable(int controlId, bool enabled) {
  if (HWND control = Control(controlId)) EnableWindow(control, enabled);
}

MessageAnswer DialogWindow::ShowMessage(const std::string& text, MessageButtons buttons) {
  // The caption is always the application's name, and the dialog owns the message box.
  return prompter_.ShowMessage(dialog_, ApplicationName(), text, buttons);
}

std::optional<std::string> DialogWindow::ChooseFileName(const std::string& filter) {
  return prompter_.ChooseOpenFile(dialog_, filter);
}

std::optional<std::string> DialogWindow::ChooseSaveFileName(const std::string& filter, const std::string& suggestedName) {
  return prompter_.ChooseSaveFile(dialog_, filter, suggestedName);
}

void DialogWindow::SetStatusText(const std::string& text) {
  HWND statusLine = Control(control::kStatusLine);
  if (statusLine == nullptr) return;
  SetWindowTextW(statusLine, WideText(text).c_str());
  // A command runs inside its button's handler: show its progress now.
  UpdateWindow(statusLine);
}

// Returned untyped for the core; it is nullptr when the dialog has no status line.
void* DialogWindow::StatusLineHandle() { return Control(control::kStatusLine); }

}  // namespace cutimage::win32
