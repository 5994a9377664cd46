#include "app/font_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

constexpr int kMaxColumns = 4096;
constexpr const char* kFontFilter =
    "Fonts|*.ttf;*.otf;*.ttc;*.otc;*.bdf;*.pcf;*.pcf.gz|All files|*|";
constexpr const char* kTextFilter = "UTF-8 texts|*.txt|All files|*|";

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FontTab::FontTab(Prompter& prompter, QWidget* parent) : QWidget(parent), prompter_(prompter) {
  auto* chooseFont = new QPushButton(QStringLiteral("..."), this);
  auto* chooseText = new QPushButton(QStringLiteral("..."), this);
  font_ = new QLineEdit(this);
  font_->setPlaceholderText(QStringLiteral("a TrueType, OpenType, BDF or PCF font"));
  fontDescription_ = new QLabel(this);
  size_ = new QSpinBox(this);
  size_->setRange(1, kMaxPixelSize);
  size_->setValue(FontTabModel::kDefaultSize);
  size_->setSuffix(QStringLiteral(" px"));
  bits_ = new QComboBox(this);
  for (int bits : {1, 2, 4}) bits_->addItem(QString::number(bits), bits);
  text_ = new QPlainTextEdit(this);
  text_->setPlaceholderText(QStringLiteral("characters typed or pasted: each once, in order"));
  text_->setMaximumHeight(text_->fontMetrics().height() * 4);
  ranges_ = new QLineEdit(this);
  ranges_->setPlaceholderText(QStringLiteral("0x20-0x7E,0x4E00-0x9FFF"));
  textFile_ = new QLineEdit(this);
  textFile_->setPlaceholderText(QStringLiteral("a UTF-8 text: its characters"));
  cell_ = new QLineEdit(this);
  cell_->setPlaceholderText(QStringLiteral("from the fonts, or WIDTHxHEIGHT"));
  columns_ = new QSpinBox(this);
  columns_->setRange(1, kMaxColumns);
  columns_->setValue(kDefaultSheetColumns);
  strict_ = new QCheckBox(QStringLiteral("Strict: refuse characters the font lacks"), this);
  makeSheet_ = new QPushButton(QStringLiteral("Make sheet"), this);
  canvas_ = new PreviewCanvas(this);
  canvas_->SetZoom(PreviewController::StartZoom(PreviewTab::Font));
  delay_ = new QTimer(this);
  delay_->setSingleShot(true);
  delay_->setInterval(FontTabModel::kRenderDelayMilliseconds);

  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(font_, 1);
  fontRow->addWidget(chooseFont);
  auto* textFileRow = new QHBoxLayout;
  textFileRow->addWidget(textFile_, 1);
  textFileRow->addWidget(chooseText);
  auto* numbersRow = new QHBoxLayout;
  for (const auto& [label, field] : {std::pair{"Size", static_cast<QWidget*>(size_)}, std::pair{"Bits", static_cast<QWidget*>(bits_)},
                                     std::pair{"Cell", static_cast<QWidget*>(cell_)},
                                     std::pair{"Glyphs a row", static_cast<QWidget*>(columns_)}}) {
    numbersRow->addWidget(new QLabel(QString::fromUtf8(label), this));
    numbersRow->addWidget(field);
  }
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Font"), fontRow);
  form->addRow(QString(), fontDescription_);
  form->addRow(numbersRow);
  form->addRow(QStringLiteral("Text"), text_);
  form->addRow(QStringLiteral("Ranges"), ranges_);
  form->addRow(QStringLiteral("Text file"), textFileRow);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(strict_);
  buttons->addStretch();
  buttons->addWidget(makeSheet_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addWidget(canvas_, 1);

  connect(chooseFont, &QPushButton::clicked, this, &FontTab::ChooseFont);
  connect(chooseText, &QPushButton::clicked, this, &FontTab::ChooseTextFile);
  for (QLineEdit* box : {font_, ranges_, textFile_, cell_}) connect(box, &QLineEdit::textChanged, this, &FontTab::OptionsChanged);
  connect(text_, &QPlainTextEdit::textChanged, this, &FontTab::OptionsChanged);
  for (QSpinBox* box : {size_, columns_}) connect(box, &QSpinBox::valueChanged, this, &FontTab::OptionsChanged);
  connect(bits_, &QComboBox::currentIndexChanged, this, &FontTab::OptionsChanged);
  connect(delay_, &QTimer::timeout, this, &FontTab::Render);
  connect(makeSheet_, &QPushButton::clicked, this, [this] {
    if (onMakeSheet) onMakeSheet(Boxes());
  });
}

FontTab::~FontTab() { canvas_->SetView(nullptr); }

void FontTab::SetPalette(const PicturePalette& palette) {
  model_.SetPalette(palette);
  delay_->start();
}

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
  boxes.strict = strict_->isChecked();
  return boxes;
}

QString FontTab::FontDescription() const { return fontDescription_->text(); }

void FontTab::ChooseFont() {
  if (std::optional<std::string> chosen = prompter_.ChooseOpenFile(this, kFontFilter)) font_->setText(Text(*chosen));
}

void FontTab::ChooseTextFile() {
  if (std::optional<std::string> chosen = prompter_.ChooseOpenFile(this, kTextFilter)) textFile_->setText(Text(*chosen));
}

void FontTab::OptionsChanged() {
  model_.Changed();
  delay_->start();
}

void FontTab::Render() {
  const FontRenderJob job = model_.DelayPassed(Boxes());
  fontDescription_->setText(Text(model_.FontDescription()));
  // A whole CJK block takes a while: rendered on a thread of the pool.
  auto* watcher = new QFutureWatcher<std::shared_ptr<FontRendered>>(this);
  connect(watcher, &QFutureWatcher<std::shared_ptr<FontRendered>>::finished, this, [this, watcher] {
    watcher->deleteLater();
    Rendered(std::move(*watcher->result()));
  });
  watcher->setFuture(QtConcurrent::run([job] { return std::make_shared<FontRendered>(FontTabModel::Render(job)); }));
}

void FontTab::Rendered(FontRendered rendered) {
  std::unique_ptr<FontPreview> previous;
  if (!model_.Finished(std::move(rendered), previous)) return;
  canvas_->SetView(model_.Shown());  // before the old glyphs go
  emit changed();
}

}  // namespace cutimage::app
