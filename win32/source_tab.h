// The Windows preview's "Source and grid" tab: the source with its glyph grid in a
// canvas, and the pixel editor over it. The editing is the core's SheetEditSession;
// this tab turns the canvas's mouse and keys and the tool bar's clicks (EditStrip)
// into its calls, redraws what each call answers, carries copies and pastes to the
// platform's clipboard, writes the recovery file on a timer, and asks its questions
// through the prompter.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pipeline/cut_state.h"
#include "pipeline/preview/sheet_edit_session.h"
#include "pipeline/preview/source_preview.h"
#include "pipeline/validate.h"
#include "win32/edit_strip.h"
#include "win32/native_window.h"
#include "win32/preview_canvas.h"
#include "win32/prompter.h"

namespace cutimage::win32 {

class SourceTab final : public NativeWindow {
 public:
  // state: the main window's, whose source is edited and whose boxes take the grid.
  SourceTab(HWND parent, Prompter& prompter, CutState& state);
  ~SourceTab() override;

  PreviewCanvas& Canvas() const { return *canvas_; }
  EditStrip& Strip() const { return *strip_; }

  // The source's picture with its grid (nullptr: none), shown while not editing.
  void ShowSource(const SourcePreview* source, bool keepPlace);
  // The six boxes changed: the grid follows, over the edited sheet too.
  void GridChanged(const CutRequest& request);

  // Opens the main window's source for editing (the Edit toggle, the key E).
  void StartEditing();
  // With unsaved changes asks whether to save them (Yes saves, No gives them up);
  // then editing ends. False: cancelled or the save failed, and all is as it was.
  bool CloseSheet();
  // Before a cut, with unsaved changes: the core's question whether to save first.
  // False: no cut.
  bool ReadyForCut();
  bool Editing() const { return session_ != nullptr; }
  // The session while editing, else nullptr.
  SheetEditSession* Session() const { return session_.get(); }

  // "*" while the edited sheet differs from its file.
  std::string ChangedMark() const;
  // While editing: the glyph under the pointer, and what the last action said.
  std::string StatusText() const;

  std::function<void()> onChanged;       // the title and the line below may have changed
  std::function<void()> onEditingEnded;  // the file's picture is shown again
  // The sheet was saved to path: its file, or after Save As the new one, which is
  // the sheet's file from now on.
  std::function<void(const std::string& path)> onSaved;

  static constexpr UINT_PTR kRecoveryTimer = 1;
  static constexpr UINT kRecoveryMilliseconds = 1000;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void LayOut();
  void Clicked(int id);
  bool KeyPressed(WPARAM key);
  void Mouse(UINT message, PixelPoint point);
  void ToggleEditing();
  void RunCommand(EditCommand command);
  void Paste();
  void ImportPicture(const std::string& path, std::optional<PixelPoint> droppedAt);
  bool Save();
  void SaveAs();
  void ToggleDevicePixels();
  void WriteRecoveryWhenDue();
  void Carry(const EditOutcome& outcome);
  void BoxesFollowSheet();
  void StopEditing();
  void Update();

  Prompter& prompter_;
  CutState& state_;
  std::unique_ptr<Window> previewSeam_;  // the editor's questions, owned by the preview window
  const SourcePreview* source_ = nullptr;
  std::unique_ptr<SheetEditSession> session_;
  bool devicePixels_ = false;
  std::string pointerText_;
  std::string message_;
  std::unique_ptr<EditStrip> strip_;
  std::unique_ptr<PreviewCanvas> canvas_;  // after session_: it goes first, while the view stands
};

}  // namespace cutimage::win32
