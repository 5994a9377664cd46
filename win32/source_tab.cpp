/*
 * A child window of the preview that shows the source picture on a canvas. While a
 * SheetEditSession is open, it lets the user edit that picture through the tool strip, keys,
 * mouse, clipboard and dropped pictures. Without a session the canvas shows source_. StartEditing
 * opens a session on state_'s source path and points the canvas at the session's view, and
 * StopEditing points it back. Each edit's outcome passes through Carry, which redraws the canvas
 * and, when the sheet's size changed, writes its grid into the main window's boxes. Update sets
 * the strip's state and calls onChanged, and a timer writes recovery data while editing.
 */
#include "win32/source_tab.h"

#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "win32/dialog_window.h"
#include "win32/edit_keys.h"
#include "win32/system_clipboard.h"
#include "win32/texts.h"

namespace cutimage::win32 {
namespace {

constexpr wchar_t kClassName[] = L"CutImageSourceTab";
constexpr const char* kBitmapFilter = "*.bmp|*.bmp|";  // as the source's chooser
// The kinds of picture that can be imported into the sheet.
constexpr const char* kPictureFilter = "*.png;*.bmp;*.svg|*.png;*.bmp;*.svg|";

}  // namespace

SourceTab::SourceTab(HWND parent, Prompter& prompter, CutState& state) : prompter_(prompter), state_(state) {
  Create({kClassName, 0, GetSysColorBrush(COLOR_BTNFACE)}, WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, 0, 0,
         parent);
  if (window_ == nullptr) return;
  // Message boxes go through a DialogWindow made on the top-level window, not on this child.
  previewSeam_ = std::make_unique<DialogWindow>(GetAncestor(window_, GA_ROOT), prompter_);
  strip_ = std::make_unique<EditStrip>(window_);
  strip_->onClicked = [this](int id) { Clicked(id); };
  canvas_ = std::make_unique<PreviewCanvas>(window_, 0);
  canvas_->onMouse = [this](UINT message, PixelPoint point) { Mouse(message, point); };
  canvas_->onKey = [this](WPARAM key) { return KeyPressed(key); };
  canvas_->onFileDropped = [this](PixelPoint point, const std::string& path) {
    // Drops are only accepted while editing, and one arriving without a session is ignored.
    if (session_) ImportPicture(path, point);
  };
  ShowWindow(canvas_->Handle(), SW_SHOW);
  // The strip gets its first state before any source is shown.
  Update();
}

SourceTab::~SourceTab() {
  if (window_ != nullptr) KillTimer(window_, kRecoveryTimer);
  // The canvas goes while the view it shows stands, and both while their parent does.
  canvas_.reset();
  strip_.reset();
}

LRESULT SourceTab::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_TIMER:
      // Only the recovery timer is set here, and any other timer id is ignored.
      if (wParam == kRecoveryTimer) WriteRecoveryWhenDue();
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void SourceTab::LayOut() {
  if (strip_ == nullptr || canvas_ == nullptr) return;
  RECT client{};
  GetClientRect(window_, &client);
  // The strip lays out its buttons for the width and reports its height; the canvas takes the
  // rest, clamped at zero.
  const int stripHeight = strip_->LayOut(client.right);
  MoveWindow(strip_->Handle(), 0, 0, client.right, stripHeight, TRUE);
  MoveWindow(canvas_->Handle(), 0, stripHeight, client.right, std::max<int>(client.bottom - stripHeight, 0), TRUE);
}

void SourceTab::ShowSource(const SourcePreview* source, bool keepPlace) {
  source_ = source;
  // While editing, the canvas keeps the session's view; source_ is kept for when editing stops.
  if (!session_) canvas_->SetView(source, keepPlace);
  Update();
}

void SourceTab::GridChanged(const CutRequest& request) {
  // Only an open session carries its own grid; otherwise nothing is done here.
  if (!session_) return;
  session_->SetGrid(request);
  canvas_->Refresh();
}

// ---- Editing on and off ----

void SourceTab::StartEditing() {
  // Editing needs a shown source and a source path, and starting again while a session is open
  // does nothing.
  if (session_ || source_ == nullptr || state_.SourcePath.empty()) return;
  // The sheet is opened with the grid currently in the main window's boxes.
  Result<SheetEditSession> opened = SheetEditSession::Open(state_.SourcePath, ReadCutRequest(state_.window()));
  if (!opened) {
    ShowMessage(*previewSeam_, opened.error());
    return;
  }
  session_ = std::make_unique<SheetEditSession>(std::move(*opened));
  // Each session starts with device pixels off, so the first press of that button turns them on.
  devicePixels_ = false;
  SheetEditor& editor = session_->Editor();
  // The grid of the character map beside the sheet: the boxes show it, and the cut uses it.
  if (editor.GridFromMap()) WriteCutRequest(state_.window(), editor.Request());
  if (!editor.Warnings().empty()) {
    std::string warnings;
    // The warnings are joined, one per line, into a single message box.
    for (const std::string& warning : editor.Warnings()) warnings += (warnings.empty() ? "" : "\n") + warning;
    ShowMessage(*previewSeam_, warnings);
  }
  // Recovery is offered after the warnings. If it is taken, the view and the boxes are brought in
  // line with the recovered sheet.
  if (OfferRecovery(*previewSeam_, editor)) {
    session_->SheetReplaced();  // the recovered pixels, colours and size
    BoxesFollowSheet();         // and its grid
  }
  // From here the canvas draws the session's view instead of source_.
  canvas_->SetView(&session_->View(), true);
  DragAcceptFiles(canvas_->Handle(), TRUE);  // a picture dropped on a cell goes into it
  SetTimer(window_, kRecoveryTimer, kRecoveryMilliseconds, nullptr);
  Update();
}

bool SourceTab::CloseSheet() {
  if (!session_) return true;
  // A cancelled save question returns false and leaves the session open.
  if (!SaveBeforeClosing(*previewSeam_, session_->Editor())) return false;
  StopEditing();
  return true;
}

bool SourceTab::ReadyForCut() {
  if (!session_) return true;
  // A save here is followed by the cut, which reads the file and the preview with it.
  const bool cut = SaveBeforeCut(state_.window(), session_->Editor());
  Update();
  return cut;
}

void SourceTab::ToggleEditing() {
  if (session_) {
    // The close may be cancelled, which leaves editing on.
    CloseSheet();
  } else {
    StartEditing();
  }
}

void SourceTab::StopEditing() {
  // The canvas is pointed back at source_ before the session, whose view it was showing, is
  // destroyed.
  KillTimer(window_, kRecoveryTimer);
  DragAcceptFiles(canvas_->Handle(), FALSE);
  canvas_->SetView(source_, true);
  session_.reset();
  pointerText_.clear();
  message_.clear();
  Update();
  // The owner is told only after the tab shows its unedited state.
  if (onEditingEnded) onEditingEnded();
}

// ---- The tool bar, the keys and the mouse ----

void SourceTab::Clicked(int id) {
  // The edit toggle works without a session; every other button needs one.
  if (id == EditStrip::kEditId) {
    ToggleEditing();
  } else if (!session_) {
    Update();  // a toggle clicked while disabled shows its state again
  } else if (const std::optional<EditTool> tool = EditStrip::ToolOf(id)) {
    session_->SetTool(*tool);
  } else if (const std::optional<EditCommand> command = EditStrip::CommandOf(id)) {
    RunCommand(*command);
  } else if (const std::optional<uint8_t> index = EditStrip::SwatchOf(id)) {
    session_->SetIndex(*index);
  } else if (id == EditStrip::kPasteId) {
    Paste();
  } else if (id == EditStrip::kImportPictureId) {
    // Cancelling the chooser imports nothing.
    if (const std::optional<std::string> path = prompter_.ChooseOpenFile(GetAncestor(window_, GA_ROOT), kPictureFilter)) {
      ImportPicture(*path, std::nullopt);
    }
  } else if (id == EditStrip::kSaveId) {
    Save();
  } else if (id == EditStrip::kSaveAsId) {
    SaveAs();
  } else if (id == EditStrip::kDeviceId) {
    ToggleDevicePixels();
  }
  Update();
  // The keys go on to the canvas, not to the button clicked.
  if (IsWindowVisible(window_)) SetFocus(canvas_->Handle());
}

bool SourceTab::KeyPressed(WPARAM key) {
  const KeyPress press = PressedKey(key);
  // The toggle key works whenever there is a sheet to open or close; all other keys work only
  // while editing.
  if (KeysMatch(kEditToggleKeys, press) && (session_ || source_ != nullptr)) {
    ToggleEditing();
    return true;
  }
  if (!session_) return false;
  if (KeysMatch(kPasteKeys, press)) {
    Paste();
  } else if (KeysMatch(kSaveKeys, press)) {
    Save();
  } else if (KeysMatch(kSaveAsKeys, press)) {
    SaveAs();
  } else {
    const std::vector<EditShortcut>& shortcuts = EditShortcuts();
    const auto shortcut = std::find_if(shortcuts.begin(), shortcuts.end(),
                                       [&](const EditShortcut& each) { return KeysMatch(each.keys, press); });
    // An unmatched key returns false, as not handled.
    if (shortcut == shortcuts.end()) return false;
    // A shortcut may set a tool, run a command, or both.
    if (shortcut->tool) session_->SetTool(*shortcut->tool);
    if (shortcut->command) RunCommand(*shortcut->command);
  }
  Update();
  return true;
}

void SourceTab::Mouse(UINT message, PixelPoint point) {
  if (!session_) return;
  switch (message) {
    case WM_LBUTTONDOWN:
      Carry(session_->PointerDown(point, PointerButton::Left));
      break;
    case WM_RBUTTONDOWN:
      Carry(session_->PointerDown(point, PointerButton::Right));
      break;
    case WM_MOUSEMOVE:
      // The pointer text for the status line is taken before the move is carried out.
      pointerText_ = session_->PointerText(point);
      Carry(session_->PointerMove(point));
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      Carry(session_->PointerUp(point));
      break;
  }
}

// ---- What the session is asked to do ----

void SourceTab::RunCommand(EditCommand command) {
  const EditOutcome outcome = session_->Run(command);
  Carry(outcome);
  // Only a Copy or Cut that reported no problem puts the session's text on the system clipboard.
  const bool copied = (command == EditCommand::Copy || command == EditCommand::Cut) && outcome.problem.empty();
  if (copied && !PutClipboardText(window_, session_->ClipboardText())) {
    message_ = translate("CutImage.exe", "Another program holds the clipboard: nothing was put on it");
    Update();
  }
}

// A clipboard with no text is pasted as an empty string, and the session's outcome decides what
// follows.
void SourceTab::Paste() { Carry(session_->Paste(ClipboardText(window_).value_or(""))); }

// A picture that cannot be read or does not fit is told in a message box, and the
// sheet stays as it was.
void SourceTab::ImportPicture(const std::string& path, std::optional<PixelPoint> droppedAt) {
  const EditOutcome outcome = session_->ImportPictureFile(path, droppedAt);
  if (!outcome.problem.empty()) {
    ShowMessage(*previewSeam_, outcome.problem);
    return;
  }
  Carry(outcome);
  Update();
}

bool SourceTab::Save() {
  // A failed save shows its error and returns false. A successful one reports the name and passes
  // the sheet's path to onSaved.
  if (Status saved = session_->Editor().Save(); !saved) {
    ShowMessage(*previewSeam_, saved.error());
    return false;
  }
  message_ = WithArgument(translate("CutImage.exe", "Saved %1"), session_->Editor().Name());
  if (onSaved) onSaved(session_->Editor().Path());
  Update();
  return true;
}

void SourceTab::SaveAs() {
  const std::optional<std::string> path =
      prompter_.ChooseSaveFile(GetAncestor(window_, GA_ROOT), kBitmapFilter, session_->Editor().Name());
  // Cancelling the chooser leaves the sheet and its file as they were.
  if (!path) return;
  if (Status saved = session_->Editor().SaveAs(*path); !saved) {
    ShowMessage(*previewSeam_, saved.error());
    return;
  }
  message_ = WithArgument(translate("CutImage.exe", "Saved %1"), session_->Editor().Name());
  if (onSaved) onSaved(session_->Editor().Path());
  Update();
}

void SourceTab::ToggleDevicePixels() {
  devicePixels_ = !devicePixels_;
  session_->ShowDevicePixels(devicePixels_, state_.StartDir);  // CutImage.ini is read where the cut reads it
  canvas_->Refresh();
}

void SourceTab::WriteRecoveryWhenDue() {
  if (!session_) return;
  const WallTime now = std::chrono::system_clock::now();
  // The timer only polls, and the editor decides from the current time whether a write is due.
  if (!session_->Editor().RecoveryDue(now)) return;
  if (Status written = session_->Editor().WriteRecovery(now); !written) {
    // A failed write is shown in the status line rather than in a box, so editing goes on.
    message_ = written.error();
    Update();
  }
}

// Redraws what changed; a sheet that changed size is shown anew, and its grid goes
// into the boxes, so that the cut cuts the rows added (or no longer there).
void SourceTab::Carry(const EditOutcome& outcome) {
  if (outcome.redraw.resized) {
    canvas_->Refresh();
    BoxesFollowSheet();
  } else {
    canvas_->RedrawPicture(outcome.redraw.area);
  }
  // A problem replaces the message, and a clean outcome that redrew something clears it. An
  // outcome that changed nothing leaves the old message.
  if (!outcome.problem.empty() || !outcome.redraw.Empty()) message_ = outcome.problem;
  Update();
}

// The sheet's grid into the boxes when they differ; the bit depth chosen stays.
void SourceTab::BoxesFollowSheet() {
  Window& window = state_.window();
  const CutRequest boxes = ReadCutRequest(window);
  CutRequest sheet = session_->Editor().Request();
  // Equal grids write nothing, so the boxes are not rewritten after every edit.
  if (GridOfRequest(sheet) == GridOfRequest(boxes)) return;
  // Example: with 4 bits in the boxes and 8 in the sheet's request, the new grid is written with 4
  // bits.
  sheet.Bits = boxes.Bits;
  WriteCutRequest(window, sheet);
}

// ---- What the window shows ----

void SourceTab::Update() {
  EditStripState shown;
  // The strip offers editing whenever a source is shown.
  shown.canEdit = source_ != nullptr;
  if (session_) {
    const SheetEdit& sheet = session_->Editor().Edit();
    shown.editing = true;
    shown.tool = session_->Tool();
    shown.index = session_->Index();
    shown.devicePixels = devicePixels_;
    shown.canUndo = sheet.CanUndo();
    shown.canRedo = sheet.CanRedo();
    shown.palette = sheet.Palette();
  } else if (source_ != nullptr) {
    // Without a session the strip shows the source picture's palette; with neither, the default
    // state is shown.
    shown.palette = source_->Picture().Palette;
  }
  strip_->Show(shown);
  if (onChanged) onChanged();
}

std::string SourceTab::ChangedMark() const { return session_ ? session_->ChangedMark() : ""; }

std::string SourceTab::StatusText() const {
  if (!session_) return "";
  if (message_.empty()) return pointerText_;
  // With pointer text P and message M the line reads "P  M", and either one alone is shown by
  // itself.
  return pointerText_.empty() ? message_ : pointerText_ + "  " + message_;
}

}  // namespace cutimage::win32
