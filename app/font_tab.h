// The preview's Font tab: font files and the sheet's options, the glyphs they give
// drawn as the Glyphs tab draws glyphs (rendered off the window's thread, a moment
// after the last change) with a sample line below them as the camera draws it, and
// Make sheet. What the boxes mean, when to render and
// what to show are the core's FontTabModel; this tab keeps the widgets, the timer
// and the thread.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "pipeline/picture_palette.h"
#include "pipeline/preview/font_tab_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace cutimage::app {

class PreviewCanvas;
class Prompter;

class FontTab final : public QWidget {
  Q_OBJECT

 public:
  FontTab(Prompter& prompter, QWidget* parent);
  ~FontTab() override;

  // The colours of the glyphs: the main window's palette, greys without one.
  void SetPalette(const PicturePalette& palette);
  // Called with the boxes when Make sheet is clicked.
  std::function<void(const FontTabBoxes&)> onMakeSheet;

  FontTabBoxes Boxes() const;
  PreviewCanvas& Canvas() const { return *canvas_; }
  // The line below the glyphs: what they are and what the fonts lack, or why
  // nothing is shown.
  const std::string& Summary() const { return model_.Summary(); }
  QString FontDescription() const;
  // True from a change until its glyphs are shown.
  bool Rendering() const { return model_.Rendering(); }

  // The controls, for tests.
  QLineEdit& FontBox() const { return *font_; }
  QSpinBox& SizeBox() const { return *size_; }
  QComboBox& BitsBox() const { return *bits_; }
  QPlainTextEdit& TextBox() const { return *text_; }
  QLineEdit& RangesBox() const { return *ranges_; }
  QLineEdit& TextFileBox() const { return *textFile_; }
  QLineEdit& CellBox() const { return *cell_; }
  QSpinBox& ColumnsBox() const { return *columns_; }
  QLineEdit& InkBox() const { return *ink_; }
  QLineEdit& OutlineBox() const { return *outline_; }
  QComboBox& OutlineWidthBox() const { return *outlineWidth_; }
  QLineEdit& ShadowBox() const { return *shadow_; }
  QLineEdit& ShadowOffsetBox() const { return *shadowOffset_; }
  QLineEdit& EncodingBox() const { return *encoding_; }
  QLineEdit& RawBox() const { return *raw_; }
  QComboBox& RawOrderBox() const { return *rawOrder_; }
  QLineEdit& TextEncodingBox() const { return *textEncoding_; }
  QCheckBox& StrictBox() const { return *strict_; }
  QLineEdit& SampleBox() const { return *sample_; }
  QLineEdit& SamplePictureBox() const { return *samplePicture_; }
  QPushButton& SamplePictureButton() const { return *choosePicture_; }
  // The sample line as the camera's screen shows it; no pixmap when none is shown.
  QLabel& SampleView() const { return *sampleView_; }
  QPushButton& MakeSheetButton() const { return *makeSheet_; }

 signals:
  // The glyphs or the line below them changed.
  void changed();

 private:
  void ChooseFont();
  void ChooseTextFile();
  void ChooseSamplePicture();
  void ShowSample();
  void OptionsChanged();
  void Render();
  void Rendered(FontRendered rendered);

  Prompter& prompter_;
  FontTabModel model_;
  QLineEdit* font_ = nullptr;
  QLabel* fontDescription_ = nullptr;
  QSpinBox* size_ = nullptr;
  QComboBox* bits_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLineEdit* ranges_ = nullptr;
  QLineEdit* textFile_ = nullptr;
  QLineEdit* cell_ = nullptr;
  QSpinBox* columns_ = nullptr;
  QLineEdit* ink_ = nullptr;
  QLineEdit* outline_ = nullptr;
  QComboBox* outlineWidth_ = nullptr;
  QLineEdit* shadow_ = nullptr;
  QLineEdit* shadowOffset_ = nullptr;
  QLineEdit* encoding_ = nullptr;
  QLineEdit* raw_ = nullptr;
  QComboBox* rawOrder_ = nullptr;
  QLineEdit* textEncoding_ = nullptr;
  QCheckBox* strict_ = nullptr;
  QLineEdit* sample_ = nullptr;
  QLineEdit* samplePicture_ = nullptr;
  QPushButton* choosePicture_ = nullptr;
  QLabel* sampleView_ = nullptr;
  QPushButton* makeSheet_ = nullptr;
  PreviewCanvas* canvas_ = nullptr;
  QTimer* delay_ = nullptr;
};

}  // namespace cutimage::app
