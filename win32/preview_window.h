// The preview on Windows: a window of its own beside the main window, which keeps
// it in step. Tab "Source and grid" shows the source bitmap with the glyph grid of
// the six boxes; tab "Glyphs" the glyphs of the font data files the last cut or
// DeCompress wrote; tab "Font" a font's glyphs before a sheet is made. What to show
// after each event, and the line below, come from the core's PreviewController, as
// in the Qt window; this window only carries them out with its controls. The
// source tab also edits the sheet (SourceTab): the title marks unsaved changes, and
// closing the window with them asks whether to save.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pipeline/cut_state.h"
#include "pipeline/picture_palette.h"
#include "pipeline/preview/preview_controller.h"
#include "pipeline/validate.h"
#include "win32/font_tab.h"
#include "win32/native_window.h"
#include "win32/preview_canvas.h"
#include "win32/prompter.h"
#include "win32/source_tab.h"

namespace cutimage::win32 {

class PreviewWindow final : public NativeWindow {
 public:
  // A window owned by owner: it stays above it and goes with it, and is not
  // disabled by the owner's modal run.
  // The Font tab's choosers and the editor ask through prompter; state is the main
  // window's, whose source the editor opens and whose boxes follow its grid.
  PreviewWindow(HWND owner, Prompter& prompter, CutState& state);
  ~PreviewWindow() override;

  // A source was chosen: its picture with request's grid, shown.
  void SourceChosen(const std::string& path, const CutRequest& request);
  // The six boxes changed: the grid is redrawn, over the edited sheet too (the
  // window opens no sooner).
  void BoxesChanged(const CutRequest& request);
  // A cut ran: the source is read again, and the glyphs of the files it wrote are
  // shown, or the source and grid when it wrote none.
  void CutDone(const std::string& sourcePath, const CutRequest& request, const std::vector<std::string>& written,
               const PicturePalette& palette);
  // DeCompress rewrote the file at path: its glyphs are shown.
  void Decompressed(const std::string& path, const PicturePalette& palette);

  // Before another source, a sheet made or quitting: with unsaved changes asks Save /
  // Discard / Cancel, and editing ends. False: the user cancelled; nothing changed.
  bool CloseSheet() { return sourceTab_->CloseSheet(); }
  // Before a cut: whether to save the changes first. False: no cut.
  bool ReadyForCut() { return sourceTab_->ReadyForCut(); }
  // Save As gave the sheet another file: the main window takes it as its source.
  std::function<void(const std::string& path)> onSourceSavedAs;

  // The parts of the window, for tests and the screenshot.
  SourceTab& Source() const { return *sourceTab_; }
  PreviewCanvas& SourceCanvas() const { return sourceTab_->Canvas(); }
  PreviewCanvas& GlyphCanvas() const { return *glyphCanvas_; }
  FontTab& Font() const { return *fontTab_; }
  // Shows the window on its Font tab.
  void ShowFontTab();
  bool ShowingFont() const;
  PreviewCanvas& CurrentCanvas() const;
  bool ShowingGlyphs() const;
  std::string Summary() const;
  std::string ZoomText() const;
  // The zoom buttons' ids, children of Handle().
  static constexpr int kZoomOutId = 1;
  static constexpr int kZoomInId = 2;
  static constexpr int kFitId = 3;
  static constexpr int kTabsId = 4;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateControls();
  void LayOut();
  void Apply(PreviewUpdate update);
  PreviewTab CurrentTab() const;
  void ShowTab(PreviewTab tab);
  void ShowBesideOwner();
  void StepZoom(bool in);
  void FitZoom();
  void UpdateTexts();
  void SourceReread();

  HWND owner_;
  HWND tabs_ = nullptr;
  HWND zoomOut_ = nullptr;
  HWND zoomIn_ = nullptr;
  HWND fit_ = nullptr;
  HWND zoomText_ = nullptr;
  HWND summary_ = nullptr;
  std::unique_ptr<SourceTab> sourceTab_;
  std::unique_ptr<PreviewCanvas> glyphCanvas_;
  std::unique_ptr<FontTab> fontTab_;
  Prompter& prompter_;
  CutState& state_;
  PreviewController controller_;
  bool placed_ = false;  // put beside the owner once; the user's place is kept after that
};

}  // namespace cutimage::win32
