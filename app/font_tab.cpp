/*
 * Builds the Font tab's form and keeps its preview up to date. Every edit calls OptionsChanged,
 * which tells the model and restarts a single-shot timer. When the timer fires, Render reads all
 * the boxes into a FontTabBoxes, gets a job from the model and runs FontTabModel::Render on a pool
 * thread. Rendered hands the result back to the model, and only if the model accepts it are the
 * canvas and the sample line updated and changed emitted. Make sheet passes the current boxes to
 * onMakeSheet and does not wait for a render.
 */
#include "app/font_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "app/preview_canvas.h"
#include "app/prompter.h"
#include "fontsheet/font_face.h"
#include "pipeline/preview/preview_controller.h"

namespace cutimage::app {
namespace {

// The upper bound of the "Glyphs a row" spin box; its lower bound is 1.
constexpr int kMaxColumns = 4096;

// fromStdString reads the bytes as UTF-8, so paths and texts pass to and from the std::string side
// unchanged.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// The choosers' filters in the user's language: a name, then its patterns.
QString Tr(const char* text) { return QCoreApplication::translate("cutimage::app::FontTab", text); }

// Each filter is "name|patterns|" pairs with the patterns separated by ";", e.g.
// "Fonts|*.ttf;...|All files|*|". QT_TRANSLATE_NOOP only marks the name for extraction under this
// context; Tr translates it when the filter is built.
std::string FontFilter() {
  return (Tr(QT_TRANSLATE_NOOP("cutimage::app::FontTab", "Fonts")) +
          QStringLiteral("|*.ttf;*.otf;*.ttc;*.otc;*.bdf;*.pcf;*.pcf.gz|") +
          Tr(QT_TRANSLATE_NOOP("cutimage::app::FontTab", "All files")) + QStringLiteral("|*|"))
      .toStdString();
}

std::string PictureFilter() {
  return (Tr(QT_TRANSLATE_NOOP("cutimage::app::FontTab", "PNG pictures")) + QStringLiteral("|*.png|") +
          Tr(QT_TRANSLATE_NOOP("cutimage::app::FontTab", "All files")) + QStringLiteral("|*|"))
      .toStdString();
}

std::string TextFilter() {
  return (Tr(QT_TRANSLATE_NOOP("cutimage::app::FontTab", "UTF-8 texts")) + QStringLiteral("|*.txt|") +
          Tr(QT_TRANSLATE_NOOP("cutimage::app::FontTab", "All files")) + QStringLiteral("|*|"))
      .toStdString();
}

}  // namespace

// Widgets are created with this as parent, so Qt deletes them. Layouts come next and connections
// last, so setting initial values such as setValue does not reach OptionsChanged.
FontTab::FontTab(Prompter& prompter, QWidget* parent) : QWidget(parent), prompter_(prompter) {
  auto* chooseFont = new QPushButton(QStringLiteral("..."), this);
  auto* chooseText = new QPushButton(QStringLiteral("..."), this);
  font_ = new QLineEdit(this);
  font_->setPlaceholderText(tr("TrueType, OpenType, BDF or PCF fonts, in fallback order, separated by ;"));
  fontDescription_ = new QLabel(this);
  size_ = new QSpinBox(this);
  // The size is limited to 1..kMaxPixelSize pixels, so Boxes always yields a size in that range.
  size_->setRange(1, kMaxPixelSize);
  size_->setValue(FontTabModel::kDefaultSize);
  size_->setSuffix(QStringLiteral(" px"));
  bits_ = new QComboBox(this);
  // The shown text and the item data are the same number; Boxes reads the data, so 4 becomes "4".
  for (int bits : {1, 2, 4}) bits_->addItem(QString::number(bits), bits);
  text_ = new QPlainTextEdit(this);
  text_->setPlaceholderText(tr("characters typed or pasted: each once, in order"));
  // Limits the text box to about four lines of its own font.
  text_->setMaximumHeight(text_->fontMetrics().height() * 4);
  ranges_ = new QLineEdit(this);
  ranges_->setPlaceholderText(QStringLiteral("0x20-0x7E,0x4E00-0x9FFF"));
  textFile_ = new QLineEdit(this);
  textFile_->setPlaceholderText(tr("a UTF-8 text: its characters"));
  cell_ = new QLineEdit(this);
  cell_->setPlaceholderText(tr("from the fonts, or WIDTHxHEIGHT"));
  columns_ = new QSpinBox(this);
  columns_->setRange(1, kMaxColumns);
  columns_->setValue(kDefaultSheetColumns);
  ink_ = new QLineEdit(this);
  ink_->setPlaceholderText(tr("auto"));
  ink_->setToolTip(tr("The palette entry of the ink; empty: the one that stands out most from entry 0"));
  outline_ = new QLineEdit(this);
  outline_->setPlaceholderText(tr("none"));
  outline_->setToolTip(tr("The palette entry of an outline around every glyph (2 or 4 bits)"));
  outlineWidth_ = new QComboBox(this);
  for (int width : {1, 2}) outlineWidth_->addItem(QStringLiteral("%1 px").arg(width), width);
  shadow_ = new QLineEdit(this);
  shadow_->setPlaceholderText(tr("none"));
  shadow_->setToolTip(tr("The palette entry of a shadow under every glyph (2 or 4 bits)"));
  shadowOffset_ = new QLineEdit(this);
  shadowOffset_->setPlaceholderText(QStringLiteral("1,1"));
  shadowOffset_->setToolTip(tr("DX,DY: the shadow's pixels right and down of the ink"));
  encoding_ = new QLineEdit(this);
  encoding_->setPlaceholderText(tr("from the font"));
  encoding_->setToolTip(
      tr("The legacy encoding of a bitmap font whose registry is missing or wrong, and of a raw dot matrix: "
         "GB2312, GBK, BIG5, JISX0208, KSC5601, ISO8859-5, KOI8-R, ..."));
  raw_ = new QLineEdit(this);
  raw_->setPlaceholderText(QStringLiteral("WxH"));
  raw_->setToolTip(
      tr("The font is a raw dot matrix: a header-less file of glyphs of W x H pixels at 1 bit, in the encoding's order"));
  rawOrder_ = new QComboBox(this);
  // These items have no data: Boxes passes currentText to the model, so the shown strings are the
  // values it parses.
  for (const char* order : {"row-msb", "row-lsb", "column-msb"}) rawOrder_->addItem(QString::fromUtf8(order));
  rawOrder_->setToolTip(tr("How a raw glyph's bits lie: rows or columns, the first pixel in the high or low bit"));
  textEncoding_ = new QLineEdit(this);
  textEncoding_->setPlaceholderText(QStringLiteral("UTF-8"));
  textEncoding_->setToolTip(tr("The text file's legacy encoding (GBK, BIG5, SHIFT_JIS, ...) when it has no byte order mark"));
  strict_ = new QCheckBox(tr("Strict: refuse characters the font lacks"), this);
  sample_ = new QLineEdit(this);
  sample_->setPlaceholderText(tr("a line drawn as the camera's screen draws it"));
  samplePicture_ = new QLineEdit(this);
  samplePicture_->setPlaceholderText(tr("no picture"));
  samplePicture_->setToolTip(tr("A PNG picture, a frame of the camera, that the sample line is drawn over"));
  samplePicture_->setClearButtonEnabled(true);
  choosePicture_ = new QPushButton(tr("Picture..."), this);
  sampleView_ = new QLabel(this);
  sampleView_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Stays hidden until ShowSample has a sample line to show.
  sampleView_->hide();
  makeSheet_ = new QPushButton(tr("Make sheet"), this);
  canvas_ = new PreviewCanvas(this);
  canvas_->SetZoom(PreviewController::StartZoom(PreviewTab::Font));
  delay_ = new QTimer(this);
  // Single-shot: each change restarts it, so a burst of typing renders once,
  // kRenderDelayMilliseconds after the last key.
  delay_->setSingleShot(true);
  delay_->setInterval(FontTabModel::kRenderDelayMilliseconds);

  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(font_, 1);
  fontRow->addWidget(chooseFont);
  auto* textFileRow = new QHBoxLayout;
  textFileRow->addWidget(textFile_, 1);
  textFileRow->addWidget(chooseText);
  auto* numbersRow = new QHBoxLayout;
  // The static_cast gives every pair the same type so the initializer list can be deduced.
  // QT_TR_NOOP only marks a label; tr(label) translates it in this class's context.
  for (const auto& [label, field] : {std::pair{QT_TR_NOOP("Size"), static_cast<QWidget*>(size_)},
                                     std::pair{QT_TR_NOOP("Bits"), static_cast<QWidget*>(bits_)},
                                     std::pair{QT_TR_NOOP("Cell"), static_cast<QWidget*>(cell_)},
                                     std::pair{QT_TR_NOOP("Glyphs a row"), static_cast<QWidget*>(columns_)}}) {
    numbersRow->addWidget(new QLabel(tr(label), this));
    numbersRow->addWidget(field);
  }
  auto* styleRow = new QHBoxLayout;
  for (const auto& [label, field] : {std::pair{QT_TR_NOOP("Ink"), static_cast<QWidget*>(ink_)},
                                     std::pair{QT_TR_NOOP("Outline"), static_cast<QWidget*>(outline_)},
                                     std::pair{QT_TR_NOOP("wide"), static_cast<QWidget*>(outlineWidth_)},
                                     std::pair{QT_TR_NOOP("Shadow"), static_cast<QWidget*>(shadow_)},
                                     std::pair{QT_TR_NOOP("at"), static_cast<QWidget*>(shadowOffset_)}}) {
    styleRow->addWidget(new QLabel(tr(label), this));
    styleRow->addWidget(field);
  }
  auto* legacyRow = new QHBoxLayout;
  for (const auto& [label, field] : {std::pair{QT_TR_NOOP("Encoding"), static_cast<QWidget*>(encoding_)},
                                     std::pair{QT_TR_NOOP("Raw dot matrix"), static_cast<QWidget*>(raw_)},
                                     std::pair{QT_TR_NOOP("bits"), static_cast<QWidget*>(rawOrder_)},
                                     std::pair{QT_TR_NOOP("Text file's encoding"), static_cast<QWidget*>(textEncoding_)}}) {
    legacyRow->addWidget(new QLabel(tr(label), this));
    legacyRow->addWidget(field);
  }
  auto* sampleRow = new QHBoxLayout;
  sampleRow->addWidget(sample_, 2);
  sampleRow->addWidget(new QLabel(tr("over"), this));
  sampleRow->addWidget(samplePicture_, 1);
  sampleRow->addWidget(choosePicture_);
  auto* form = new QFormLayout;
  form->addRow(tr("Font"), fontRow);
  // An unlabelled row under the font box; Render fills it with the model's font description.
  form->addRow(QString(), fontDescription_);
  form->addRow(numbersRow);
  form->addRow(styleRow);
  form->addRow(tr("Text"), text_);
  form->addRow(tr("Ranges"), ranges_);
  form->addRow(tr("Text file"), textFileRow);
  form->addRow(legacyRow);
  form->addRow(tr("Sample text"), sampleRow);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(strict_);
  buttons->addStretch();
  buttons->addWidget(makeSheet_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addWidget(canvas_, 1);
  layout->addWidget(sampleView_);

  connect(chooseFont, &QPushButton::clicked, this, &FontTab::ChooseFont);
  connect(chooseText, &QPushButton::clicked, this, &FontTab::ChooseTextFile);
  connect(choosePicture_, &QPushButton::clicked, this, &FontTab::ChooseSamplePicture);
  // setText from the choosers also emits textChanged, so a chosen file schedules a render like
  // typing does.
  for (QLineEdit* box : {font_, ranges_, textFile_, cell_, ink_, outline_, shadow_, shadowOffset_, encoding_, raw_,
                         textEncoding_, sample_, samplePicture_}) {
    connect(box, &QLineEdit::textChanged, this, &FontTab::OptionsChanged);
  }
  connect(text_, &QPlainTextEdit::textChanged, this, &FontTab::OptionsChanged);
  for (QSpinBox* box : {size_, columns_}) connect(box, &QSpinBox::valueChanged, this, &FontTab::OptionsChanged);
  for (QComboBox* box : {bits_, outlineWidth_, rawOrder_}) connect(box, &QComboBox::currentIndexChanged, this, &FontTab::OptionsChanged);
  connect(delay_, &QTimer::timeout, this, &FontTab::Render);
  // With no callback set, the click does nothing. The boxes are read at click time, not taken from
  // the last render.
  connect(makeSheet_, &QPushButton::clicked, this, [this] {
    if (onMakeSheet) onMakeSheet(Boxes());
  });
}

// The members, model_ included, are destroyed before the QWidget base deletes the canvas. Clearing
// the view first keeps the canvas from holding the model's view after it is gone.
FontTab::~FontTab() { canvas_->SetView(nullptr); }

// A new palette only restarts the delay; the glyphs are redrawn in the new colours on the next
// render.
void FontTab::SetPalette(const PicturePalette& palette) {
  model_.SetPalette(palette);
  delay_->start();
}

// Numbers are turned into strings, so the model parses every box the same way, typed or spun.
FontTabBoxes FontTab::Boxes() const {
  FontTabBoxes boxes;
  boxes.font = font_->text().toStdString();
  boxes.size = std::to_string(size_->value());
  boxes.bits = std::to_string(bits_->currentData().toInt());
  boxes.text = text_->toPlainText().toStdString();
  boxes.ranges = ranges_->text().toStdString();
  boxes.textFile = textFile_->text().toStdString();
  boxes.cell = cell_->text().toStdString();
  boxes.columns = std::to_string(columns_->value());
  boxes.ink = ink_->text().toStdString();
  boxes.outline = outline_->text().toStdString();
  boxes.outlineWidth = std::to_string(outlineWidth_->currentData().toInt());
  boxes.shadow = shadow_->text().toStdString();
  boxes.shadowOffset = shadowOffset_->text().toStdString();
  boxes.encoding = encoding_->text().toStdString();
  boxes.raw = raw_->text().toStdString();
  boxes.rawOrder = rawOrder_->currentText().toStdString();
  boxes.textEncoding = textEncoding_->text().toStdString();
  boxes.strict = strict_->isChecked();
  boxes.sample = sample_->text().toStdString();
  boxes.samplePicture = samplePicture_->text().toStdString();
  return boxes;
}

QString FontTab::FontDescription() const { return fontDescription_->text(); }

// Several files may be chosen; FontBoxText makes them into the box's text. Cancelling, which
// returns an empty list, leaves the box as it was.
void FontTab::ChooseFont() {
  const std::vector<std::string> chosen = prompter_.ChooseOpenFiles(this, FontFilter());
  if (!chosen.empty()) font_->setText(Text(FontBoxText(chosen)));
}

void FontTab::ChooseSamplePicture() {
  if (std::optional<std::string> chosen = prompter_.ChooseOpenFile(this, PictureFilter())) {
    samplePicture_->setText(Text(*chosen));
  }
}

void FontTab::ChooseTextFile() {
  if (std::optional<std::string> chosen = prompter_.ChooseOpenFile(this, TextFilter())) textFile_->setText(Text(*chosen));
}

// The model is told first, so Rendering() turns true at once, before the delay runs out.
void FontTab::OptionsChanged() {
  model_.Changed();
  delay_->start();
}

// DelayPassed turns the boxes into a job on this thread. The description is set at once, before
// the glyphs arrive.
void FontTab::Render() {
  const FontRenderJob job = model_.DelayPassed(Boxes());
  fontDescription_->setText(Text(model_.FontDescription()));
  // A whole CJK block takes a while: rendered on a thread of the pool.
  auto* watcher = new QFutureWatcher<std::shared_ptr<FontRendered>>(this);
  // Renders can overlap when edits follow quickly. Each watcher deletes itself once its result is
  // taken, and the model decides which result is kept.
  connect(watcher, &QFutureWatcher<std::shared_ptr<FontRendered>>::finished, this, [this, watcher] {
    watcher->deleteLater();
    Rendered(std::move(*watcher->result()));
  });
  // The job is captured by copy, so the pool thread never touches the widgets or the model.
  watcher->setFuture(QtConcurrent::run([job] { return std::make_shared<FontRendered>(FontTabModel::Render(job)); }));
}

void FontTab::Rendered(FontRendered rendered) {
  // Receives the preview being replaced and keeps it alive until this method returns, after
  // SetView has moved the canvas off it.
  std::unique_ptr<FontPreview> previous;
  // A result the model does not accept changes nothing on screen and emits nothing.
  if (!model_.Finished(std::move(rendered), previous)) return;
  canvas_->SetView(model_.Shown());  // before the old glyphs go
  ShowSample();
  emit changed();
}

void FontTab::ShowSample() {
  const SampleLine* sample = model_.Sample();
  // Without a sample line, the label is emptied and hidden, so SampleView has no pixmap.
  if (sample == nullptr) {
    sampleView_->clear();
    sampleView_->hide();
    return;
  }
  const RgbaPicture& picture = sample->picture;
  // Wraps the model's RGBA bytes without copying, four bytes a pixel, so a picture 100 pixels wide
  // has rows of 400 bytes.
  const QImage image(picture.pixels.data(), int(picture.width), int(picture.height), int(picture.width) * 4,
                     QImage::Format_RGBA8888);
  sampleView_->setPixmap(QPixmap::fromImage(image));  // a copy: the model's picture goes with the next
  sampleView_->show();
}

}  // namespace cutimage::app
