/*
 * Builds the fixture's sheet, reads pixels back from files and from the editor, and drives the
 * editor the way a user would. StartEditing chooses the sheet through the scripted prompter, types
 * the grid, activates the preview, sets the canvas to kEditZoom at its top left corner and presses
 * E. ClickPixel, DragThrough and PressKeys then send mouse and key events to the canvas viewport.
 * PointOfPixel maps picture pixels to viewport points, so those helpers hit the right pixels only
 * while the zoom and scroll set by StartEditing stay as they are.
 */
#include "app/tests/editing_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <span>

#include "app/preview_canvas.h"
#include "app/preview_window.h"
#include "app/source_tab.h"
#include "image/bmp16.h"
#include "platform/controls.h"
#include "tests/support/test_files.h"

namespace cutimage::app::testing {

// The dot is tested first because (1, 0) lies outside the square, where the rule below would give
// 0.
uint8_t StartPixel(int x, int y) {
  if (x == 1 && y == 0) return 7;
  const bool inSquare = x >= 1 && x <= 6 && y >= 1 && y <= 6;
  const bool onOutline = x == 1 || x == 6 || y == 1 || y == 6;
  return inSquare && onOutline ? 5 : 0;
}

SheetPixels StartPixels() {
  SheetPixels pixels(size_t(kSheetWidth) * kSheetHeight);
  for (int y = 0; y < kSheetHeight; ++y) {
    // At(x, y) is y * 32 + x, so the dot at (1, 0) goes to element 1 and the square's corner at
    // (6, 6) to element 198.
    for (int x = 0; x < kSheetWidth; ++x) pixels[At(x, y)] = StartPixel(x, y);
  }
  return pixels;
}

// Each byte holds two 4-bit pixels, the left one in its high nibble; for example, x = 5 reads byte
// 2 of its row and takes the low nibble. A file that does not decode gives an empty vector and
// leaves width and height untouched.
SheetPixels FilePixels(const std::string& path, int* width, int* height) {
  Result<Bmp16Image> bitmap = DecodeBmp16(cutimage::testing::ReadBytes(path), "");
  if (!bitmap) return {};
  const int w = bitmap->InfoHeader.biWidth;
  const int h = std::abs(bitmap->InfoHeader.biHeight);
  const int stride = RowStride(w);
  SheetPixels pixels(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const int row = bitmap->InfoHeader.biHeight > 0 ? h - 1 - y : y;  // bottom-up unless negative
    for (int x = 0; x < w; ++x) {
      const uint8_t packed = bitmap->Pixels[size_t(row) * size_t(stride) + size_t(x / 2)];
      pixels[At(x, y, w)] = x % 2 == 0 ? packed >> 4 : packed & 0x0F;
    }
  }
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  return pixels;
}

// The pixels are copied into a vector, so the result stays valid after later edits or after the
// session ends.
SheetPixels EditedPixels(SourceTab& tab) {
  const std::span<const uint8_t> pixels = tab.Session()->Editor().Edit().Pixels();
  return SheetPixels(pixels.begin(), pixels.end());
}

SourceTab& StartEditing(OpenWindow& window, const Palette16& palette) {
  cutimage::testing::WriteBytes(window / "sheet.bmp", cutimage::testing::MakeBmp16(kSheetWidth, kSheetHeight, StartPixel, palette));
  return StartEditing(window.dialog(), window.prompter(), window / "sheet.bmp");
}

SourceTab& StartEditing(CCutImageDlg& dialog, ScriptedPrompter& prompter, const std::string& sheetPath) {
  // The file is queued before the click, so the scripted prompter has it when the Select Source
  // button asks for a file.
  prompter.chosenFiles.push_back(sheetPath);
  QTest::mouseClick(dialog.Control(control::kSelectSourceButton), Qt::LeftButton);
  const std::pair<int, int> numbers[] = {{control::kFontWidthBox, kCellSide}, {control::kFontHeightBox, kCellSide},
                                         {control::kColNumBox, 4},          {control::kRowNumBox, 2},
                                         {control::kOffsetXBox, 0},         {control::kOffsetYBox, 0}};
  for (const auto& [box, value] : numbers) qobject_cast<QLineEdit*>(dialog.Control(box))->setText(QString::number(value));

  PreviewWindow& preview = dialog.Preview();
  ActivatePreview(preview);
  PreviewCanvas& canvas = preview.SourceCanvas();
  // With zoom kEditZoom and both scroll bars at 0, viewport point (4x + 2, 4y + 2) lies on picture
  // pixel (x, y), as PointOfPixel assumes.
  canvas.SetZoom({kEditZoom, 1});
  canvas.horizontalScrollBar()->setValue(0);
  canvas.verticalScrollBar()->setValue(0);
  SourceTab& tab = preview.Source();
  // The key goes to the canvas viewport, which is why the preview is made the active window above.
  PressKeys(tab, QKeySequence(Qt::Key_E));
  return tab;
}

// The preview counts as active while its owner is: qWaitForWindowActive would not wait.
void ActivatePreview(PreviewWindow& preview) {
  preview.activateWindow();
  if (!QTest::qWaitFor([&preview] { return QApplication::activeWindow() == &preview; })) {
    qWarning("the preview did not become the active window");
  }
}

void PressKeys(SourceTab& tab, const QKeySequence& keys) { QTest::keySequence(tab.Canvas().viewport(), keys); }

// This is the pixel's middle at zoom 4; for example, pixel (9, 2) is point (38, 10).
QPoint PointOfPixel(int x, int y) { return QPoint(x * kEditZoom + kEditZoom / 2, y * kEditZoom + kEditZoom / 2); }

void ClickPixel(SourceTab& tab, int x, int y, Qt::MouseButton button) {
  QTest::mouseClick(tab.Canvas().viewport(), button, Qt::NoModifier, PointOfPixel(x, y));
}

void DragThrough(SourceTab& tab, std::initializer_list<QPoint> pixels, Qt::MouseButton button) {
  QWidget* viewport = tab.Canvas().viewport();
  const QPoint first = *pixels.begin();
  const QPoint last = *(pixels.end() - 1);
  QTest::mousePress(viewport, button, Qt::NoModifier, PointOfPixel(first.x(), first.y()));
  // The moves include the first pixel, so the editor sees every listed pixel in order, starting
  // where the press was.
  for (const QPoint& pixel : pixels) QTest::mouseMove(viewport, PointOfPixel(pixel.x(), pixel.y()));
  QTest::mouseRelease(viewport, button, Qt::NoModifier, PointOfPixel(last.x(), last.y()));
}

}  // namespace cutimage::app::testing
