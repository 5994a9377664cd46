// The main window opened in a fresh temporary start-up directory, driven through
// its real widgets with mouse clicks and typed keys.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/cut_image_dlg.h"
#include "app/tests/scripted_prompter.h"
#include "tests/support/test_files.h"

namespace cutimage::app::testing {

// usb_cam770.ini of a simulated device with 16 KiB of flash in flash.img.
inline constexpr const char* kDeviceIni = "[Flash]\nImage=flash.img\nSize=0x4000\n";

class OpenWindow {
 public:
  // Writes startFiles (name -> content) into the start-up directory, makes it the
  // current directory and opens the window there, shown and active.
  // The device is the simulated one unless another is given.
  explicit OpenWindow(const std::map<std::string, std::string>& startFiles = {},
                      std::unique_ptr<DeviceLibrary> device = nullptr);
  ~OpenWindow();

  CCutImageDlg& dialog() { return *dialog_; }
  ScriptedPrompter& prompter() { return *prompter_; }
  const std::string& startDir() const { return startDir_.path(); }
  std::string operator/(const std::string& name) const { return startDir_ / name; }

  QLineEdit* Box(int controlId) const;
  QAbstractButton* Button(int controlId) const;
  QString StatusText() const;

  void Click(int controlId);
  // Gives the control the keyboard focus and presses key there.
  void Press(int controlId, Qt::Key key);
  // Clicks into the box, clears it and types text.
  void Type(int controlId, const QString& text);
  // Types the six numbers: FontWidth, FontHeight, Col Num, Row Num, Offset X, Offset Y.
  void TypeNumbers(int width, int height, int cols, int rows, int offsetX, int offsetY);
  // Queues path for the chooser and clicks the "..." beside SourceFile.
  void ChooseSource(const std::string& path);

 private:
  cutimage::testing::TempDir startDir_;
  cutimage::testing::CurrentDirectoryGuard restoreDirectory_;
  ScriptedPrompter* prompter_ = nullptr;
  std::unique_ptr<CCutImageDlg> dialog_;
};

// Calls answer with the first modal dialog of type T that opens, from inside that
// dialog's own event loop; answer must close it.
template <typename T>
void WhenModalOpens(QObject* context, std::function<void(T*)> answer) {
  auto* poll = new QTimer(context);
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll->stop();
    poll->deleteLater();
    answer(dialog);
  });
  poll->start();
}

}  // namespace cutimage::app::testing
