// The pixel editor's controls in the preview window: every key of the editor's
// table does what its button does, the arrows scroll until editing begins, the
// pointer names the glyph under it and each edit repaints only its pixels, a sheet
// made from a font brings its grid into the boxes and a row of cells added goes
// there too, and the device's pixels come from the configuration.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/edit_tool_bar.h"
#include "app/preview_canvas.h"
#include "app/preview_window.h"
#include "app/source_tab.h"
#include "app/tests/editing_fixture.h"
#include "fontdata/char_map_text.h"
#include "image/png_writer.h"
#include "platform/controls.h"
#include "tests/support/test_files.h"

namespace control = cutimage::control;
using cutimage::EditCommand;
using cutimage::EditShortcut;
using cutimage::EditShortcuts;
using cutimage::EditTool;
using cutimage::Palette16;
using cutimage::app::PreviewCanvas;
using cutimage::app::SourceTab;
using cutimage::app::testing::At;
using cutimage::app::testing::ClickPixel;
using cutimage::app::testing::EditedPixels;
using cutimage::app::testing::FilePixels;
using cutimage::app::testing::kEditZoom;
using cutimage::app::testing::OpenWindow;
using cutimage::app::testing::PointOfPixel;
using cutimage::app::testing::PressKeys;
using cutimage::app::testing::SheetPixels;
using cutimage::app::testing::StartEditing;
using cutimage::app::testing::StartPixel;

namespace {

// The areas a widget was asked to paint, from when it starts watching.
class PaintRecorder final : public QObject {
 public:
  explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// The colour number the canvas's view draws at picture pixel (x, y), at 100 %.
uint8_t DrawnNumber(SourceTab& tab, int x, int y) {
  uint8_t number = 0;
  tab.Canvas().View()->Draw({1, 1}, {x, y, 1, 1}, &number, 1);
  return number;
}

Palette16 ConfiguredPalette() {
  Palette16 palette;
  for (int entry = 0; entry < 16; ++entry) palette.Set(entry, uint8_t(15 * entry), uint8_t(250 - 13 * entry), 7);
  return palette;
}

// CutImage.ini with the configured palette and a Flag.
std::string ConfigurationWithFlag(int flag) {
  std::string ini = "[PALETTE]\n";
  const Palette16 palette = ConfiguredPalette();
  for (int entry = 0; entry < 16; ++entry) {
    const int value = palette.Red(entry) | palette.Green(entry) << 8 | palette.Blue(entry) << 16;
    ini += "COLOR" + std::string(entry < 10 ? "0" : "") + std::to_string(entry) + "=" + std::to_string(value) + "\n";
  }
  return ini + "Flag=" + std::to_string(flag) + "\n";
}

}  // namespace

class SheetEditorControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void toolKeysAndButtonsChooseTheTool();
  void commandKeysDoWhatTheirButtonsDo();
  void arrowsScrollUntilEditingBegins();
  void refusalsAreShownBelowTheCanvas();
  void pointerNamesTheGlyphAndEditsRepaintOnlyTheirPixels();
  void gridOfTheSheetsMapAndRowsAddedGoIntoTheBoxes();
  void devicePixelsFollowTheConfiguration();
  void picturesGoIntoTheChosenOrDroppedOnCell();
};

void SheetEditorControlsTest::toolKeysAndButtonsChooseTheTool() {
  OpenWindow window;
  SourceTab& tab = StartEditing(window);
  QVERIFY(tab.Editing());
  QVERIFY(tab.Tools().ToolButton(EditTool::Pencil).isChecked());
  int keysOfTools = 0;
  for (const EditShortcut& shortcut : EditShortcuts()) {
    if (!shortcut.tool) continue;
    ++keysOfTools;
    PressKeys(tab, QKeySequence(QString::fromLatin1(shortcut.keys)));
    QVERIFY2(tab.Session()->Tool() == *shortcut.tool, shortcut.keys);
    QVERIFY2(tab.Tools().ToolButton(*shortcut.tool).isChecked(), shortcut.keys);
  }
  QCOMPARE(keysOfTools, 6);  // every tool has its key
  for (EditTool tool : {EditTool::Line, EditTool::FilledRectangle, EditTool::Pencil}) {
    QTest::mouseClick(&tab.Tools().ToolButton(tool), Qt::LeftButton);
    QVERIFY(tab.Session()->Tool() == tool);
  }
  // The swatches choose the left button's index.
  QTest::mouseClick(&tab.Tools().SwatchButton(12), Qt::LeftButton);
  QCOMPARE(tab.Session()->Index(), uint8_t{12});
  ClickPixel(tab, 20, 4);
  ClickPixel(tab, 21, 4, Qt::RightButton);
  ClickPixel(tab, 3, 1, Qt::RightButton);  // the right button draws index 0, over the square's 5 too
  const SheetPixels pixels = EditedPixels(tab);
  QCOMPARE(pixels[At(20, 4)], uint8_t{12});
  QCOMPARE(pixels[At(21, 4)], uint8_t{0});
  QCOMPARE(pixels[At(3, 1)], uint8_t{0});
}

// A key of the table and the button of the same command change the same pixels of
// the selected cell; those without a key have a button that does something.
void SheetEditorControlsTest::commandKeysDoWhatTheirButtonsDo() {
  OpenWindow window;
  SourceTab& tab = StartEditing(window);
  PressKeys(tab, QKeySequence(Qt::Key_S));
  ClickPixel(tab, 4, 4);  // cell 0
  const SheetPixels before = EditedPixels(tab);
  QSet<int> keyed;
  for (const EditShortcut& shortcut : EditShortcuts()) {
    if (!shortcut.command || *shortcut.command == EditCommand::Undo || *shortcut.command == EditCommand::Redo ||
        *shortcut.command == EditCommand::Copy) {
      continue;
    }
    keyed << int(*shortcut.command);
    PressKeys(tab, QKeySequence(QString::fromLatin1(shortcut.keys)));
    const SheetPixels byKey = EditedPixels(tab);
    QVERIFY2(byKey != before, shortcut.keys);
    PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Z")));
    QVERIFY2(EditedPixels(tab) == before, shortcut.keys);
    QTest::mouseClick(&tab.Tools().CommandButton(*shortcut.command), Qt::LeftButton);
    QVERIFY2(EditedPixels(tab) == byKey, shortcut.keys);
    PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Z")));
  }
  for (EditCommand command : {EditCommand::Rotate180, EditCommand::Rotate90}) {
    QVERIFY(!keyed.contains(int(command)));
    QTest::mouseClick(&tab.Tools().CommandButton(command), Qt::LeftButton);
    QVERIFY(EditedPixels(tab) != before);
    PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Z")));
    QVERIFY(EditedPixels(tab) == before);
  }
  // Cut and paste through the buttons: the cell moves to cell 3.
  QTest::mouseClick(&tab.Tools().CommandButton(EditCommand::Cut), Qt::LeftButton);
  ClickPixel(tab, 28, 4);
  QTest::mouseClick(&tab.Tools().PasteButton(), Qt::LeftButton);
  const SheetPixels moved = EditedPixels(tab);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      QCOMPARE(moved[At(24 + x, y)], StartPixel(x, y));
      QCOMPARE(moved[At(x, y)], uint8_t{0});
    }
  }
}

void SheetEditorControlsTest::arrowsScrollUntilEditingBegins() {
  OpenWindow window;
  SourceTab& tab = StartEditing(window);
  PressKeys(tab, QKeySequence(Qt::Key_E));  // no changes: nothing to ask
  QVERIFY(!tab.Editing());
  QVERIFY(window.prompter().messages.empty());
  QVERIFY(!tab.Tools().ToolButton(EditTool::Pencil).isVisible());
  PreviewCanvas& canvas = tab.Canvas();
  canvas.SetZoom({32, 1});
  canvas.horizontalScrollBar()->setValue(0);
  PressKeys(tab, QKeySequence(Qt::Key_Right));
  const int scrolled = canvas.horizontalScrollBar()->value();
  QVERIFY(scrolled > 0);

  PressKeys(tab, QKeySequence(Qt::Key_E));
  QVERIFY(tab.Editing());
  QVERIFY(tab.Tools().ToolButton(EditTool::Pencil).isVisible());
  ClickPixel(tab, 0, 0);  // at 3200 % scrolled a little: somewhere in cell 0
  const SheetPixels before = EditedPixels(tab);
  PressKeys(tab, QKeySequence(Qt::Key_Right));
  QCOMPARE(canvas.horizontalScrollBar()->value(), scrolled);
  QVERIFY(EditedPixels(tab) != before);
}

void SheetEditorControlsTest::refusalsAreShownBelowTheCanvas() {
  OpenWindow window;
  SourceTab& tab = StartEditing(window);
  QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+V")));
  QVERIFY2(tab.ProblemText().startsWith(QStringLiteral("The clipboard holds no pixels of CutImage: ")),
           qPrintable(tab.ProblemText()));
  QCOMPARE(EditedPixels(tab), cutimage::app::testing::StartPixels());
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Z")));
  QCOMPARE(tab.ProblemText(), QStringLiteral("Nothing to undo"));
  ClickPixel(tab, 20, 4);  // the next operation clears it
  QCOMPARE(tab.ProblemText(), QString());
}

void SheetEditorControlsTest::pointerNamesTheGlyphAndEditsRepaintOnlyTheirPixels() {
  OpenWindow window;
  SourceTab& tab = StartEditing(window);
  QTest::mouseMove(tab.Canvas().viewport(), PointOfPixel(17, 10));
  QCOMPARE(tab.PointerText(), QStringLiteral("Glyph 6"));
  QTest::mouseMove(tab.Canvas().viewport(), PointOfPixel(31, 15));
  QCOMPARE(tab.PointerText(), QStringLiteral("Glyph 7"));

  QWidget* viewport = tab.Canvas().viewport();
  QApplication::processEvents();
  PaintRecorder recorder(viewport);
  ClickPixel(tab, 5, 3);
  QApplication::processEvents();
  QCOMPARE(recorder.painted, QRegion(5 * kEditZoom, 3 * kEditZoom, kEditZoom, kEditZoom));

  // At 50 % display pixel (2, 1) shows picture pixel (4, 2); the others of its
  // square are not shown, and nothing else is painted.
  tab.Canvas().SetZoom({1, 2});
  QApplication::processEvents();
  recorder.painted = QRegion();
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(2, 1));
  QApplication::processEvents();
  QCOMPARE(EditedPixels(tab)[At(4, 2)], uint8_t{1});
  QCOMPARE(recorder.painted, QRegion(2, 1, 1, 1));
}

// A sheet made by the sheet command: its map's first line gives the grid and bit
// depth, which replace the boxes'; a row of cells added, and its undo, go into the
// boxes, and the cut takes the grown sheet.
void SheetEditorControlsTest::gridOfTheSheetsMapAndRowsAddedGoIntoTheBoxes() {
  OpenWindow window;
  cutimage::testing::WriteBytes(window / "sheet.bmp", cutimage::testing::MakeBmp16(32, 16, StartPixel));
  cutimage::testing::WriteText(window / "sheet.txt",
                               cutimage::CharMapSheetNoteLine({8, 8, 4, 2}) + "0 U+0041\n1 U+0042\n2 U+0043\n");
  window.ChooseSource(window / "sheet.bmp");
  window.TypeNumbers(16, 16, 2, 1, 0, 0);
  cutimage::app::PreviewWindow& preview = window.dialog().Preview();
  cutimage::app::testing::ActivatePreview(preview);
  SourceTab& tab = preview.Source();
  tab.Canvas().SetZoom({kEditZoom, 1});
  PressKeys(tab, QKeySequence(Qt::Key_E));
  QVERIFY(tab.Editing());
  QVERIFY(window.prompter().messages.empty());
  const QStringList boxes = {window.Box(control::kFontWidthBox)->text(), window.Box(control::kFontHeightBox)->text(),
                             window.Box(control::kColNumBox)->text(),    window.Box(control::kRowNumBox)->text(),
                             window.Box(control::kOffsetXBox)->text(),   window.Box(control::kOffsetYBox)->text()};
  QCOMPARE(boxes, (QStringList{"8", "8", "4", "2", "0", "0"}));
  QVERIFY(window.Button(control::k2BitsRadio)->isChecked());
  QTest::mouseMove(tab.Canvas().viewport(), PointOfPixel(9, 2));
  QCOMPARE(tab.PointerText(), QStringLiteral("Glyph 1: U+0042 B"));

  window.Click(control::k1BitRadio);  // chosen after opening: a row added keeps it
  QTest::mouseClick(&tab.Tools().CommandButton(EditCommand::AddRow), Qt::LeftButton);
  QCOMPARE(window.Box(control::kRowNumBox)->text(), QStringLiteral("3"));
  QVERIFY(window.Button(control::k1BitRadio)->isChecked());
  QCOMPARE(tab.Canvas().View()->Height({1, 1}), 8 * 3 + 1);  // the grid's closing line below
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Z")));
  QCOMPARE(window.Box(control::kRowNumBox)->text(), QStringLiteral("2"));
  QCOMPARE(tab.Canvas().View()->Height({1, 1}), 8 * 2 + 1);
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Y")));
  QCOMPARE(window.Box(control::kRowNumBox)->text(), QStringLiteral("3"));

  // Until it is saved, the cut would refuse a third row that leaves the file.
  QVERIFY2(preview.Summary().contains(QStringLiteral("over 32 x 16: 4 of 12 cells leave the picture")),
           qPrintable(preview.Summary()));
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+S")));
  QVERIFY2(preview.Summary().contains(QStringLiteral("over 32 x 24: all inside the picture")),
           qPrintable(preview.Summary()));
  window.Click(control::kCutImageButton);
  QCOMPARE(window.StatusText(), QStringLiteral("Cut ok"));
  int width = 0, height = 0;
  FilePixels(window / "sheet.bmp", &width, &height);
  QCOMPARE(width, 32);
  QCOMPARE(height, 24);
  const std::vector<uint8_t> font = cutimage::testing::ReadBytes(window / "sheet000.bin");
  QVERIFY(font.size() > 2);
  QCOMPARE(font[0] | font[1] << 8, 12);  // glyph count: three rows of four
}

// "As the device gets them": the pixels through the remapping of CutImage.ini. Its
// Flag 1 matches colours: the sheet's entry i has the configured entry 15 - i.
void SheetEditorControlsTest::devicePixelsFollowTheConfiguration() {
  OpenWindow window({{"CutImage.ini", ConfigurationWithFlag(1)}});
  Palette16 sheetPalette;
  const Palette16 configured = ConfiguredPalette();
  for (int entry = 0; entry < 16; ++entry) {
    sheetPalette.Set(entry, configured.Red(15 - entry), configured.Green(15 - entry), configured.Blue(15 - entry));
  }
  SourceTab& tab = StartEditing(window, sheetPalette);
  QCOMPARE(DrawnNumber(tab, 3, 1), uint8_t{5});  // on the square's outline

  QTest::mouseClick(&tab.Tools().DevicePixelsButton(), Qt::LeftButton);
  QCOMPARE(DrawnNumber(tab, 3, 1), uint8_t{10});
  const QImage shown = tab.Canvas().viewport()->grab().toImage();
  const cutimage::PictureColour colour = tab.Canvas().View()->Colours()[10];
  const QPoint point = PointOfPixel(3, 1);
  QCOMPARE(shown.pixel(point) & 0xFFFFFF, qRgb(colour[0], colour[1], colour[2]) & 0xFFFFFF);

  QTest::mouseClick(&tab.Tools().DevicePixelsButton(), Qt::LeftButton);
  QCOMPARE(DrawnNumber(tab, 3, 1), uint8_t{5});
  QCOMPARE(EditedPixels(tab), cutimage::app::testing::StartPixels());  // shown, never changed
}

// "Import picture into cell..." draws the chosen picture into the selected cell as
// place does, and a picture file dropped on a cell goes into that one; each is one
// undo step. A picture that does not fit is refused in a message box with place's
// message, and the sheet stays as it was.
void SheetEditorControlsTest::picturesGoIntoTheChosenOrDroppedOnCell() {
  OpenWindow window;
  Palette16 greys;
  for (int entry = 0; entry < 16; ++entry) greys.Set(entry, uint8_t(17 * entry), uint8_t(17 * entry), uint8_t(17 * entry));
  SourceTab& tab = StartEditing(window, greys);
  // A white bar over the left half of a cell: the lightest entry the sheet's depth reaches.
  cutimage::testing::WriteText(window / "bar.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                                                   "<rect width='4' height='8' fill='white'/></svg>");
  const uint8_t white = uint8_t((1 << tab.Session()->Editor().Request().Bits) - 1);
  const auto withBar = [&](int cellX, int cellY) {
    cutimage::app::testing::SheetPixels pixels = cutimage::app::testing::StartPixels();
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) pixels[At(cellX + x, cellY + y)] = x < 4 ? white : 0;
    }
    return pixels;
  };

  PressKeys(tab, QKeySequence(Qt::Key_S));
  ClickPixel(tab, 12, 3);  // cell 1 selected
  window.prompter().chosenFiles.push_back(window / "bar.svg");
  QTest::mouseClick(&tab.Tools().ImportPictureButton(), Qt::LeftButton);
  QCOMPARE(window.prompter().filters.back(), std::string("*.png;*.bmp;*.svg|*.png;*.bmp;*.svg|"));
  QVERIFY(EditedPixels(tab) == withBar(8, 0));
  PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Z")));
  QVERIFY(EditedPixels(tab) == cutimage::app::testing::StartPixels());

  // Dropped on cell 6, whatever is selected; the square of cell 0 is replaced whole.
  for (const auto& [pixel, cellX, cellY] : {std::tuple{QPoint(17, 10), 16, 8}, std::tuple{QPoint(3, 3), 0, 0}}) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(window / "bar.svg"))});
    const QPoint point = PointOfPixel(pixel.x(), pixel.y());
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tab.Canvas().viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tab.Canvas().viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(EditedPixels(tab) == withBar(cellX, cellY));
    PressKeys(tab, QKeySequence(QStringLiteral("Ctrl+Z")));
    QVERIFY(EditedPixels(tab) == cutimage::app::testing::StartPixels());
  }

  // Larger than a cell: refused, nothing changes.
  cutimage::RgbaPicture big;
  big.width = big.height = 9;
  big.pixels.assign(9 * 9 * 4, 255);
  std::string error;
  QVERIFY2(cutimage::WriteRgbaPng(window / "big.png", big, error), error.c_str());
  const size_t shown = window.prompter().messages.size();
  window.prompter().chosenFiles.push_back(window / "big.png");
  QTest::mouseClick(&tab.Tools().ImportPictureButton(), Qt::LeftButton);
  QCOMPARE(window.prompter().messages.size(), shown + 1);
  QCOMPARE(window.prompter().messages.back().text,
           window / "big.png" + ": a picture of 9 x 9 pixels does not fit a cell of 8 x 8; shrink it with --fit or --stretch");
  QVERIFY(EditedPixels(tab) == cutimage::app::testing::StartPixels());
  QVERIFY(!tab.Session()->Editor().Edit().CanUndo());
}

QTEST_MAIN(SheetEditorControlsTest)
#include "sheet_editor_controls_test.moc"
