// A sheet opened in the preview's pixel editor, and the mouse and keys on it: the
// sheet is 4 x 2 cells of 8 x 8 pixels, shown at 400 % from its top left corner.
#pragma once

#include <QKeySequence>
#include <QPoint>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/tests/window_fixture.h"
#include "image/palette.h"

namespace cutimage::app {
class PreviewWindow;
class SourceTab;
}

namespace cutimage::app::testing {

inline constexpr int kSheetWidth = 32;
inline constexpr int kSheetHeight = 16;
inline constexpr int kCellSide = 8;
inline constexpr int kEditZoom = 4;

// A sheet's indices, rows from the top, kSheetWidth a row.
using SheetPixels = std::vector<uint8_t>;

// The sheet the tests edit: index 0, in cell 0 the outline of a square of index 5
// from (1, 1) to (6, 6) and a dot of index 7 at (1, 0), which no flip, rotation
// or shift leaves in place.
uint8_t StartPixel(int x, int y);
SheetPixels StartPixels();

// The pixels of the bitmap file at path, and its size; empty when it cannot be read.
SheetPixels FilePixels(const std::string& path, int* width = nullptr, int* height = nullptr);
// The pixels of the sheet being edited.
SheetPixels EditedPixels(SourceTab& tab);
inline size_t At(int x, int y, int width = kSheetWidth) { return size_t(y) * size_t(width) + size_t(x); }

// Writes sheet.bmp (the start pixels, in palette) into the window's start-up folder,
// chooses it, types the grid of 8 x 8 cells, 4 a row, 2 rows from (0, 0), makes the
// preview the active window at 400 % and presses E there.
SourceTab& StartEditing(OpenWindow& window, const Palette16& palette = {});
// The same steps in a window of the program's own (the kill test's child).
SourceTab& StartEditing(CCutImageDlg& dialog, ScriptedPrompter& prompter, const std::string& sheetPath);

// Makes the preview the active window, where the editor's keys work.
void ActivatePreview(PreviewWindow& preview);
// Keys pressed where the preview has the keyboard.
void PressKeys(SourceTab& tab, const QKeySequence& keys);
// The middle of picture pixel (x, y) on the canvas.
QPoint PointOfPixel(int x, int y);
void ClickPixel(SourceTab& tab, int x, int y, Qt::MouseButton button = Qt::LeftButton);
// Presses at the first pixel, moves through the others, releases at the last.
void DragThrough(SourceTab& tab, std::initializer_list<QPoint> pixels, Qt::MouseButton button = Qt::LeftButton);

}  // namespace cutimage::app::testing
