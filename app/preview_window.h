// The preview: a window of its own beside the main window, which keeps it in step.
// Tab "Source and grid" shows the source bitmap with the glyph grid of the six
// boxes (cells leaving the picture in red); tab "Glyphs" shows the glyphs of the
// font data files the last cut or DeCompress wrote, in the configured palette
// (greys without one); tab "Font" renders a font's characters and makes a sheet
// of them.
// What to show after each event, and the line below, come from the core's
// PreviewController; this window only carries them out with its widgets.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pipeline/picture_palette.h"
#include "pipeline/preview/preview_controller.h"
#include "pipeline/validate.h"
#include "platform/window.h"

class QCloseEvent;
class QLabel;
class QToolButton;
class QTabWidget;

namespace cutimage {
class SheetEditSession;
}

namespace cutimage::app {

class FontTab;
class PreviewCanvas;
class Prompter;
class SourceTab;

class PreviewWindow final : public QWidget {
  Q_OBJECT

 public:
  // A window of its own that stays usable while owner runs modally; boxes is the
  // owner's window seam, whose six boxes the sheet editor reads and writes; the
  // choosers and questions ask through prompter.
  PreviewWindow(QWidget* owner, Window& boxes, Prompter& prompter);
  ~PreviewWindow() override;

  // A source was chosen: its picture with request's grid, shown.
  void SourceChosen(const std::string& path, const CutRequest& request);
  // The six boxes changed: the grid is redrawn (the window opens no sooner).
  void BoxesChanged(const CutRequest& request);
  // A cut ran: the source is read again (it may have been edited), and the glyphs
  // of the files it wrote are shown, or the source and grid when it wrote none.
  void CutDone(const std::string& sourcePath, const CutRequest& request, const std::vector<std::string>& written,
               const PicturePalette& palette);
  // DeCompress rewrote the file at path: its glyphs are shown.
  void Decompressed(const std::string& path, const PicturePalette& palette);

  // The sheet being edited, or nullptr.
  SheetEditSession* EditSession();
  // Before the source changes or the program ends: editing stops, and unsaved
  // changes are saved or given up as the user answers. False: the user cancelled.
  bool LetGoOfSheet();
  // The folder of CutImage.ini, for the editor's device pixels.
  void SetConfigFolder(const std::string& folder);
  // The sheet editor saved the sheet as path.
  std::function<void(const std::string& path)> onSavedAs;

  // The parts of the window, for tests and the screenshot.
  SourceTab& Source() const { return *sourceTab_; }
  PreviewCanvas& SourceCanvas() const;
  PreviewCanvas& GlyphCanvas() const { return *glyphCanvas_; }
  FontTab& Font() const { return *fontTab_; }
  // Shows the Font tab.
  void ShowFontTab();
  bool ShowingFont() const;
  PreviewCanvas& CurrentCanvas() const;
  bool ShowingGlyphs() const;
  QString Summary() const;
  QToolButton& ZoomInButton() const { return *zoomIn_; }
  QToolButton& ZoomOutButton() const { return *zoomOut_; }
  QString ZoomText() const;

 protected:
  // With unsaved changes in the editor, asks first; Cancel keeps the window open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void ConnectControls();
  void ConnectEditor();
  void ReadSourceAgain();
  void UpdateTitle();
  void Apply(PreviewUpdate update);
  PreviewTab CurrentTab() const;
  void ShowBesideOwner();
  void StepZoom(bool in);
  void FitZoom();
  void UpdateTexts();

  QWidget* owner_;
  QTabWidget* tabs_ = nullptr;
  SourceTab* sourceTab_ = nullptr;
  PreviewCanvas* glyphCanvas_ = nullptr;
  FontTab* fontTab_ = nullptr;
  QToolButton* zoomOut_ = nullptr;
  QToolButton* zoomIn_ = nullptr;
  QToolButton* fit_ = nullptr;
  QLabel* zoomText_ = nullptr;
  QLabel* summary_ = nullptr;
  PreviewController controller_;
  std::string sourcePath_;
  CutRequest request_;  // of the boxes, as last told
  bool placed_ = false;  // put beside the owner once; the user's place is kept after that
};

}  // namespace cutimage::app
