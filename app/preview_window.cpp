#include "app/preview_window.h"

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

namespace cutimage::app {
namespace {

constexpr Zoom kLargestFittingZoom{4, 1};
// inspect --png's own scale: at this zoom the glyphs look as its picture does.
constexpr Zoom kGlyphZoom{kDefaultPictureScale, 1};
constexpr int kGapToOwner = 8;
constexpr QSize kStartSize(640, 560);

}  // namespace

// A window of the owner's, not a top-level one: the owner's modal run blocks every
// window but its own.
PreviewWindow::PreviewWindow(QWidget* owner, Prompter& prompter) : QWidget(owner, Qt::Window), owner_(owner) {
  setWindowTitle(QStringLiteral("Preview"));
  setWindowIcon(AppIcon());
  // Opening beside the main window must not take the keyboard from it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(kStartSize);

  tabs_ = new QTabWidget(this);
  sourceCanvas_ = new PreviewCanvas(tabs_);
  glyphCanvas_ = new PreviewCanvas(tabs_);
  glyphCanvas_->SetZoom(kGlyphZoom);
  tabs_->addTab(sourceCanvas_, QStringLiteral("Source and grid"));
  tabs_->addTab(glyphCanvas_, QStringLiteral("Glyphs"));
  fontTab_ = new FontTab(prompter, tabs_);
  tabs_->addTab(fontTab_, QStringLiteral("Font"));

  auto button = [this](const char* text, const char* tip) {
    auto* made = new QToolButton(this);
    made->setText(QString::fromUtf8(text));
    made->setToolTip(QString::fromUtf8(tip));
    made->setFocusPolicy(Qt::NoFocus);
    return made;
  };
  zoomOut_ = button("\u2212", "Zoom out (Ctrl+-, or Ctrl and the wheel)");
  zoomIn_ = button("+", "Zoom in (Ctrl++, or Ctrl and the wheel)");
  fit_ = button("Fit", "The whole picture in the window, at most 400 % (Ctrl+0)");
  zoomText_ = new QLabel(this);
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
  ConnectControls();
  UpdateTexts();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::ConnectControls() {
  connect(zoomIn_, &QToolButton::clicked, this, [this] { StepZoom(true); });
  connect(zoomOut_, &QToolButton::clicked, this, [this] { StepZoom(false); });
  connect(fit_, &QToolButton::clicked, this, &PreviewWindow::FitZoom);
  for (const auto& [keys, in] : {std::pair{QKeySequence::ZoomIn, true}, std::pair{QKeySequence::ZoomOut, false}}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, in = in] { StepZoom(in); });
  }
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this, &PreviewWindow::FitZoom);
  connect(tabs_, &QTabWidget::currentChanged, this, &PreviewWindow::UpdateTexts);
  connect(fontTab_, &FontTab::changed, this, &PreviewWindow::UpdateTexts);
  for (PreviewCanvas* canvas : {sourceCanvas_, glyphCanvas_, &fontTab_->Canvas()}) {
    connect(canvas, &PreviewCanvas::zoomChanged, this, &PreviewWindow::UpdateTexts);
  }
}

void PreviewWindow::SourceChosen(const std::string& path, const CutRequest& request) {
  LoadSource(path, false);
  ApplyRequest(request);
  ShowTab(*sourceCanvas_);
  ShowBesideOwner();
  FitZoom();
}

void PreviewWindow::BoxesChanged(const CutRequest& request) {
  ApplyRequest(request);
  if (state_.Source() != nullptr) ShowTab(*sourceCanvas_);
}

void PreviewWindow::CutDone(const std::string& sourcePath, const CutRequest& request,
                            const std::vector<std::string>& written, const PicturePalette& palette) {
  LoadSource(sourcePath, true);
  ApplyRequest(request);
  if (written.empty()) {
    ShowTab(*sourceCanvas_);
  } else {
    ShowGlyphs(written, palette);
  }
  ShowBesideOwner();
}

void PreviewWindow::Decompressed(const std::string& path, const PicturePalette& palette) {
  ShowGlyphs({path}, palette);
  ShowBesideOwner();
}

PreviewCanvas& PreviewWindow::CurrentCanvas() const {
  if (ShowingFont()) return fontTab_->Canvas();
  return ShowingGlyphs() ? *glyphCanvas_ : *sourceCanvas_;
}

bool PreviewWindow::ShowingFont() const { return tabs_->currentWidget() == fontTab_; }

void PreviewWindow::ShowFontTab() {
  tabs_->setCurrentWidget(fontTab_);
  ShowBesideOwner();
  UpdateTexts();
}

bool PreviewWindow::ShowingGlyphs() const { return tabs_->currentWidget() == glyphCanvas_; }

QString PreviewWindow::Summary() const { return summary_->text(); }

QString PreviewWindow::ZoomText() const { return zoomText_->text(); }

void PreviewWindow::LoadSource(const std::string& path, bool keepPlace) {
  // The canvas lets go of the old picture before it goes.
  const std::unique_ptr<SourcePreview> shown = state_.LoadSource(path);
  sourceCanvas_->SetView(state_.Source(), keepPlace);
  setWindowTitle(QString::fromStdString(state_.Title()));
  UpdateTexts();
}

void PreviewWindow::ApplyRequest(const CutRequest& request) {
  state_.ApplyRequest(request);
  if (state_.Source() != nullptr) sourceCanvas_->Refresh();
  UpdateTexts();
}

void PreviewWindow::ShowGlyphs(const std::vector<std::string>& paths, const PicturePalette& palette) {
  const std::unique_ptr<GlyphPreview> shown = state_.LoadGlyphs(paths, palette);
  glyphCanvas_->SetView(state_.Glyphs());
  ShowTab(*glyphCanvas_);
}

void PreviewWindow::ShowTab(PreviewCanvas& canvas) {
  tabs_->setCurrentWidget(&canvas);
  UpdateTexts();
}

void PreviewWindow::ShowBesideOwner() {
  if (!placed_ && owner_ != nullptr) {
    const QRect frame = owner_->frameGeometry();
    move(frame.right() + kGapToOwner, frame.top());
    placed_ = true;
  }
  if (!isVisible()) show();
}

void PreviewWindow::StepZoom(bool in) {
  PreviewCanvas& canvas = CurrentCanvas();
  canvas.SetZoom(in ? ZoomIn(canvas.CurrentZoom()) : ZoomOut(canvas.CurrentZoom()));
}

void PreviewWindow::FitZoom() {
  PreviewCanvas& canvas = CurrentCanvas();
  const PreviewView* view = canvas.View();
  if (view == nullptr) return;
  const QSize room = canvas.maximumViewportSize();  // without scroll bars
  canvas.SetZoom(FittingZoom(view->Width({1, 1}), view->Height({1, 1}), room.width(), room.height(),
                             ShowingGlyphs() || ShowingFont() ? kGlyphZoom : kLargestFittingZoom));
}

void PreviewWindow::UpdateTexts() {
  zoomText_->setText(QString::fromStdString(ZoomPercentText(CurrentCanvas().CurrentZoom())));
  const std::string& summary = ShowingFont()     ? fontTab_->Summary()
                               : ShowingGlyphs() ? state_.GlyphSummary()
                                                 : state_.SourceSummary();
  summary_->setText(QString::fromStdString(summary));
}

}  // namespace cutimage::app
