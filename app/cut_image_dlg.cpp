#include "app/cut_image_dlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <cstdlib>

#include "app/app_icon.h"
#include "app/dialog_builder.h"
#include "app/font_tab.h"
#include "app/preview_window.h"
#include "image/palette.h"
#include "pipeline/cut_command.h"
#include "pipeline/decompress_command.h"
#include "pipeline/download_command.h"
#include "pipeline/main_window.h"
#include "pipeline/preview/font_tab_model.h"
#include "pipeline/preview/sheet_edit_session.h"
#include "pipeline/sheet_editor.h"
#include "pipeline/validate.h"
#include "platform/controls.h"

namespace cutimage::app {
namespace {

namespace id = cutimage::control;

constexpr int kExitCode = 0;

}  // namespace

CCutImageDlg::CCutImageDlg(std::unique_ptr<DeviceLibrary> device, std::unique_ptr<Prompter> prompter)
    : QDialog(nullptr), device_(std::move(device)), prompter_(std::move(prompter)) {
  // A caption bar and a fixed frame; no system menu, so no close box and no minimise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  controls_ = BuildDialog(*this, MainWindowTemplate()).controls;
  window_ = std::make_unique<DialogWindow>(*this, controls_, *prompter_);

  // Selecting one bit depth clears the others, and the selected one cannot be cleared.
  auto* bitDepth = new QButtonGroup(this);
  bitDepth->setExclusive(true);
  for (int radio : {id::k1BitRadio, id::k2BitsRadio, id::k4BitsRadio}) {
    bitDepth->addButton(static_cast<QAbstractButton*>(Control(radio)), radio);
  }
  preview_ = std::make_unique<PreviewWindow>(this, *window_, *prompter_);
  setAcceptDrops(true);
  ConnectCommands();
  ConnectPreview();
  OpenWindow();
  preview_->Font().SetPalette(PicturePaletteOf(state_));
  preview_->Font().onMakeSheet = [this](const FontTabBoxes& boxes) { MakeSheet(boxes); };
  preview_->SetConfigFolder(state_.StartDir);
  // The edited sheet saved under another name becomes the source the cut takes.
  preview_->onSavedAs = [this](const std::string& path) { AcceptSourceImage(state_, path); };
  // The Font tab, before any source: Ctrl+F.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
          [this] { preview_->ShowFontTab(); });
}

void CCutImageDlg::MakeSheet(const FontTabBoxes& boxes) {
  if (!preview_->LetGoOfSheet()) return;
  if (MakeSheetFromBoxes(state_, boxes)) preview_->SourceChosen(state_.SourcePath, ReadCutRequest(*window_));
}

CCutImageDlg::~CCutImageDlg() = default;

QWidget* CCutImageDlg::Control(int controlId) const {
  auto found = controls_.find(controlId);
  return found == controls_.end() ? nullptr : found->second;
}

void CCutImageDlg::OpenSource(const std::string& path) {
  if (!preview_->LetGoOfSheet()) return;
  if (OpenSourceArgument(state_, path)) preview_->SourceChosen(state_.SourcePath, ReadCutRequest(*window_));
}

void CCutImageDlg::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.front().isLocalFile()) event->acceptProposedAction();
}

void CCutImageDlg::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  OpenSource(urls.front().toLocalFile().toStdString());
}

void CCutImageDlg::ConnectCommands() {
  auto onClick = [this](int controlId, auto command) {
    connect(static_cast<QAbstractButton*>(Control(controlId)), &QAbstractButton::clicked, this, command);
  };
  onClick(id::kSelectSourceButton, [this] {
    if (!preview_->LetGoOfSheet()) return;
    if (SelectSourceImage(state_)) preview_->SourceChosen(state_.SourcePath, ReadCutRequest(*window_));
  });
  onClick(id::kCutImageButton, [this] {
    // The cut reads the file: unsaved changes are saved first, or left out, as the user answers.
    if (SheetEditSession* editing = preview_->EditSession(); editing && !SaveBeforeCut(*window_, editing->Editor())) {
      return;
    }
    RunCutImage(state_);
    preview_->CutDone(state_.SourcePath, ReadCutRequest(*window_), state_.WrittenFontFiles, PicturePaletteOf(state_));
  });
  onClick(id::kDeCompressButton, [this] {
    std::string rewritten;
    if (RunDecompress(*window_, &rewritten)) preview_->Decompressed(rewritten, PicturePaletteOf(state_));
  });
  onClick(id::kSelectDownloadButton, [this] { SelectDownloadFile(*window_); });
  onClick(id::kDownToFlashButton, [this] { RunDownloadToFlash(*window_, state_.StartDir, *device_); });
  // Ends the process at once, once the sheet editor let go of its changes; the
  // window is not closed first.
  onClick(id::kExitButton, [this] {
    if (preview_->LetGoOfSheet()) std::exit(kExitCode);
  });
}

// The preview follows the six boxes as they are typed.
void CCutImageDlg::ConnectPreview() {
  for (int box : {id::kFontWidthBox, id::kFontHeightBox, id::kColNumBox, id::kRowNumBox, id::kOffsetXBox,
                  id::kOffsetYBox}) {
    connect(static_cast<QLineEdit*>(Control(box)), &QLineEdit::textChanged, this,
            [this] { preview_->BoxesChanged(ReadCutRequest(*window_)); });
  }
}

void CCutImageDlg::OpenWindow() {
  ExchangeIntoBoxes(state_, *window_);
  setWindowIcon(AppIcon());
  OpenMainWindow(state_, *window_, *device_);
  ColourSwatches();
}

// Swatch n shows entry n of the configured palette over the whole box, enabled or not.
void CCutImageDlg::ColourSwatches() {
  const Palette16& palette = state_.ConfiguredPalette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    QWidget* swatch = Control(id::SwatchId(entry));
    QPalette colours = swatch->palette();
    colours.setColor(QPalette::Base, QColor(palette.Red(entry), palette.Green(entry), palette.Blue(entry)));
    swatch->setPalette(colours);
  }
}

void CCutImageDlg::accept() {
  ExchangeFromBoxes(state_, *window_);
  QDialog::accept();
}

void CCutImageDlg::done(int result) {
  if (preview_->LetGoOfSheet()) QDialog::done(result);
}

// No button is the default: Enter clicks the push button that has the focus and
// closes the window anywhere else; Escape closes it.
void CCutImageDlg::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && button->isEnabled()) {
      button->click();
    } else {
      accept();
    }
    return;
  }
  if (plain && event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace cutimage::app
