// The window seam: the only way a command talks to "the window".
// The Qt dialog, the command line and the tests' scripted fake implement it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cutimage {

// YesNoCancel: "save before ...?" questions, where Cancel (or closing the box) gives up.
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class Window {
 public:
  virtual ~Window() = default;

  // Text of an edit box or static control, by control id.
  virtual std::string GetText(int controlId) = 0;
  virtual void SetText(int controlId, const std::string& text) = 0;

  // State of a check box or radio button.
  virtual bool IsChecked(int controlId) = 0;
  virtual void SetChecked(int controlId, bool checked) = 0;

  virtual void Enable(int controlId, bool enabled) = 0;

  // A modal message box with the application's name as caption.
  virtual MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) = 0;

  // An open-file chooser with a filter such as "*.bmp|*.bmp|". Returns the chosen
  // path, or nothing when the user cancels. Use ChooseFile() in file_chooser.h,
  // which also moves the current directory to the chosen file's folder.
  virtual std::optional<std::string> ChooseFileName(const std::string& filter) = 0;

  // A save-file chooser with a filter as above, offering suggestedName. The chosen
  // path, or nothing when the user cancels or the front end has no chooser.
  virtual std::optional<std::string> ChooseSaveFileName(const std::string& filter, const std::string& suggestedName) {
    (void)filter;
    (void)suggestedName;
    return std::nullopt;
  }

  // Replaces the text of the status line.
  virtual void SetStatusText(const std::string& text) = 0;

  // The status line as the device library sees it: an opaque handle that a
  // vendor library may use; nullptr when the front end has none.
  virtual void* StatusLineHandle() { return nullptr; }
};

// Shorthands for the reporting helpers every command uses.
inline void ShowMessage(Window& window, const std::string& text) {
  window.ShowMessage(text, MessageButtons::Ok);
}
inline bool AskYesNo(Window& window, const std::string& question) {
  return window.ShowMessage(question, MessageButtons::YesNo) == MessageAnswer::Yes;
}
// Puts "Error Code= %d" filled with code into the status line.
void ShowErrorCode(Window& window, int32_t code);

}  // namespace cutimage
