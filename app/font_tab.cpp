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

namespace cutimage::app {
namespace {

// Typing goes on for a moment: render once it pauses.
constexpr int kRenderDelayMilliseconds = 300;
constexpr int kDefaultSize = 16;
constexpr int kMaxColumns = 4096;
constexpr Zoom kGlyphZoom{kDefaultPictureScale, 1};
constexpr const char* kFontFilter =
    "Fonts|*.ttf;*.otf;*.ttc;*.otc;*.bdf;*.pcf;*.pcf.gz|All files|*|";
constexpr const char* kTextFilter = "UTF-8 texts|*.txt|All files|*|";

// What a rendering gives: the glyphs, or why there are none.
struct Rendered {
  std::unique_ptr<FontPreview> preview;
  std::string problem;
};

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
  size_->setValue(kDefaultSize);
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
  canvas_->SetZoom(kGlyphZoom);
  delay_ = new QTimer(this);
  delay_->setSingleShot(true);
  delay_->setInterval(kRenderDelayMilliseconds);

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
    if (onMakeSheet) onMakeSheet(Options());
  });
  summary_ = "No font yet: choose one with the \"...\" beside Font";
}

FontTab::~FontTab() { canvas_->SetView(nullptr); }

void FontTab::SetPalette(const PicturePalette& palette) {
  palette_ = palette;
  OptionsChanged();
}

SheetOptions FontTab::Options() const {
  SheetOptions options;
  if (!font_->text().isEmpty()) options.fonts = {font_->text().toStdString()};
  options.size = size_->value();
  options.bits = bits_->currentData().toInt();
  options.text = text_->toPlainText().toStdString();
  options.chars = ranges_->text().toStdString();
  options.charsFile = textFile_->text().toStdString();
  options.cell = cell_->text().trimmed().toStdString();
  options.cols = columns_->value();
  options.strict = strict_->isChecked();
  return options;
}

QString FontTab::FontDescription() const { return fontDescription_->text(); }

void FontTab::ChooseFont() {
  if (std::optional<std::string> chosen = prompter_.ChooseOpenFile(this, kFontFilter)) font_->setText(Text(*chosen));
}

void FontTab::ChooseTextFile() {
  if (std::optional<std::string> chosen = prompter_.ChooseOpenFile(this, kTextFilter)) textFile_->setText(Text(*chosen));
}

void FontTab::OptionsChanged() {
  ++generation_;
  pending_ = true;
  delay_->start();
}

void FontTab::Render() {
  const SheetOptions options = Options();
  fontDescription_->setText(options.fonts.empty() ? QString() : Text(DescribeFontFile(options.fonts.front())));
  if (options.fonts.empty()) {
    pending_ = false;
    return;
  }
  // A whole CJK block takes a while: rendered on a thread of the pool, shown if no
  // change came since.
  const int generation = generation_;
  auto* watcher = new QFutureWatcher<std::shared_ptr<Rendered>>(this);
  connect(watcher, &QFutureWatcher<std::shared_ptr<Rendered>>::finished, this, [this, watcher, generation] {
    watcher->deleteLater();
    if (generation != generation_) return;
    const std::shared_ptr<Rendered> rendered = watcher->result();
    canvas_->SetView(rendered->preview.get());  // let go of the old glyphs before they go
    shown_ = std::move(rendered->preview);
    summary_ = shown_ != nullptr ? shown_->Summary() : rendered->problem;
    pending_ = false;
    emit changed();
  });
  watcher->setFuture(QtConcurrent::run([options, palette = palette_] {
    auto rendered = std::make_shared<Rendered>();
    Result<SheetRender> render = RenderSheet(options);
    if (render) {
      rendered->preview = std::make_unique<FontPreview>(*render, options.bits, palette);
    } else {
      rendered->problem = render.error();
    }
    return rendered;
  }));
}

}  // namespace cutimage::app
