// The native main window opened in a fresh temporary start-up directory, without a
// modal run of its own, and driven through window messages as a user would: keys
// typed into the boxes, buttons clicked, Enter and Escape through the dialog
// manager. Message boxes and file choosers are answered by a scripted prompter.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/device_library.h"
#include "tests/support/test_files.h"
#include "win32/cut_image_dlg.h"
#include "win32/dialog_window.h"
#include "win32/prompter.h"

namespace cutimage::win32::testing {

// usb_cam770.ini of a simulated device with 16 KiB of flash in flash.img.
inline constexpr const char* kDeviceIni = "[Flash]\nImage=flash.img\nSize=0x4000\n";

struct ShownMessage {
  HWND owner;
  std::string caption;
  std::string text;
  MessageButtons buttons;
};

class ScriptedPrompter final : public Prompter {
 public:
  MessageAnswer ShowMessage(HWND owner, const std::string& caption, const std::string& text,
                            MessageButtons buttons) override;
  std::optional<std::string> ChooseOpenFile(HWND owner, const std::string& filter) override;
  // Answered from chosenFiles too.
  std::optional<std::string> ChooseSaveFile(HWND owner, const std::string& filter,
                                            const std::string& suggestedName) override;

  std::deque<MessageAnswer> answers;      // for questions; an unexpected one is answered No, or Cancel where offered
  std::deque<std::string> chosenFiles;    // nothing queued: the chooser is cancelled
  std::vector<ShownMessage> messages;
  std::vector<std::string> filters;       // of every chooser shown
};

class OpenDialog {
 public:
  // Writes startFiles (name -> content) into the start-up directory, makes it the
  // current directory and opens the window there. The device is the simulated one
  // unless another is given.
  explicit OpenDialog(const std::map<std::string, std::string>& startFiles = {},
                      std::unique_ptr<DeviceLibrary> device = nullptr);

  CCutImageDlg& dialog() { return *dialog_; }
  HWND window() const { return dialog_->Handle(); }
  ScriptedPrompter& prompter() { return *prompter_; }
  const std::string& startDir() const { return startDir_.path(); }
  std::string operator/(const std::string& name) const { return startDir_ / name; }

  HWND Control(int controlId) const { return GetDlgItem(window(), controlId); }
  std::string Text(int controlId) const { return WindowText(Control(controlId)); }
  bool Checked(int controlId) const;
  bool Enabled(int controlId) const { return IsWindowEnabled(Control(controlId)) != FALSE; }

  // A mouse click on the control.
  void Click(int controlId);
  // Clicks into the box, selects its text, deletes it and types text key by key.
  void Type(int controlId, const std::string& text);
  // Types the six numbers: FontWidth, FontHeight, Col Num, Row Num, Offset X, Offset Y.
  void TypeNumbers(int width, int height, int cols, int rows, int offsetX, int offsetY);
  // Queues path for the chooser and clicks the "..." beside SourceFile.
  void ChooseSource(const std::string& path);
  // Gives the control the focus, as a click does, and presses key there, the
  // message going through the dialog manager as in a modal run.
  void Press(int controlId, UINT key);

 private:
  cutimage::testing::TempDir startDir_;
  cutimage::testing::CurrentDirectoryGuard restoreDirectory_;
  ScriptedPrompter* prompter_ = nullptr;
  std::unique_ptr<CCutImageDlg> dialog_;
};

// What a preview canvas paints over its whole client area, read back pixel by pixel
// from its own painting code, drawn into a bitmap in memory.
class Painted {
 public:
  explicit Painted(PreviewCanvas& canvas);
  ~Painted();
  Painted(const Painted&) = delete;
  Painted& operator=(const Painted&) = delete;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // As a COLORREF: red in the low byte.
  COLORREF At(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  HDC drawing_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  const uint32_t* pixels_ = nullptr;
};

// Runs answer on the first window of this thread with the given caption that
// appears while the modal loop started by show runs; answer must close it.
void AnswerModal(const std::string& caption, const std::function<void(HWND)>& answer,
                 const std::function<void()>& show);

// Dispatches the messages waiting for this thread.
void PumpMessages();

}  // namespace cutimage::win32::testing
