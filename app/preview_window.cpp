/*
 * Builds the preview window from three tabs (source and grid, glyphs, font), each with a
 * PreviewCanvas, between a row of zoom controls and a summary line. The event methods hand each
 * event to PreviewController and pass the PreviewUpdate it returns to Apply, which replaces or
 * refreshes views, switches tab, shows the window and fits the zoom as the update asks. The zoom
 * buttons and shortcuts act on the canvas of the current tab. The zoom text and summary are redone
 * at the end of Apply, on a tab switch, on a font change and on any canvas's zoom change. The
 * source tab's editor callbacks read the saved source again and retitle the window.
 */
#include "app/preview_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "app/app_icon.h"
#include "app/font_tab.h"
#include "app/preview_canvas.h"
#include "app/source_tab.h"

namespace cutimage::app {
namespace {

// Pixels between the owner frame's right edge and this window when it is first placed.
constexpr int kGapToOwner = 8;
constexpr QSize kStartSize(640, 560);

}  // namespace

// A window of the owner's, not a top-level one: the owner's modal run blocks every
// window but its own.
PreviewWindow::PreviewWindow(QWidget* owner, Window& boxes, Prompter& prompter)
    : QWidget(owner, Qt::Window), owner_(owner) {
  setWindowTitle(tr("Preview"));
  setWindowIcon(AppIcon());
  // Opening beside the main window must not take the keyboard from it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(kStartSize);

  tabs_ = new QTabWidget(this);
  sourceTab_ = new SourceTab(boxes, prompter, tabs_);
  glyphCanvas_ = new PreviewCanvas(tabs_);
  // The glyph canvas is the only canvas made here, so its start zoom is set here.
  glyphCanvas_->SetZoom(PreviewController::StartZoom(PreviewTab::Glyphs));
  // The tabs are added in the order of PreviewTab, because CurrentTab casts the tab index to
  // PreviewTab and Apply casts a PreviewTab back to an index.
  tabs_->addTab(sourceTab_, tr("Source and grid"));
  tabs_->addTab(glyphCanvas_, tr("Glyphs"));
  fontTab_ = new FontTab(prompter, tabs_);
  tabs_->addTab(fontTab_, tr("Font"));

  // The tip is marked with QT_TR_NOOP by the caller and translated here. No focus, so a click
  // leaves the keyboard focus where it was.
  auto button = [this](const QString& text, const char* tip) {
    auto* made = new QToolButton(this);
    made->setText(text);
    made->setToolTip(tr(tip));
    made->setFocusPolicy(Qt::NoFocus);
    return made;
  };
  zoomOut_ = button(QStringLiteral("\u2212"), QT_TR_NOOP("Zoom out (Ctrl+-, or Ctrl and the wheel)"));
  zoomIn_ = button(QStringLiteral("+"), QT_TR_NOOP("Zoom in (Ctrl++, or Ctrl and the wheel)"));
  fit_ = button(tr("Fit"), QT_TR_NOOP("The whole picture in the window, at most 400 % (Ctrl+0)"));
  zoomText_ = new QLabel(this);
  // Sized for the text "6.25 %" plus 8 pixels, so the row does not shift as shorter zoom texts
  // come and go.
  zoomText_->setMinimumWidth(zoomText_->fontMetrics().horizontalAdvance(QStringLiteral("6.25 %")) + 8);
  zoomText_->setAlignment(Qt::AlignCenter);
  summary_ = new QLabel(this);
  summary_->setTextFormat(Qt::PlainText);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* zoomRow = new QHBoxLayout;
  zoomRow->addWidget(zoomOut_);
  zoomRow->addWidget(zoomText_);
  zoomRow->addWidget(zoomIn_);
  zoomRow->addWidget(fit_);
  zoomRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(zoomRow);
  layout->addWidget(tabs_, 1);
  layout->addWidget(summary_);
  // The connections need the buttons, tabs and canvases made above; UpdateTexts then fills the
  // labels for the start zoom.
  ConnectControls();
  ConnectEditor();
  UpdateTexts();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::ConnectControls() {
  connect(zoomIn_, &QToolButton::clicked, this, [this] { StepZoom(true); });
  connect(zoomOut_, &QToolButton::clicked, this, [this] { StepZoom(false); });
  connect(fit_, &QToolButton::clicked, this, &PreviewWindow::FitZoom);
  // The standard zoom-in and zoom-out key sequences; in is copied into the capture by name, since
  // C++17 cannot capture a structured binding directly.
  for (const auto& [keys, in] : {std::pair{QKeySequence::ZoomIn, true}, std::pair{QKeySequence::ZoomOut, false}}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, in = in] { StepZoom(in); });
  }
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this, &PreviewWindow::FitZoom);
  connect(tabs_, &QTabWidget::currentChanged, this, &PreviewWindow::UpdateTexts);
  connect(fontTab_, &FontTab::changed, this, &PreviewWindow::UpdateTexts);
  // Any of the three canvases may change its zoom by the wheel, so each one is listened to;
  // UpdateTexts shows the current tab's zoom either way.
  for (PreviewCanvas* canvas : {&sourceTab_->Canvas(), glyphCanvas_, &fontTab_->Canvas()}) {
    connect(canvas, &PreviewCanvas::zoomChanged, this, &PreviewWindow::UpdateTexts);
  }
}

void PreviewWindow::ConnectEditor() {
  sourceTab_->onSheetChanged = [this] { UpdateTitle(); };
  // Leaving the editor puts the canvas back on the source view it had before, so the file is read
  // again to show what the editor saved.
  sourceTab_->onEditingChanged = [this] {
    if (!sourceTab_->Editing()) ReadSourceAgain();
  };
  // What the window says of the source (its size, the cells leaving it) follows the
  // saved file, which the cut reads.
  sourceTab_->onSaved = [this](const std::string& path) {
    // Compared before sourcePath_ is overwritten, so onSavedAs is told only when the sheet was
    // saved under a different path.
    const bool renamed = path != sourcePath_;
    sourcePath_ = path;
    ReadSourceAgain();
    if (renamed && onSavedAs) onSavedAs(path);
  };
}

void PreviewWindow::SourceChosen(const std::string& path, const CutRequest& request) {
  sourcePath_ = path;
  request_ = request;
  Apply(controller_.SourceChosen(path, request));
}

void PreviewWindow::BoxesChanged(const CutRequest& request) {
  request_ = request;
  sourceTab_->BoxesChanged(request);
  Apply(controller_.BoxesChanged(request));
}

void PreviewWindow::CutDone(const std::string& sourcePath, const CutRequest& request,
                            const std::vector<std::string>& written, const PicturePalette& palette) {
  sourcePath_ = sourcePath;
  request_ = request;
  Apply(controller_.CutDone(sourcePath, request, written, palette));
}

// The source file may have been saved by the editor: read again, as after a cut that
// wrote no file, in its place.
void PreviewWindow::ReadSourceAgain() {
  // An empty list of written files and an empty palette make the controller treat this as a cut
  // that wrote nothing. Without a source path there is nothing to read.
  if (!sourcePath_.empty()) Apply(controller_.CutDone(sourcePath_, request_, {}, PicturePalette{}));
}

SheetEditSession* PreviewWindow::EditSession() { return sourceTab_->Session(); }

bool PreviewWindow::LetGoOfSheet() { return sourceTab_->StopEditing(); }

void PreviewWindow::SetConfigFolder(const std::string& folder) { sourceTab_->SetConfigFolder(folder); }

void PreviewWindow::closeEvent(QCloseEvent* event) {
  // The user cancelled the save question: the event is ignored and the window stays open.
  if (!LetGoOfSheet()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void PreviewWindow::UpdateTitle() {
  // The editor's changed mark follows the controller's title.
  setWindowTitle(QString::fromStdString(controller_.Title() + sourceTab_->ChangedMark()));
}

void PreviewWindow::Decompressed(const std::string& path, const PicturePalette& palette) {
  Apply(controller_.Decompressed(path, palette));
}

void PreviewWindow::ShowFontTab() { Apply(controller_.FontTabAsked()); }

// The old pictures in update go when it does, after the canvases took the new.
void PreviewWindow::Apply(PreviewUpdate update) {
  // A new source goes to the tab, which sets it as the view. A grid change alone keeps the view
  // and only refreshes the source canvas.
  if (update.sourceReplaced) {
    sourceTab_->ShowSource(controller_.Source(), sourcePath_, update.keepPlace);
    UpdateTitle();
  } else if (update.gridChanged) {
    sourceTab_->Canvas().Refresh();
  }
  // The new glyph view is shown from its top left corner (keepPlace is false).
  if (update.glyphsReplaced) glyphCanvas_->SetView(controller_.Glyphs());
  if (update.tab) tabs_->setCurrentIndex(int(*update.tab));
  if (update.show) ShowBesideOwner();
  // The fit comes after the tab switch, so it fits the canvas of the tab just chosen.
  if (update.fit) FitZoom();
  UpdateTexts();
}

PreviewTab PreviewWindow::CurrentTab() const { return PreviewTab(tabs_->currentIndex()); }

// PreviewTab::Source breaks out to the fallback, so any value that is neither Font nor Glyphs
// gives the source canvas.
PreviewCanvas& PreviewWindow::CurrentCanvas() const {
  switch (CurrentTab()) {
    case PreviewTab::Font:
      return fontTab_->Canvas();
    case PreviewTab::Glyphs:
      return *glyphCanvas_;
    case PreviewTab::Source:
      break;
  }
  return sourceTab_->Canvas();
}

PreviewCanvas& PreviewWindow::SourceCanvas() const { return sourceTab_->Canvas(); }

bool PreviewWindow::ShowingFont() const { return CurrentTab() == PreviewTab::Font; }

bool PreviewWindow::ShowingGlyphs() const { return CurrentTab() == PreviewTab::Glyphs; }

QString PreviewWindow::Summary() const { return summary_->text(); }

QString PreviewWindow::ZoomText() const { return zoomText_->text(); }

void PreviewWindow::ShowBesideOwner() {
  // Only the first showing moves the window. For example, with the owner's frame right edge at 900
  // and top at 100, the window goes to (908, 100); later showings keep where the user put it.
  if (!placed_ && owner_ != nullptr) {
    const QRect frame = owner_->frameGeometry();
    move(frame.right() + kGapToOwner, frame.top());
    placed_ = true;
  }
  if (!isVisible()) show();
}

void PreviewWindow::StepZoom(bool in) {
  PreviewCanvas& canvas = CurrentCanvas();
  // One zoom step from the current zoom; SetZoom keeps the picture point at the middle of the view
  // in place.
  canvas.SetZoom(in ? ZoomIn(canvas.CurrentZoom()) : ZoomOut(canvas.CurrentZoom()));
}

void PreviewWindow::FitZoom() {
  PreviewCanvas& canvas = CurrentCanvas();
  const PreviewView* view = canvas.View();
  // A canvas showing nothing has no picture size to fit.
  if (view == nullptr) return;
  // Measured as if without scroll bars, so a picture that fits is not fitted to the smaller room
  // that bars it will not need would leave.
  const QSize room = canvas.maximumViewportSize();  // without scroll bars
  canvas.SetZoom(PreviewController::FitZoom(CurrentTab(), *view, room.width(), room.height()));
}

void PreviewWindow::UpdateTexts() {
  zoomText_->setText(QString::fromStdString(ZoomPercentText(CurrentCanvas().CurrentZoom())));
  summary_->setText(QString::fromStdString(controller_.Summary(CurrentTab(), fontTab_->Summary())));
}

}  // namespace cutimage::app
