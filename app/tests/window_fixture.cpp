/*
 * Drives the main window in tests. The constructor fills a temporary directory, makes it the
 * current directory and opens the dialog there. The other methods find controls by id through the
 * dialog and send them mouse clicks and key presses with QTest. ChooseSource uses prompter_, the
 * raw pointer kept after the dialog took ownership of the prompter: it queues a path before the
 * click, so the answer is ready when the chooser asks.
 */
#include "app/tests/window_fixture.h"

#include <QLabel>
#include <QTest>
#include <filesystem>

#include "device/simulated_flash.h"
#include "platform/controls.h"

namespace cutimage::app::testing {

OpenWindow::OpenWindow(const std::map<std::string, std::string>& startFiles, std::unique_ptr<DeviceLibrary> device) {
  // The files are written before the dialog is constructed, so they exist from its first moment.
  for (const auto& [name, content] : startFiles) cutimage::testing::WriteText(startDir_ / name, content);
  std::filesystem::current_path(startDir_.path());
  auto prompter = std::make_unique<ScriptedPrompter>();
  // The pointer is taken before the unique_ptr moves into the dialog, which then owns the
  // prompter; prompter_ stays valid only while dialog_ lives.
  prompter_ = prompter.get();
  if (device == nullptr) device = std::make_unique<SimulatedFlash>();
  dialog_ = std::make_unique<CCutImageDlg>(std::move(device), std::move(prompter));
  dialog_->show();
  dialog_->activateWindow();
  // A window that never becomes active only produces a warning, so the test still goes on.
  if (!QTest::qWaitForWindowActive(dialog_.get())) qWarning("the window did not become active");
}

OpenWindow::~OpenWindow() = default;

// qobject_cast returns nullptr when the control is not a QLineEdit.
QLineEdit* OpenWindow::Box(int controlId) const { return qobject_cast<QLineEdit*>(dialog_->Control(controlId)); }

QAbstractButton* OpenWindow::Button(int controlId) const {
  return qobject_cast<QAbstractButton*>(dialog_->Control(controlId));
}

QString OpenWindow::StatusText() const {
  return qobject_cast<QLabel*>(dialog_->Control(control::kStatusLine))->text();
}

void OpenWindow::Click(int controlId) { QTest::mouseClick(dialog_->Control(controlId), Qt::LeftButton); }

void OpenWindow::Press(int controlId, Qt::Key key) {
  QWidget* control = dialog_->Control(controlId);
  // Focus is given first, so the key reaches a control that holds the keyboard focus, as it would
  // when a user presses it.
  control->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(control, key);
}

void OpenWindow::Type(int controlId, const QString& text) {
  QLineEdit* box = Box(controlId);
  QTest::mouseClick(box, Qt::LeftButton);
  // The click alone only places the cursor; selecting all and deleting clears old text, so typing
  // "16" over "8" leaves "16", not "816".
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

void OpenWindow::TypeNumbers(int width, int height, int cols, int rows, int offsetX, int offsetY) {
  Type(control::kFontWidthBox, QString::number(width));
  Type(control::kFontHeightBox, QString::number(height));
  Type(control::kColNumBox, QString::number(cols));
  Type(control::kRowNumBox, QString::number(rows));
  Type(control::kOffsetXBox, QString::number(offsetX));
  Type(control::kOffsetYBox, QString::number(offsetY));
}

void OpenWindow::ChooseSource(const std::string& path) {
  prompter_->chosenFiles.push_back(path);
  Click(control::kSelectSourceButton);
}

}  // namespace cutimage::app::testing
