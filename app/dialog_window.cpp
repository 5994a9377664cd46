/*
 * Implements the Window interface over the widgets built from the main window template. Each call
 * looks its control up by id and acts according to the widget's type. Message boxes and file
 * choosers go through the prompter, with the owner widget as their parent. An unknown id, or a
 * widget of another type, makes reads return empty or false and makes writes do nothing.
 */
#include "app/dialog_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "platform/controls.h"

namespace cutimage::app {

DialogWindow::DialogWindow(QWidget& owner, const std::map<int, QWidget*>& controls, Prompter& prompter)
    : owner_(owner), controls_(controls), prompter_(prompter) {}

// controls_ is a reference, so the map passed to the constructor must outlive this object.
QWidget* DialogWindow::Control(int controlId) const {
  auto found = controls_.find(controlId);
  return found == controls_.end() ? nullptr : found->second;
}

std::string DialogWindow::GetText(int controlId) {
  QWidget* widget = Control(controlId);
  // The order of tests is line edit, then label, then any button; swatches are line edits, so
  // their text is read as well.
  if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
  return std::string();
}

void DialogWindow::SetText(int controlId, const std::string& text) {
  QWidget* widget = Control(controlId);
  const QString value = QString::fromStdString(text);
  if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    box->setText(value);
    box->setCursorPosition(0);  // long paths show their beginning, as the platform's boxes do
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(value);
  }
}

bool DialogWindow::IsChecked(int controlId) {
  auto* button = qobject_cast<QAbstractButton*>(Control(controlId));
  // False both for unknown ids and for widgets that are not buttons.
  return button != nullptr && button->isChecked();
}

void DialogWindow::SetChecked(int controlId, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(Control(controlId))) button->setChecked(checked);
}

void DialogWindow::Enable(int controlId, bool enabled) {
  if (QWidget* widget = Control(controlId)) widget->setEnabled(enabled);
}

MessageAnswer DialogWindow::ShowMessage(const std::string& text, MessageButtons buttons) {
  // Every message box takes the application name as its title.
  return prompter_.ShowMessage(&owner_, ApplicationName(), text, buttons);
}

std::optional<std::string> DialogWindow::ChooseFileName(const std::string& filter) {
  return prompter_.ChooseOpenFile(&owner_, filter);
}

std::optional<std::string> DialogWindow::ChooseSaveFileName(const std::string& filter, const std::string& suggestedName) {
  return prompter_.ChooseSaveFile(&owner_, filter, suggestedName);
}

void DialogWindow::SetStatusText(const std::string& text) {
  auto* statusLine = qobject_cast<QLabel*>(Control(control::kStatusLine));
  // Without a status line in the template, the text is dropped.
  if (statusLine == nullptr) return;
  statusLine->setText(QString::fromStdString(text));
  // A command runs without returning to the event loop: show its progress now.
  if (statusLine->isVisible()) statusLine->repaint();
}

void* DialogWindow::StatusLineHandle() {
  QWidget* statusLine = Control(control::kStatusLine);
  // winId() gives the label a native window of its own the first time it is asked.
  return statusLine == nullptr ? nullptr : reinterpret_cast<void*>(statusLine->winId());
}

}  // namespace cutimage::app
