/*
 * Carries out the Prompter questions with QMessageBox and QFileDialog, and turns the program's
 * filter strings into Qt name filters. Each chooser opens in the current directory and gives back
 * paths through QFile::encodeName, or nothing when the dialog is not accepted. The base
 * ChooseOpenFiles wraps the one-file chooser for prompters that do not pick several files.
 */
#include "app/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace cutimage::app {

MessageAnswer PlatformPrompter::ShowMessage(QWidget* owner, const QString& caption, const std::string& text,
                                            MessageButtons buttons) {
  QMessageBox::StandardButtons shown = QMessageBox::Ok;
  // Ok alone unless the caller asked for Yes and No, with or without Cancel.
  if (buttons == MessageButtons::YesNo) shown = QMessageBox::Yes | QMessageBox::No;
  if (buttons == MessageButtons::YesNoCancel) shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  QMessageBox box(QMessageBox::NoIcon, caption, QString::fromStdString(text), shown, owner);
  box.setTextFormat(Qt::PlainText);  // the text is shown as it is, never as markup
  const int pressed = box.exec();  // Escape or closing the box presses Cancel where there is one
  // A box with only Ok answers Ok, whichever way it was closed.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (pressed == QMessageBox::Yes) return MessageAnswer::Yes;
  // Any other result, such as No, counts as No.
  return pressed == QMessageBox::Cancel ? MessageAnswer::Cancel : MessageAnswer::No;
}

std::optional<std::string> PlatformPrompter::ChooseOpenFile(QWidget* owner, const std::string& filter) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);  // a typed name need not exist yet
  dialog.setNameFilter(QtNameFilters(filter));
  dialog.setDirectory(QDir::currentPath());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  // encodeName turns the name into the local 8-bit file name encoding.
  return QFile::encodeName(chosen.front()).toStdString();
}

std::vector<std::string> Prompter::ChooseOpenFiles(QWidget* owner, const std::string& filter) {
  // The default answer: the one chosen file as a one-element list, or an empty list on cancel.
  if (std::optional<std::string> chosen = ChooseOpenFile(owner, filter)) return {*chosen};
  return {};
}

std::vector<std::string> PlatformPrompter::ChooseOpenFiles(QWidget* owner, const std::string& filter) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Unlike ChooseOpenFile, every chosen file must already exist.
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilter(QtNameFilters(filter));
  dialog.setDirectory(QDir::currentPath());
  std::vector<std::string> chosen;
  if (dialog.exec() != QDialog::Accepted) return chosen;
  for (const QString& file : dialog.selectedFiles()) chosen.push_back(QFile::encodeName(file).toStdString());
  return chosen;
}

std::optional<std::string> PlatformPrompter::ChooseSaveFile(QWidget* owner, const std::string& filter,
                                                            const std::string& suggestedName) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QtNameFilters(filter));
  dialog.setDirectory(QDir::currentPath());
  // The suggested name is filled into the name field.
  dialog.selectFile(QString::fromStdString(suggestedName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen.front()).toStdString();
}

QString QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Stepping by pairs stops before a lone trailing part. For example, "Pictures|*.png;*.bmp|"
  // splits into "Pictures", "*.png;*.bmp" and "", and gives the one filter "Pictures (*.png
  // *.bmp)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // A pair that is empty on both sides, as in "...||", ends the list.
    if (parts[i].isEmpty() && parts[i + 1].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters.push_back(parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

QString ProgramNameWithoutExtension(const QString& programPath) {
  // Only the last extension goes, so "cutimage.exe" gives "cutimage" and "a.b.exe" gives "a.b".
  return QFileInfo(programPath).completeBaseName();
}

QString ApplicationName() { return ProgramNameWithoutExtension(QCoreApplication::applicationFilePath()); }

}  // namespace cutimage::app
