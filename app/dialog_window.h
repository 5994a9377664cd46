// The window seam over the main window's widgets: the commands of the core read
// and write the controls by id, and ask their questions through the prompter.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/prompter.h"
#include "platform/window.h"

class QWidget;

namespace cutimage::app {

class DialogWindow final : public Window {
 public:
  // controls maps each control id to its widget; owner owns the message boxes.
  DialogWindow(QWidget& owner, const std::map<int, QWidget*>& controls, Prompter& prompter);

  std::string GetText(int controlId) override;
  void SetText(int controlId, const std::string& text) override;
  bool IsChecked(int controlId) override;
  void SetChecked(int controlId, bool checked) override;
  void Enable(int controlId, bool enabled) override;
  MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
  std::optional<std::string> ChooseFileName(const std::string& filter) override;
  std::optional<std::string> ChooseSaveFileName(const std::string& filter, const std::string& suggestedName) override;
  void SetStatusText(const std::string& text) override;
  // The status line's native window id (an HWND on Windows), which the maker's
  // device library may use to show its progress.
  void* StatusLineHandle() override;

 private:
  QWidget* Control(int controlId) const;

  QWidget& owner_;
  const std::map<int, QWidget*>& controls_;
  Prompter& prompter_;
};

}  // namespace cutimage::app
