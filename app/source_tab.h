// The preview's "Source and grid" tab: the source with the grid of the six boxes,
// and its pixel editor. Edit (or E) opens the source in the core's SheetEditSession,
// which decides what the tools, keys, pointer and buttons do; this tab turns the
// mouse on its canvas into picture pixels, redraws what each call answers, carries
// the clipboard to the platform's, asks the editor's questions, and writes the
// recovery file on a timer while there are unsaved changes.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pipeline/preview/sheet_edit_session.h"
#include "platform/window.h"

class QLabel;
class QShortcut;
class QTimer;

namespace cutimage::app {

class EditToolBar;
class PreviewCanvas;
class Prompter;

class SourceTab final : public QWidget {
  Q_OBJECT

 public:
  // boxes: the main window, whose six boxes and bit depth the editor reads and
  // writes; questions are asked through prompter.
  SourceTab(Window& boxes, Prompter& prompter, QWidget* parent);
  ~SourceTab() override;

  // The source to show when not editing (nullptr: none), and its file, which Edit
  // opens. While editing, the canvas keeps showing the edited sheet.
  void ShowSource(const SourcePreview* source, const std::string& path, bool keepPlace);
  // The six boxes changed: the edited sheet's grid follows them.
  void BoxesChanged(const CutRequest& request);
  // The folder of CutImage.ini, whose palette and Flag show the device's pixels.
  void SetConfigFolder(const std::string& folder) { configFolder_ = folder; }

  SheetEditSession* Session() { return session_.get(); }
  bool Editing() const { return session_ != nullptr; }
  // Ends editing. With unsaved changes, first asks "Save the changes to NAME?": Yes
  // saves, No gives them up; Cancel, or a save that fails, keeps everything as it
  // was and returns false.
  bool StopEditing();
  // "*" while the sheet has unsaved changes, for the window's title.
  std::string ChangedMark() const { return session_ ? session_->ChangedMark() : ""; }

  // Editing began or ended (the source may have been saved: read it again).
  std::function<void()> onEditingChanged;
  // The sheet changed or was saved: the title's mark may differ.
  std::function<void()> onSheetChanged;
  // The sheet was saved to path: its file, or after Save As the new one, which is
  // the sheet's file from now on.
  std::function<void(const std::string& path)> onSaved;

  // The parts of the tab, for tests and the screenshot.
  PreviewCanvas& Canvas() const { return *canvas_; }
  EditToolBar& Tools() const { return *tools_; }
  // The line below the canvas: the glyph under the pointer, and what the last
  // operation could not do.
  QString PointerText() const;
  QString ProblemText() const;

 private:
  void ConnectTools();
  void ConnectCanvas();
  void MakeShortcuts();
  void EditClicked(bool on);
  bool StartEditing();
  void AskAboutRecovery();
  void EndSession();
  void Carry(const EditOutcome& outcome);
  void RunCommand(EditCommand command);
  void Paste();
  void ImportPicture();
  void DropPicture(PixelPoint point, const QString& path);
  void CarryImport(const EditOutcome& outcome);
  void Save();
  void SaveAs();
  void ShowDevicePixels(bool on);
  void WriteRecoveryWhenDue();
  void WriteGridIntoBoxes();
  void ShowProblem(const std::string& problem);
  MessageAnswer Ask(const std::string& text, MessageButtons buttons);

  Window& boxes_;
  Prompter& prompter_;
  EditToolBar* tools_ = nullptr;
  PreviewCanvas* canvas_ = nullptr;
  QLabel* pointerText_ = nullptr;
  QLabel* problemText_ = nullptr;
  QTimer* recoveryTimer_ = nullptr;
  QShortcut* editKey_ = nullptr;
  std::vector<QShortcut*> editingKeys_;  // enabled while editing
  const SourcePreview* source_ = nullptr;
  std::string path_;
  std::string configFolder_;
  std::unique_ptr<SheetEditSession> session_;
};

}  // namespace cutimage::app
