// The preview window driven through the main window: the source with the grid of
// the six boxes before a cut, the glyphs of the files written after a cut or a
// DeCompress, zoom and scrolling. Grabs of the preview are compared pixel for pixel
// with the source's pixels and with the glyphs the device's decoder reads back.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QMimeData>
#include <QUrl>
#include <QSet>
#include <QToolButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "app/font_tab.h"
#include "app/preview_canvas.h"
#include "app/preview_window.h"
#include "app/tests/window_fixture.h"
#include "decoder/cutfont.h"
#include "fontdata/glyph_picture.h"
#include "image/palette.h"
#include "pipeline/preview/source_preview.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "tests/support/process.h"

namespace control = cutimage::control;
using cutimage::Palette16;
using cutimage::PictureColour;
using cutimage::Zoom;
using cutimage::app::FontTab;
using cutimage::app::PreviewCanvas;
using cutimage::app::PreviewWindow;
using cutimage::app::testing::OpenWindow;
using cutimage::testing::MakeBmp16;
using cutimage::testing::ReadBytes;
using cutimage::testing::TempDir;
using cutimage::testing::WriteBytes;

namespace {

// The configured palette (CutImage.ini) and the sheets' own colour table differ
// in every entry, so that a grab tells which one a pixel was drawn in.
Palette16 ConfiguredPalette() {
  Palette16 palette;
  for (int entry = 0; entry < 16; ++entry) palette.Set(entry, uint8_t(15 * entry), uint8_t(250 - 13 * entry), 7);
  return palette;
}

Palette16 SheetPalette() {
  Palette16 palette;
  for (int entry = 0; entry < 16; ++entry) palette.Set(entry, 3, uint8_t(16 * entry), uint8_t(255 - 16 * entry));
  return palette;
}

std::map<std::string, std::string> StartFiles() {
  std::string ini = "[PALETTE]\n";
  const Palette16 palette = ConfiguredPalette();
  for (int entry = 0; entry < 16; ++entry) {
    const int value = palette.Red(entry) | palette.Green(entry) << 8 | palette.Blue(entry) << 16;
    ini += QStringLiteral("COLOR%1=%2\n").arg(entry, 2, 10, QLatin1Char('0')).arg(value).toStdString();
  }
  return {{"CutImage.ini", ini}};
}

uint8_t SheetPixel(int x, int y) { return uint8_t((x * 5 + y * 3) % 16); }

QRgb Rgb(const PictureColour& colour) { return qRgb(colour[0], colour[1], colour[2]); }
QRgb Entry(const Palette16& palette, int entry) {
  return qRgb(palette.Red(entry), palette.Green(entry), palette.Blue(entry));
}

struct Grid {
  int width, height, cols, rows, offsetX, offsetY;
};

// What the source view shows at display pixel (x, y) of a whole zoom, counted from
// the display's top left: a line of one pixel at the left and top of each cell and
// after the last, in the leaving colour beside a cell that leaves the picture; the
// picture in its own colours; a leaving cell's part outside the picture filled.
QRgb ExpectedSourcePixel(int x, int y, int zoom, const Grid& grid, int sheetWidth, int sheetHeight) {
  // Whole columns (rows) of cells inside the picture.
  const int colsInside = std::clamp((sheetWidth - grid.offsetX) / grid.width, 0, grid.cols);
  const int rowsInside = std::clamp((sheetHeight - grid.offsetY) / grid.height, 0, grid.rows);
  const int left = grid.offsetX * zoom, top = grid.offsetY * zoom;
  const int cellWidth = grid.width * zoom, cellHeight = grid.height * zoom;
  const bool inX = x >= left && x <= left + grid.cols * cellWidth;
  const bool inY = y >= top && y <= top + grid.rows * cellHeight;
  const bool lineX = inX && (x - left) % cellWidth == 0;
  const bool lineY = inY && (y - top) % cellHeight == 0;
  const int px = x / zoom, py = y / zoom;
  if (inX && inY && (lineX || lineY)) {
    // The last cell the pixel lies in or borders, across and down. Cells inside come
    // first (no offset here is negative): a line beside a leaving cell has one there.
    const int column = std::min((x - left) / cellWidth, grid.cols - 1);
    const int row = std::min((y - top) / cellHeight, grid.rows - 1);
    const bool leaving = column >= colsInside || row >= rowsInside;
    return Rgb(leaving ? cutimage::kPreviewLeavingColour : cutimage::kPreviewGridColour);
  }
  if (px < sheetWidth && py < sheetHeight) return Entry(SheetPalette(), SheetPixel(px, py));
  return Rgb(inX && inY ? cutimage::kPreviewLeavingFillColour : cutimage::kPreviewOutsideColour);
}

QImage Grab(PreviewCanvas& canvas) { return canvas.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Compares every pixel of picture with expected(x, y); reports the first few that differ.
bool SamePixels(const QImage& picture, const std::function<QRgb(int x, int y)>& expected) {
  int mismatches = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb want = expected(x, y);
      if ((picture.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF) && ++mismatches <= 5) {
        qWarning("pixel %d,%d is %06X, expected %06X", x, y, picture.pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF);
      }
    }
  }
  return mismatches == 0 && !picture.isNull();
}

void ExpectSourceView(PreviewCanvas& canvas, int zoom, const Grid& grid, int sheetWidth, int sheetHeight) {
  canvas.SetZoom({zoom, 1});
  const int scrollX = canvas.horizontalScrollBar()->value();
  const int scrollY = canvas.verticalScrollBar()->value();
  QVERIFY(SamePixels(Grab(canvas), [&](int x, int y) {
    return ExpectedSourcePixel(scrollX + x, scrollY + y, zoom, grid, sheetWidth, sheetHeight);
  }));
}

void TypeGrid(OpenWindow& window, const Grid& grid) {
  window.TypeNumbers(grid.width, grid.height, grid.cols, grid.rows, grid.offsetX, grid.offsetY);
}

// What inspect --png draws at --scale 4, 16 glyphs a row, of the glyphs of file as
// the device's decoder reads them, in the configured palette; outside it, the
// preview's own background.
QRgb ExpectedGlyphPixel(int x, int y, const std::vector<uint8_t>& file) {
  constexpr int kScale = 4;
  cutfont_info info{};
  if (cutfont_read_info(file.data(), file.size(), &info) != CUTFONT_OK) return 0;
  const int cellWidth = int(info.width) * kScale + 1, cellHeight = int(info.height) * kScale + 1;
  const int columns = std::min<int>(info.glyph_count, 16);
  const int rows = (int(info.glyph_count) + 15) / 16;
  if (x >= columns * cellWidth - 1 || y >= rows * cellHeight - 1) return Rgb(cutimage::kPreviewOutsideColour);
  const int glyph = y / cellHeight * 16 + x / cellWidth;
  const int inX = x % cellWidth, inY = y % cellHeight;
  if (inX == cellWidth - 1 || inY == cellHeight - 1 || glyph >= int(info.glyph_count)) {
    return Rgb(cutimage::kPictureGridColour);
  }
  std::vector<uint8_t> codes(size_t(info.width) * info.height);
  if (cutfont_glyph(file.data(), file.size(), uint32_t(glyph), codes.data(), codes.size()) != CUTFONT_OK) return 0;
  return Entry(ConfiguredPalette(), codes[size_t(inY / kScale) * info.width + size_t(inX / kScale)]);
}

// Chooses a sheet of 40 x 24 in folder sources and cuts 4 x 2 glyphs of 8 x 8 from
// (4, 4) at 2 bits.
void CutASheetAt2Bits(OpenWindow& window, const TempDir& sources) {
  WriteBytes(sources / "sheet.bmp", MakeBmp16(40, 24, SheetPixel, SheetPalette()));
  window.ChooseSource(sources / "sheet.bmp");
  TypeGrid(window, {8, 8, 4, 2, 4, 4});
  window.Click(control::k2BitsRadio);
  window.Click(control::kCutImageButton);
  QCOMPARE(window.StatusText(), QStringLiteral("Cut ok"));
}

// The picture cutimage-cli inspect --png draws of fontFile with the window's
// configuration; a null image when it fails.
QImage InspectPicture(OpenWindow& window, const std::string& fontFile) {
  const std::string png = cutimage::FolderPart(fontFile) + "/glyphs.png";
  const cutimage::testing::ProcessResult inspect =
      cutimage::testing::RunCli({"inspect", fontFile, "--png", png, "--config-dir", window.startDir()});
  if (inspect.exitCode != 0) {
    qWarning("inspect: %s", inspect.err.c_str());
    return {};
  }
  return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
}

void SendCtrlWheel(QWidget* viewport, QPoint at, int delta) {
  QWheelEvent wheel(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
}

}  // namespace

class PreviewWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void sourceAndGridFollowTheBoxes();
  void aSourceOpenedOrDroppedIsChosenAsTheChooserWould();
  void cellsLeavingThePictureAreMarked();
  void glyphsOfTheFilesACutWrote();
  void glyphsWithoutAPaletteAreTheGreysInspectDraws();
  void glyphsAfterDecompress();
  void largeSheetZoomsAndScrolls();
  void fontTabMakesASheetThatTheNextCutCuts();
  void fontTabDrawsTheSampleLineWithSeveralFonts();
};

void PreviewWindowTest::sourceAndGridFollowTheBoxes() {
  OpenWindow window(StartFiles());
  TempDir sources;
  WriteBytes(sources / "sheet.bmp", MakeBmp16(40, 24, SheetPixel, SheetPalette()));
  const QSize dialogSize = window.dialog().size();
  PreviewWindow& preview = window.dialog().Preview();
  QVERIFY(!preview.isVisible());  // nothing to show before a source

  window.ChooseSource(sources / "sheet.bmp");
  QVERIFY(preview.isVisible());
  QVERIFY(preview.isWindow());
  QVERIFY(!preview.ShowingGlyphs());
  // The main window keeps its size and the keyboard.
  QCOMPARE(window.dialog().size(), dialogSize);
  QCOMPARE(QApplication::activeWindow(), &window.dialog());

  const Grid grid{8, 8, 4, 2, 4, 4};  // 32 x 16 pixels from (4, 4): all inside
  TypeGrid(window, grid);
  ExpectSourceView(preview.SourceCanvas(), 3, grid, 40, 24);
  QCOMPARE(preview.Summary(), QStringLiteral("4 x 2 cells of 8 x 8 pixels from 4, 4 over 40 x 24: all inside the picture"));

  // Each box moves the grid as it is typed.
  window.Type(control::kOffsetXBox, QStringLiteral("6"));
  ExpectSourceView(preview.SourceCanvas(), 3, {8, 8, 4, 2, 6, 4}, 40, 24);
  window.Type(control::kFontHeightBox, QStringLiteral("5"));
  ExpectSourceView(preview.SourceCanvas(), 2, {8, 5, 4, 2, 6, 4}, 40, 24);
  QVERIFY(preview.Summary().startsWith(QStringLiteral("4 x 2 cells of 8 x 5 pixels from 6, 4")));
}

void PreviewWindowTest::aSourceOpenedOrDroppedIsChosenAsTheChooserWould() {
  OpenWindow window;
  TempDir sources;
  WriteBytes(sources / "sheet.bmp", MakeBmp16(40, 24, SheetPixel, SheetPalette()));
  cutimage::testing::WriteText(sources / "notes.bmp", "not a bitmap");

  // A file that is no bitmap is refused with the chooser's message; the window stays empty.
  window.dialog().OpenSource(sources / "notes.bmp");
  QCOMPARE(window.prompter().messages.size(), size_t{1});
  QVERIFY(window.Box(control::kSourceFileBox)->text().isEmpty());
  QVERIFY(!window.Button(control::kCutImageButton)->isEnabled());
  QVERIFY(!window.dialog().Preview().isVisible());

  window.dialog().OpenSource(sources / "sheet.bmp");
  QCOMPARE(window.prompter().messages.size(), size_t{1});
  QCOMPARE(window.Box(control::kSourceFileBox)->text(), QStringLiteral("sheet.bmp"));
  QCOMPARE(window.StatusText(), QStringLiteral("Bmp width:40,height:24,Ready to cut!"));
  QVERIFY(window.Button(control::kCutImageButton)->isEnabled());
  QVERIFY(window.dialog().Preview().isVisible());
  QCOMPARE(window.dialog().Preview().windowTitle(), QStringLiteral("Preview: sheet.bmp"));
  // As after the chooser, names typed later resolve in the source's folder.
  QCOMPARE(cutimage::CurrentDirectory(), cutimage::AbsolutePath(sources.path()));

  // A bitmap dropped on the window is taken the same way.
  WriteBytes(sources / "other.bmp", MakeBmp16(16, 8, SheetPixel, SheetPalette()));
  QMimeData dropped;
  dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(sources / "other.bmp"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window.dialog(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window.dialog(), &drop);
  QCOMPARE(window.Box(control::kSourceFileBox)->text(), QStringLiteral("other.bmp"));
  QCOMPARE(window.dialog().Preview().windowTitle(), QStringLiteral("Preview: other.bmp"));
}

void PreviewWindowTest::cellsLeavingThePictureAreMarked() {
  OpenWindow window(StartFiles());
  TempDir sources;
  WriteBytes(sources / "sheet.bmp", MakeBmp16(40, 24, SheetPixel, SheetPalette()));
  window.ChooseSource(sources / "sheet.bmp");
  // The fifth column passes the right edge (4 + 5 x 8 = 44), the third row the bottom.
  const Grid grid{8, 8, 5, 3, 4, 4};
  TypeGrid(window, grid);
  PreviewWindow& preview = window.dialog().Preview();
  ExpectSourceView(preview.SourceCanvas(), 2, grid, 40, 24);
  const QImage picture = Grab(preview.SourceCanvas());
  // Spot checks of the marks: the right column's outline, and its part past the edge.
  QCOMPARE(picture.pixel((4 + 4 * 8) * 2, 10 * 2) & 0xFFFFFF, Rgb(cutimage::kPreviewLeavingColour) & 0xFFFFFF);
  QCOMPARE(picture.pixel(41 * 2, 10 * 2) & 0xFFFFFF, Rgb(cutimage::kPreviewLeavingFillColour) & 0xFFFFFF);
  QCOMPARE(picture.pixel((4 + 8) * 2, 10 * 2) & 0xFFFFFF, Rgb(cutimage::kPreviewGridColour) & 0xFFFFFF);
  QVERIFY2(preview.Summary().contains(QStringLiteral(": 7 of 15 cells leave the picture. The cut refuses: ")),
           qPrintable(preview.Summary()));
}

void PreviewWindowTest::glyphsOfTheFilesACutWrote() {
  OpenWindow window(StartFiles());
  TempDir sources;
  CutASheetAt2Bits(window, sources);
  QVERIFY(!QTest::currentTestFailed());

  PreviewWindow& preview = window.dialog().Preview();
  QVERIFY(preview.ShowingGlyphs());
  QCOMPARE(preview.GlyphCanvas().CurrentZoom(), (Zoom{4, 1}));
  QCOMPARE(preview.Summary(), QStringLiteral("sheet000.bin: 8 glyphs of 8 x 8 pixels at 2 bits"));
  const std::vector<uint8_t> file = ReadBytes(sources / "sheet000.bin");
  const QImage picture = Grab(preview.GlyphCanvas());
  QVERIFY(SamePixels(picture, [&](int x, int y) { return ExpectedGlyphPixel(x, y, file); }));

  // The same pixels as inspect --png draws, with the same configuration.
  const QImage drawn = InspectPicture(window, sources / "sheet000.bin");
  QVERIFY(!drawn.isNull());
  QCOMPARE(picture.copy(0, 0, drawn.width(), drawn.height()), drawn);

  // Typing in a box goes back to the source and its grid.
  window.Type(control::kRowNumBox, QStringLiteral("3"));
  QVERIFY(!preview.ShowingGlyphs());
}

void PreviewWindowTest::glyphsWithoutAPaletteAreTheGreysInspectDraws() {
  OpenWindow window;  // no CutImage.ini: every entry of the palette is grey 170
  TempDir sources;
  CutASheetAt2Bits(window, sources);
  QVERIFY(!QTest::currentTestFailed());

  PreviewWindow& preview = window.dialog().Preview();
  QVERIFY(preview.ShowingGlyphs());
  QCOMPARE(preview.Summary(), QStringLiteral("sheet000.bin: 8 glyphs of 8 x 8 pixels at 2 bits\nColours: no palette in ") +
                                  QString::fromStdString(window.startDir() + "/CutImage.ini") +
                                  QStringLiteral(": codes are drawn as greys from black (0) to white (3)"));
  const QImage drawn = InspectPicture(window, sources / "sheet000.bin");
  QVERIFY(!drawn.isNull());
  const QImage picture = Grab(preview.GlyphCanvas());
  QCOMPARE(picture.copy(0, 0, drawn.width(), drawn.height()), drawn);
  // Ink and paper differ: the glyphs show.
  QSet<QRgb> colours;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) colours.insert(drawn.pixel(x, y) & 0xFFFFFF);
  }
  QCOMPARE(colours.size(), 5);  // four greys and the grid
  QVERIFY(colours.contains(0x000000) && colours.contains(0xFFFFFF));
}

void PreviewWindowTest::glyphsAfterDecompress() {
  OpenWindow window(StartFiles());
  TempDir sources;
  WriteBytes(sources / "sheet.bmp", MakeBmp16(64, 32, SheetPixel, SheetPalette()));
  window.ChooseSource(sources / "sheet.bmp");
  TypeGrid(window, {16, 16, 4, 2, 0, 0});
  window.Click(control::k1BitRadio);
  window.Click(control::kCompressCheck);
  window.Click(control::kCutImageButton);
  PreviewWindow& preview = window.dialog().Preview();
  QCOMPARE(preview.Summary(), QStringLiteral("sheet000.bin: 8 glyphs of 16 x 16 pixels at 1 bit, compressed"));
  const QImage compressed = Grab(preview.GlyphCanvas());

  // Back to the source, then DeCompress: the glyphs of the rewritten file.
  window.Type(control::kRowNumBox, QStringLiteral("2"));
  QVERIFY(!preview.ShowingGlyphs());
  window.prompter().chosenFiles.push_back(sources / "sheet000.bin");
  window.Click(control::kDeCompressButton);
  QVERIFY(window.prompter().messages.empty());
  QVERIFY(preview.ShowingGlyphs());
  QCOMPARE(preview.Summary(), QStringLiteral("sheet000.bin: 8 glyphs of 16 x 16 pixels at 1 bit"));
  const std::vector<uint8_t> file = ReadBytes(sources / "sheet000.bin");
  QCOMPARE(file[8], uint8_t{0});  // the plain marker
  const QImage plain = Grab(preview.GlyphCanvas());
  QVERIFY(SamePixels(plain, [&](int x, int y) { return ExpectedGlyphPixel(x, y, file); }));
  QCOMPARE(plain, compressed);
}

void PreviewWindowTest::largeSheetZoomsAndScrolls() {
  OpenWindow window(StartFiles());
  TempDir sources;
  constexpr int kSide = 4096;
  WriteBytes(sources / "sheet.bmp", MakeBmp16(kSide, kSide, SheetPixel, SheetPalette()));
  window.ChooseSource(sources / "sheet.bmp");
  const Grid grid{16, 16, 256, 256, 0, 0};
  TypeGrid(window, grid);
  PreviewWindow& preview = window.dialog().Preview();
  PreviewCanvas& canvas = preview.SourceCanvas();
  QVERIFY(canvas.CurrentZoom().Out > 1);  // opened to fit: the whole sheet in sight

  // The buttons step through the zooms, and the zoom shows as a percentage.
  canvas.SetZoom({1, 1});
  QCOMPARE(preview.ZoomText(), QStringLiteral("100 %"));
  QTest::mouseClick(&preview.ZoomInButton(), Qt::LeftButton);
  QCOMPARE(canvas.CurrentZoom(), (Zoom{2, 1}));
  QCOMPARE(preview.ZoomText(), QStringLiteral("200 %"));
  QTest::mouseClick(&preview.ZoomOutButton(), Qt::LeftButton);
  QTest::mouseClick(&preview.ZoomOutButton(), Qt::LeftButton);
  QCOMPARE(preview.ZoomText(), QStringLiteral("50 %"));

  // Ctrl and the wheel zoom around the pointer: the picture pixel under it stays.
  canvas.SetZoom({2, 1});
  canvas.horizontalScrollBar()->setValue(3000);
  canvas.verticalScrollBar()->setValue(5000);
  const QPoint pointer(100, 60);
  const int pictureX = (3000 + pointer.x()) / 2, pictureY = (5000 + pointer.y()) / 2;
  SendCtrlWheel(canvas.viewport(), pointer, 120);
  QCOMPARE(canvas.CurrentZoom(), (Zoom{3, 1}));
  QCOMPARE((canvas.horizontalScrollBar()->value() + pointer.x()) / 3, pictureX);
  QCOMPARE((canvas.verticalScrollBar()->value() + pointer.y()) / 3, pictureY);
  SendCtrlWheel(canvas.viewport(), pointer, -60);  // half a notch: no step yet
  QCOMPARE(canvas.CurrentZoom(), (Zoom{3, 1}));

  // Scrolled to the far corner, the picture and the grid's closing lines are there.
  canvas.SetZoom({4, 1});
  QCOMPARE(canvas.horizontalScrollBar()->maximum(), kSide * 4 + 1 - canvas.viewport()->width());
  QCOMPARE(canvas.verticalScrollBar()->maximum(), kSide * 4 + 1 - canvas.viewport()->height());
  canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->maximum());
  canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->maximum());
  ExpectSourceView(canvas, 4, grid, kSide, kSide);
  // And somewhere in the middle.
  canvas.horizontalScrollBar()->setValue(7777);
  canvas.verticalScrollBar()->setValue(9999);
  ExpectSourceView(canvas, 4, grid, kSide, kSide);
}

void PreviewWindowTest::fontTabMakesASheetThatTheNextCutCuts() {
  OpenWindow window;  // no CutImage.ini: the glyphs in greys
  PreviewWindow& preview = window.dialog().Preview();
  QVERIFY(!preview.isVisible());
  QTest::keyClick(&window.dialog(), Qt::Key_F, Qt::ControlModifier);
  QVERIFY(preview.isVisible());
  QVERIFY(preview.ShowingFont());
  FontTab& font = preview.Font();

  TempDir sources;
  window.prompter().chosenFiles.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  QTest::mouseClick(font.findChildren<QPushButton*>().front(), Qt::LeftButton);  // the "..." beside Font
  QCOMPARE(font.FontBox().text(), QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  QTest::keyClicks(&font.TextBox(), QStringLiteral("Hi"));
  font.TextBox().insertPlainText(QStringLiteral("\u6E29"));  // pasted: 温, not in DejaVu Sans
  QTRY_VERIFY(!font.Rendering());
  QCOMPARE(font.FontDescription(), QStringLiteral("DejaVu Sans Book: any size"));
  const QString summary = preview.Summary();
  QVERIFY2(summary.startsWith(QStringLiteral("3 glyphs of ")), qPrintable(summary));
  QVERIFY2(summary.contains(QStringLiteral("No font has 1 of the characters: U+6E29")), qPrintable(summary));
  QVERIFY(font.Canvas().View() != nullptr);
  const QImage picture = Grab(font.Canvas());
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y) & 0xFFFFFF);
  }
  QVERIFY(colours.contains(0xFFFFFF) && colours.contains(0x000000));  // ink on paper

  // An outline needs a second colour: at 1 bit the tab says why instead of glyphs.
  font.OutlineBox().setText(QStringLiteral("2"));
  QTRY_VERIFY(!font.Rendering());
  QCOMPARE(font.Summary(), std::string("At 1 bit there is only the ink: an outline needs 2 or 4 bits"));
  font.OutlineBox().clear();
  QTRY_VERIFY(!font.Rendering());

  // A raw 16 x 16 dot matrix of all 94 zones of GB 2312 (blank glyphs): read through the raw size and
  // encoding boxes, it has the Chinese character and not the Latin ones.
  const std::string raw = sources / "song16.bin";
  WriteBytes(raw, std::vector<uint8_t>(94 * 94 * 32));
  font.FontBox().setText(QString::fromStdString(raw));
  QTRY_VERIFY(!font.Rendering());
  QVERIFY2(!font.Summary().starts_with("3 glyphs of "), font.Summary().c_str());  // no font file
  font.RawBox().setText(QStringLiteral("16x16"));
  font.EncodingBox().setText(QStringLiteral("GB2312"));
  font.RawOrderBox().setCurrentIndex(1);
  QTRY_VERIFY(!font.Rendering());
  QVERIFY2(font.Summary().starts_with("3 glyphs of ") &&
               font.Summary().find("No font has 2 of the characters: U+0048") != std::string::npos,
           font.Summary().c_str());
  for (QLineEdit* box : {&font.RawBox(), &font.EncodingBox()}) box->clear();
  font.FontBox().setText(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  QTRY_VERIFY(!font.Rendering());

  // Refused as the command line refuses it: nothing written, nothing chosen.
  font.CellBox().setText(QStringLiteral("0x5"));
  window.prompter().chosenFiles.push_back(sources / "hi.bmp");
  QTest::mouseClick(&font.MakeSheetButton(), Qt::LeftButton);
  QCOMPARE(window.prompter().messages.back().text,
           std::string("The cell must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"0x5\""));
  QVERIFY(!QFile::exists(QString::fromStdString(sources / "hi.bmp")));

  font.CellBox().clear();
  font.BitsBox().setCurrentIndex(1);  // 2 bits
  window.prompter().chosenFiles.push_back(sources / "hi.bmp");
  QTest::mouseClick(&font.MakeSheetButton(), Qt::LeftButton);
  QCOMPARE(window.StatusText(), QStringLiteral("Sheet written: hi.bmp, hi.txt, hi_map.c, hi_map.h. Ready to cut!"));
  QCOMPARE(window.Box(control::kSourceFileBox)->text(), QStringLiteral("hi.bmp"));
  QCOMPARE(window.Box(control::kColNumBox)->text(), QStringLiteral("16"));
  QCOMPARE(window.Box(control::kRowNumBox)->text(), QStringLiteral("1"));
  QVERIFY(window.Button(control::k2BitsRadio)->isChecked());
  QCOMPARE(preview.windowTitle(), QStringLiteral("Preview: hi.bmp"));
  QVERIFY(!preview.ShowingFont());
  // Its first line lacks a glyph: the message said so, and the cut takes the sheet as it is.
  window.Click(control::kCutImageButton);
  QCOMPARE(window.StatusText(), QStringLiteral("Cut ok"));
  QVERIFY(QFile::exists(QString::fromStdString(sources / "hi000.bin")));
  QVERIFY(preview.ShowingGlyphs());
}

void PreviewWindowTest::fontTabDrawsTheSampleLineWithSeveralFonts() {
  OpenWindow window;  // no CutImage.ini: greys, paper black, ink white
  PreviewWindow& preview = window.dialog().Preview();
  QTest::keyClick(&window.dialog(), Qt::Key_F, Qt::ControlModifier);
  FontTab& font = preview.Font();
  const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const std::string microHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  font.FontBox().setText(QString::fromStdString(dejaVu + ";" + microHei));
  font.RangesBox().setText(QStringLiteral("0x20-0x7E"));
  QTRY_VERIFY(!font.Rendering());
  QCOMPARE(font.FontDescription(),
           QStringLiteral("DejaVu Sans Book: any size\nWenQuanYi Micro Hei Regular: any size"));
  QVERIFY(font.SampleView().isHidden());  // no sample typed: none shown

  QTest::keyClicks(&font.SampleBox(), QStringLiteral("Hi"));
  font.SampleBox().insert(QStringLiteral("\u6E29"));  // 温: not in the sheet's characters
  QTRY_VERIFY(!font.Rendering());
  QVERIFY(font.SampleView().isVisible());
  const QImage line = font.SampleView().pixmap().toImage();
  QVERIFY(line.width() > line.height() && line.height() > 0);
  QSet<QRgb> colours;
  for (int y = 0; y < line.height(); ++y) {
    for (int x = 0; x < line.width(); ++x) colours.insert(line.pixel(x, y) & 0xFFFFFF);
  }
  QVERIFY(colours.contains(0xFFFFFF) && colours.contains(0x000000));  // ink on paper
  QVERIFY2(preview.Summary().contains(
               QStringLiteral("Sample line: 1 character of the text is not in the sheet (U+6E29): drawn as '?'")),
           qPrintable(preview.Summary()));

  // Over a frame of the camera: the picture's size, its colours where the text has no ink.
  TempDir pictures;
  QImage frame(64, 30, QImage::Format_RGBA8888);
  frame.fill(QColor(0x20, 0x80, 0x40));
  QVERIFY(frame.save(QString::fromStdString(pictures / "frame.png")));
  window.prompter().chosenFiles.push_back(pictures / "frame.png");
  QTest::mouseClick(&font.SamplePictureButton(), Qt::LeftButton);
  QCOMPARE(font.SamplePictureBox().text(), QString::fromStdString(pictures / "frame.png"));
  QTRY_VERIFY(!font.Rendering());
  const QImage over = font.SampleView().pixmap().toImage();
  QCOMPARE(over.size(), QSize(64, 30));
  QCOMPARE(over.pixel(63, 29) & 0xFFFFFF, 0x208040u);

  // Emptied, the sample line goes.
  font.SampleBox().clear();
  QTRY_VERIFY(!font.Rendering());
  QVERIFY(font.SampleView().isHidden());
  QVERIFY(!preview.Summary().contains(QStringLiteral("Sample line")));
}

QTEST_MAIN(PreviewWindowTest)
#include "preview_window_test.moc"
