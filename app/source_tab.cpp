#include "app/source_tab.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <utility>

#include "app/edit_tool_bar.h"
#include "app/preview_canvas.h"
#include "app/prompter.h"
#include "edit/device_pixels.h"
#include "image/palette.h"
#include "pipeline/validate.h"

namespace cutimage::app {
namespace {

// How often the timer asks whether the recovery file is due; the editor decides.
constexpr int kRecoveryCheckMilliseconds = 1000;
constexpr const char* kBitmapFilter = "*.bmp|*.bmp|";
constexpr const char* kPictureFilter = "*.png;*.bmp;*.svg|*.png;*.bmp;*.svg|";

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

SourceTab::SourceTab(Window& boxes, Prompter& prompter, QWidget* parent)
    : QWidget(parent), boxes_(boxes), prompter_(prompter) {
  tools_ = new EditToolBar(this);
  canvas_ = new PreviewCanvas(this);
  pointerText_ = new QLabel(this);
  problemText_ = new QLabel(this);
  for (QLabel* label : {pointerText_, problemText_}) {
    label->setTextFormat(Qt::PlainText);
    label->hide();
  }
  problemText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* statusRow = new QHBoxLayout;
  statusRow->addWidget(pointerText_);
  statusRow->addWidget(problemText_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tools_);
  layout->addWidget(canvas_, 1);
  layout->addLayout(statusRow);

  recoveryTimer_ = new QTimer(this);
  recoveryTimer_->setInterval(kRecoveryCheckMilliseconds);
  connect(recoveryTimer_, &QTimer::timeout, this, &SourceTab::WriteRecoveryWhenDue);
  tools_->EditButton().setEnabled(false);
  ConnectTools();
  ConnectCanvas();
  MakeShortcuts();
}

SourceTab::~SourceTab() = default;

void SourceTab::ConnectTools() {
  connect(tools_, &EditToolBar::editClicked, this, &SourceTab::EditClicked);
  connect(tools_, &EditToolBar::toolChosen, this, [this](EditTool tool) {
    if (session_) session_->SetTool(tool);
  });
  connect(tools_, &EditToolBar::indexChosen, this, [this](uint8_t index) {
    if (session_) session_->SetIndex(index);
  });
  connect(tools_, &EditToolBar::commandChosen, this, &SourceTab::RunCommand);
  connect(tools_, &EditToolBar::pasteClicked, this, &SourceTab::Paste);
  connect(tools_, &EditToolBar::importPictureClicked, this, &SourceTab::ImportPicture);
  connect(tools_, &EditToolBar::saveClicked, this, &SourceTab::Save);
  connect(tools_, &EditToolBar::saveAsClicked, this, &SourceTab::SaveAs);
  connect(tools_, &EditToolBar::devicePixelsClicked, this, &SourceTab::ShowDevicePixels);
}

// The left button draws with the chosen index, the right one with the background;
// the middle one is no tool's.
void SourceTab::ConnectCanvas() {
  connect(canvas_, &PreviewCanvas::pointerPressed, this, [this](PixelPoint point, Qt::MouseButton button) {
    if (!session_ || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    ShowProblem("");
    Carry(session_->PointerDown(point, button == Qt::LeftButton ? PointerButton::Left : PointerButton::Right));
  });
  connect(canvas_, &PreviewCanvas::pointerMoved, this, [this](PixelPoint point) {
    if (!session_) return;
    pointerText_->setText(QString::fromStdString(session_->PointerText(point)));
    Carry(session_->PointerMove(point));
  });
  connect(canvas_, &PreviewCanvas::pointerReleased, this, [this](PixelPoint point, Qt::MouseButton button) {
    if (!session_ || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    Carry(session_->PointerUp(point));
  });
  connect(canvas_, &PreviewCanvas::pictureDropped, this, &SourceTab::DropPicture);
}

// The editor's keys work while the Source tab is shown in the active preview
// window (a shortcut of a hidden widget never fires); a text box elsewhere keeps
// its letters. Save, Paste and the Edit toggle are the window's own.
void SourceTab::MakeShortcuts() {
  editKey_ = new QShortcut(QKeySequence(Qt::Key_E), this);
  connect(editKey_, &QShortcut::activated, this, [this] { tools_->EditButton().click(); });
  for (const EditShortcut& shortcut : EditShortcuts()) {
    auto* key = new QShortcut(QKeySequence(QString::fromLatin1(shortcut.keys)), this);
    if (shortcut.tool) {
      connect(key, &QShortcut::activated, this, [this, tool = *shortcut.tool] { tools_->ToolButton(tool).click(); });
    } else if (shortcut.command) {
      connect(key, &QShortcut::activated, this, [this, command = *shortcut.command] { RunCommand(command); });
    }
    editingKeys_.push_back(key);
  }
  for (const auto& [keys, action] : {std::pair{QKeySequence::Save, &SourceTab::Save},
                                     std::pair{QKeySequence::Paste, &SourceTab::Paste}}) {
    auto* key = new QShortcut(keys, this);
    connect(key, &QShortcut::activated, this, action);
    editingKeys_.push_back(key);
  }
  for (QShortcut* key : editingKeys_) key->setEnabled(false);
}

void SourceTab::ShowSource(const SourcePreview* source, const std::string& path, bool keepPlace) {
  source_ = source;
  if (!session_) {
    path_ = path;
    canvas_->SetView(source, keepPlace);
  }
  tools_->EditButton().setEnabled(source != nullptr || session_ != nullptr);
}

void SourceTab::BoxesChanged(const CutRequest& request) {
  if (session_) session_->SetGrid(request);
}

void SourceTab::EditClicked(bool on) {
  const bool editing = on ? StartEditing() : !StopEditing();
  tools_->ShowEditing(editing);
}

bool SourceTab::StartEditing() {
  if (session_) return true;
  Result<SheetEditSession> opened = SheetEditSession::Open(path_, ReadCutRequest(boxes_));
  if (!opened) {
    Ask(opened.error(), MessageButtons::Ok);
    return false;
  }
  session_ = std::make_unique<SheetEditSession>(std::move(*opened));
  SheetEditor& editor = session_->Editor();
  if (editor.GridFromMap()) WriteCutRequest(boxes_, editor.Request());
  AskAboutRecovery();
  // The view takes the sheet as it is now (a recovered one may be larger) under the
  // boxes' grid, which the map's or the recovered one is by now.
  session_->SetGrid(ReadCutRequest(boxes_));
  if (!editor.Warnings().empty()) Ask(JoinLines(editor.Warnings()), MessageButtons::Ok);

  tools_->ShowEditing(true);
  tools_->SetSwatchColours(editor.Edit().Palette());
  tools_->SetTool(session_->Tool());
  tools_->SetIndex(session_->Index());
  ShowDevicePixels(tools_->DevicePixelsButton().isChecked());
  canvas_->SetView(&session_->View(), true);
  canvas_->AcceptPictureDrops(true);
  for (QShortcut* key : editingKeys_) key->setEnabled(true);
  pointerText_->clear();
  ShowProblem("");
  pointerText_->show();
  problemText_->show();
  recoveryTimer_->start();
  if (onEditingChanged) onEditingChanged();
  if (onSheetChanged) onSheetChanged();
  return true;
}

// A recovery file of the sheet: restored (its pixels, colours and grid) or removed,
// as the user answers.
void SourceTab::AskAboutRecovery() {
  if (!OfferRecovery(boxes_, session_->Editor())) return;
  session_->SheetReplaced();
  WriteGridIntoBoxes();
}

bool SourceTab::StopEditing() {
  if (!session_) return true;
  if (!SaveBeforeClosing(boxes_, session_->Editor())) return false;
  EndSession();
  return true;
}

void SourceTab::EndSession() {
  recoveryTimer_->stop();
  for (QShortcut* key : editingKeys_) key->setEnabled(false);
  canvas_->SetView(source_, true);
  canvas_->AcceptPictureDrops(false);
  session_.reset();
  tools_->ShowEditing(false);
  tools_->EditButton().setEnabled(source_ != nullptr);
  pointerText_->hide();
  problemText_->hide();
  if (onEditingChanged) onEditingChanged();
  if (onSheetChanged) onSheetChanged();
}

// Redraws what changed; a sheet that changed size (a row of cells added, or its
// undo) is shown anew and its grid goes into the boxes, so that the cut takes it.
void SourceTab::Carry(const EditOutcome& outcome) {
  if (outcome.redraw.resized) {
    canvas_->Refresh();
    WriteGridIntoBoxes();
  } else {
    canvas_->RedrawPicture(outcome.redraw.area);
  }
  if (!outcome.problem.empty()) ShowProblem(outcome.problem);
  if (onSheetChanged) onSheetChanged();
}

void SourceTab::RunCommand(EditCommand command) {
  if (!session_) return;
  ShowProblem("");
  const EditOutcome outcome = session_->Run(command);
  Carry(outcome);
  if ((command == EditCommand::Copy || command == EditCommand::Cut) && outcome.problem.empty()) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(session_->ClipboardText()));
  }
}

void SourceTab::Paste() {
  if (!session_) return;
  ShowProblem("");
  Carry(session_->Paste(QGuiApplication::clipboard()->text().toStdString()));
}

void SourceTab::ImportPicture() {
  if (!session_) return;
  const std::optional<std::string> path = prompter_.ChooseOpenFile(window(), kPictureFilter);
  if (!path) return;
  CarryImport(session_->ImportPictureFile(*path));
}

void SourceTab::DropPicture(PixelPoint point, const QString& path) {
  if (!session_) return;
  CarryImport(session_->ImportPictureFile(path.toStdString(), point));
}

// A picture that could not be read or does not fit is told in a message box; the
// sheet stays as it was.
void SourceTab::CarryImport(const EditOutcome& outcome) {
  ShowProblem("");
  if (!outcome.problem.empty()) {
    Ask(outcome.problem, MessageButtons::Ok);
    return;
  }
  Carry(outcome);
}

void SourceTab::Save() {
  if (!session_) return;
  if (Status saved = session_->Editor().Save(); !saved) {
    Ask(saved.error(), MessageButtons::Ok);
  } else if (onSaved) {
    onSaved(path_);
  }
  if (onSheetChanged) onSheetChanged();
}

void SourceTab::SaveAs() {
  if (!session_) return;
  SheetEditor& editor = session_->Editor();
  const std::optional<std::string> path = prompter_.ChooseSaveFile(window(), kBitmapFilter, editor.Name());
  if (!path) return;
  if (Status saved = editor.SaveAs(*path); !saved) {
    Ask(saved.error(), MessageButtons::Ok);
    return;
  }
  path_ = editor.Path();
  if (onSaved) onSaved(path_);
  if (onSheetChanged) onSheetChanged();
}

// The device's pixels: the sheet's indices through the cut's remapping, with the
// palette and Flag of CutImage.ini.
void SourceTab::ShowDevicePixels(bool on) {
  if (!session_) return;
  session_->ShowDevicePixels(on, configFolder_);
  canvas_->Refresh();
}

void SourceTab::WriteRecoveryWhenDue() {
  if (!session_) return;
  SheetEditor& editor = session_->Editor();
  const WallTime now = std::chrono::system_clock::now();
  if (!editor.RecoveryDue(now)) return;
  if (Status written = editor.WriteRecovery(now); !written) ShowProblem(written.error());
}

// The sheet's grid into the six boxes; the bit depth stays the one chosen.
void SourceTab::WriteGridIntoBoxes() {
  CutRequest request = session_->Editor().Request();
  request.Bits = ReadCutRequest(boxes_).Bits;
  WriteCutRequest(boxes_, request);
}

void SourceTab::ShowProblem(const std::string& problem) { problemText_->setText(QString::fromStdString(problem)); }

MessageAnswer SourceTab::Ask(const std::string& text, MessageButtons buttons) {
  return prompter_.ShowMessage(window(), ApplicationName(), text, buttons);
}

QString SourceTab::PointerText() const { return pointerText_->text(); }

QString SourceTab::ProblemText() const { return problemText_->text(); }

}  // namespace cutimage::app
