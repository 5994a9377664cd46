// The sheet editor's operations (edit/) as a table: a small sheet before, the
// operation, the sheet after; each then undone (the sheet as before, in one step)
// and redone. The refusals leave the sheet and its history as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edit/cell_transforms.h"
#include "edit/clipboard.h"
#include "edit/drawing.h"
#include "edit/selection.h"
#include "edit/sheet_edit.h"
#include "tests/support/sheet_rows.h"

namespace cutimage {
namespace {

using testing::RowsOf;
using testing::SheetOfRows;

using Operation = std::function<Result<Redraw>(SheetEdit&)>;

// Two cells of 4 x 4 side by side: glyphs 0 and 1.
constexpr SheetGrid kTwoCells = {4, 4, 2, 1, 0, 0};
// Four cells of 2 x 2 in two rows.
constexpr SheetGrid kFourCells = {2, 2, 2, 2, 0, 0};

// Builds a freehand stroke: BeginStroke at the first point, ContinueStroke for each later point,
// then EndStroke. The points must not be empty, since the first is read unchecked. A refusal from
// BeginStroke, such as an index of 200, is returned before any pixel changes.
Operation Stroke(uint8_t index, std::vector<PixelPoint> points) {
  return [index, points](SheetEdit& sheet) -> Result<Redraw> {
    Result<Redraw> begun = sheet.BeginStroke(points.front(), index);
    if (!begun) return begun;
    Redraw redraw = *begun;
    // The stroke's redraw area is the union of the area from BeginStroke and the area of every
    // ContinueStroke. ExpectRedrawCovers then checks that this area holds each pixel the stroke
    // changed.
    for (size_t i = 1; i < points.size(); ++i) redraw.area = Unite(redraw.area, sheet.ContinueStroke(points[i]).area);
    // EndStroke closes the stroke. The main test expects one Undo to remove the whole stroke and
    // leave nothing more to undo, even when the stroke crosses its own pixels.
    sheet.EndStroke();
    return redraw;
  };
}

// Copies the selection and the transform into the operation, so each case keeps its own arguments
// until the test runs it.
Operation Transform(Selection selection, CellTransform transform) {
  return [=](SheetEdit& sheet) { return TransformSelection(sheet, selection, transform); };
}

// Copies `from` to a clipboard, then pastes it with its first cell at `glyph`. The two calls
// together are expected to make one undo step.
Operation CopyThenPasteIntoCell(Selection from, int64_t glyph) {
  return [=](SheetEdit& sheet) -> Result<Redraw> {
    Result<SheetClipboard> copied = CopySelection(sheet, from);
    // A refused copy passes its message on unchanged as a Result<Redraw>. The paste is then never
    // tried.
    if (!copied) return Fail(copied.error());
    return PasteIntoCell(sheet, *copied, glyph);
  };
}

// In cell 1 of kTwoCells, a pattern that shows where each corner goes; cell 0 holds
// F, which no cell operation on cell 1 may touch.
const std::vector<std::string> kPattern = {
    "F000" "1200",
    "0000" "0300",
    "0000" "0000",
    "0000" "0004",
};
// Eight columns by four rows of index 0. This is the blank sheet that kTwoCells divides into two 4
// x 4 cells.
const std::vector<std::string> kBlank = {"00000000", "00000000", "00000000", "00000000"};

// One case of the table. `before` and `after` give one string per pixel row and one character per
// pixel. `grid` lays the cells over the `before` sheet, and `operation` runs on it.
struct Case {
  const char* name;
  std::vector<std::string> before;
  SheetGrid grid;
  Operation operation;
  std::vector<std::string> after;
};

// Builds the table anew on each call, so every case starts from its own copy of its rows and
// operation.
std::vector<Case> Cases() {
  return {
      {"a stroke joins its points and stays in the cell it began in",
       kBlank, kTwoCells, Stroke(1, {{0, 0}, {7, 3}, {0, 3}}),
       {"11000000",
        "00110000",
        "00000000",
        "11110000"}},
      {"a stroke begun outside the grid paints the sheet", kBlank, {2, 2, 1, 1, 6, 2},
       Stroke(2, {{0, 1}, {7, 1}}), {"00000000", "22222222", "00000000", "00000000"}},
      {"a stroke over its own pixels is one step", kBlank, kTwoCells, Stroke(3, {{0, 0}, {3, 0}, {0, 0}, {0, 3}}),
       {"33330000", "30000000", "30000000", "30000000"}},
      {"a line stays in the cell of its first end", kBlank, kTwoCells,
       [](SheetEdit& sheet) { return DrawLine(sheet, {1, 0}, {6, 3}, 2); },
       {"02000000", "00220000", "00000000", "00000000"}},
      {"a line from far outside draws its part inside", kBlank, {},
       [](SheetEdit& sheet) { return DrawLine(sheet, {-2000000000, 1}, {2000000000, 1}, 5); },
       {"00000000", "55555555", "00000000", "00000000"}},
      {"a rectangle's outline", kBlank, kTwoCells,
       [](SheetEdit& sheet) { return DrawRectangle(sheet, {3, 2}, {0, 0}, 3, RectangleStyle::Outline); },
       {"33330000", "30030000", "33330000", "00000000"}},
      {"a filled rectangle stays in its cell", kBlank, kTwoCells,
       [](SheetEdit& sheet) { return DrawRectangle(sheet, {5, 1}, {9, 9}, 4, RectangleStyle::Filled); },
       {"00000000", "00000444", "00000444", "00000444"}},
      {"a fill goes through sides, not corners, and stays in its cell",
       {"0100" "0000",
        "1000" "0000",
        "0000" "0000",
        "0000" "0000"},
       kTwoCells, [](SheetEdit& sheet) { return FloodFill(sheet, {3, 3}, 5); },
       {"0155" "0000",
        "1555" "0000",
        "5555" "0000",
        "5555" "0000"}},
      {"a fill of a pixel its neighbours' sides enclose", {"01000000", "10000000", "00000000", "00000000"}, {},
       [](SheetEdit& sheet) { return FloodFill(sheet, {0, 0}, 6); },
       {"61000000", "10000000", "00000000", "00000000"}},
      {"flip horizontally", kPattern, kTwoCells, Transform(SelectCell(1), CellTransform::FlipHorizontal),
       {"F000" "0021",
        "0000" "0030",
        "0000" "0000",
        "0000" "4000"}},
      {"flip vertically", kPattern, kTwoCells, Transform(SelectCell(1), CellTransform::FlipVertical),
       {"F000" "0004",
        "0000" "0000",
        "0000" "0300",
        "0000" "1200"}},
      {"rotate by 180", kPattern, kTwoCells, Transform(SelectCell(1), CellTransform::Rotate180),
       {"F000" "4000",
        "0000" "0000",
        "0000" "0030",
        "0000" "0021"}},
      {"rotate by 90 clockwise", kPattern, kTwoCells, Transform(SelectCell(1), CellTransform::Rotate90Clockwise),
       {"F000" "0001",
        "0000" "0032",
        "0000" "0000",
        "0000" "4000"}},
      {"rotate by 90 counter-clockwise", kPattern, kTwoCells,
       Transform(SelectCell(1), CellTransform::Rotate90CounterClockwise),
       {"F000" "0004",
        "0000" "0000",
        "0000" "2300",
        "0000" "1000"}},
      {"shift left", kPattern, kTwoCells, Transform(SelectCell(1), CellTransform::ShiftLeft),
       {"F000" "2000",
        "0000" "3000",
        "0000" "0000",
        "0000" "0040"}},
      {"shift right", kPattern, kTwoCells, Transform(SelectCell(1), CellTransform::ShiftRight),
       {"F000" "0120",
        "0000" "0030",
        "0000" "0000",
        "0000" "0000"}},
      {"shift up", kPattern, kTwoCells, Transform(SelectCell(1), CellTransform::ShiftUp),
       {"F000" "0300",
        "0000" "0000",
        "0000" "0004",
        "0000" "0000"}},
      {"shift down", kPattern, kTwoCells, Transform(SelectCell(1), CellTransform::ShiftDown),
       {"F000" "0000",
        "0000" "1200",
        "0000" "0300",
        "0000" "0000"}},
      {"clear", kPattern, kTwoCells, Transform(SelectCell(1), CellTransform::Clear),
       {"F000" "0000", "0000" "0000", "0000" "0000", "0000" "0000"}},
      {"invert: the highest index of each cell against 0, 1 in an empty cell",
       {"F000" "1200",
        "0000" "0300",
        "0000" "0000",
        "0000" "0004"},
       {2, 4, 4, 1, 0, 0},  // four cells of 2 x 4
       [](SheetEdit& sheet) { return InvertSelection(sheet, SelectCells(0, 3)); },
       {"0F11" "1244",
        "FF11" "3044",
        "FF11" "3344",
        "FF11" "3340"}},
      {"invert two chosen indices", kPattern, kTwoCells,
       [](SheetEdit& sheet) { return InvertSelection(sheet, SelectCell(1), IndexPair{1, 2}); },
       {"F000" "2100", "0000" "0300", "0000" "0000", "0000" "0004"}},
      {"a rectangle of cells: each cell on its own",
       {"1000", "0000", "2000", "0300"}, kFourCells, Transform(SelectCells(3, 0), CellTransform::FlipHorizontal),
       {"0100", "0000", "0200", "3000"}},
      {"a rectangle of pixels is one block", {"12345678", "00000000", "00000000", "00000000"}, {},
       Transform(SelectPixels({5, 1}, {2, 0}), CellTransform::FlipHorizontal),
       {"12654378", "00000000", "00000000", "00000000"}},
      {"a rectangle of pixels cut to the sheet", {"12345678", "9ABCDEF0", "00000000", "00000000"}, {},
       Transform(SelectPixels({6, -5}, {20, 1}), CellTransform::Rotate90Clockwise),
       {"123456F7", "9ABCDE08", "00000000", "00000000"}},
      {"cut clears the selection", kPattern, kTwoCells,
       [](SheetEdit& sheet) -> Result<Redraw> {
         Result<CutOutcome> cut = CutSelection(sheet, SelectCell(1));
         if (!cut) return Fail(cut.error());
         // The cut's clipboard holds cell 1 row by row, 16 indices for a 4 x 4 cell. Row 0 "1200"
         // gives 1, 2, 0, 0 and row 3 "0004" ends the list with 4.
         EXPECT_EQ(cut->clipboard.pixels, (std::vector<uint8_t>{1, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
         return cut->redraw;
       },
       {"F000" "0000", "0000" "0000", "0000" "0000", "0000" "0000"}},
      {"paste a cell into another", kPattern, kTwoCells, CopyThenPasteIntoCell(SelectCell(1), 0),
       {"1200" "1200", "0300" "0300", "0000" "0000", "0004" "0004"}},
      {"paste cells from a cell on: those past the grid's last column are left out",
       {"1200", "0300", "4000", "0500"}, kFourCells, CopyThenPasteIntoCell(SelectCells(0, 1), 1),
       {"1212", "0303", "4000", "0500"}},
      {"paste cells from a cell on: each into its own cell", {"1200", "0300", "4000", "0500"}, kFourCells,
       CopyThenPasteIntoCell(SelectCells(0, 2), 1), {"1212", "0303", "4040", "0505"}},
      {"paste pixels into a cell, cut to the cell", kPattern, kTwoCells,
       CopyThenPasteIntoCell(SelectPixels({0, 0}, {5, 1}), 1),
       {"F000" "F000", "0000" "0000", "0000" "0000", "0000" "0004"}},
      {"paste at a pixel, cut to the sheet", {"12000000", "34000000", "00000000", "00000000"}, kTwoCells,
       [](SheetEdit& sheet) -> Result<Redraw> {
         // Copies the 2 x 2 block {1, 2 / 3, 4} from the top-left. Pasted with its corner at (7,
         // 3) of the 8 x 4 sheet, only the 1 lands on the sheet, in its last pixel.
         Result<SheetClipboard> copied = CopySelection(sheet, SelectPixels({0, 0}, {1, 1}));
         return PasteAt(sheet, *copied, {7, 3});
       },
       {"12000000", "34000000", "00000000", "00000001"}},
      {"rows of cells added at the bottom", {"1111", "2222"}, {2, 1, 2, 2, 0, 0},
       [](SheetEdit& sheet) { return sheet.AddCellRows(2); }, {"1111", "2222", "0000", "0000"}},
      {"rows of cells added below the grid, above what lies under it", {"1111", "2222", "7777"}, {4, 2, 1, 1, 0, 0},
       [](SheetEdit& sheet) { return sheet.AddCellRows(1); }, {"1111", "2222", "0000", "0000", "7777"}},
  };
}

// Every pixel that differs between two sheets of one size lies in the redraw's area.
void ExpectRedrawCovers(const std::vector<std::string>& before, const std::vector<std::string>& after,
                        const Redraw& redraw) {
  // When the sheet changed size, a pixel-by-pixel comparison has no meaning. The redraw must then
  // report `resized` instead, as it does after AddCellRows.
  if (redraw.resized || before.size() != after.size()) {
    EXPECT_TRUE(redraw.resized);
    return;
  }
  // Walks every pixel of two sheets of the same size. Each pixel whose character differs must lie
  // inside the redraw's area.
  for (int32_t y = 0; y < int32_t(after.size()); ++y) {
    for (int32_t x = 0; x < int32_t(after[size_t(y)].size()); ++x) {
      if (before[size_t(y)][size_t(x)] != after[size_t(y)][size_t(x)]) {
        EXPECT_TRUE(redraw.area.Contains({x, y})) << "(" << x << ", " << y << ") is not redrawn";
      }
    }
  }
}

// For each case: run the operation, compare the rows, and check the redraw. Then Undo must restore
// `before` in a single step and clear Changed. Redo must bring back both the rows and the grid.
TEST(EditOperations, EachChangesTheSheetAndUndoesAndRedoesInOneStep) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    SheetEdit sheet = SheetOfRows(c.before, c.grid);
    Result<Redraw> redraw = c.operation(sheet);
    ASSERT_TRUE(redraw) << redraw.error();
    EXPECT_EQ(RowsOf(sheet), c.after);
    ExpectRedrawCovers(c.before, c.after, *redraw);
    // The grid is recorded after the operation so that Redo can be checked against it. For the
    // AddCellRows cases, RowNum grows and must grow again on redo.
    const SheetGrid gridAfter = sheet.Grid();
    EXPECT_TRUE(sheet.Changed());

    // Undo's redraw must cover the reverse differences, so the two sheets are passed in swapped
    // order.
    ExpectRedrawCovers(c.after, c.before, sheet.Undo());
    EXPECT_EQ(RowsOf(sheet), c.before);
    // With nothing left to undo after one Undo, the whole operation was recorded as a single step.
    // This holds even for the four-point stroke.
    EXPECT_FALSE(sheet.CanUndo()) << "more than one step";
    EXPECT_FALSE(sheet.Changed());
    sheet.Redo();
    EXPECT_EQ(RowsOf(sheet), c.after);
    EXPECT_EQ(sheet.Grid(), gridAfter);
  }
}

// The grid {1, 3, 2, 1, 0, 0} gives cells 1 wide and 3 high, in 2 columns and 1 row. Adding 2 rows
// makes 3 rows, so the height becomes 3 * 3 = 9. Pixel (1, 8) is then in column 1 of row 2, which
// is glyph 2 * 2 + 1 = 5. Undo goes back to height 3, and (1, 2) is again glyph 1.
TEST(EditOperations, AddedRowsGrowTheGridAndUndoShrinksIt) {
  SheetEdit sheet = SheetOfRows({"11", "22", "33"}, {1, 3, 2, 1, 0, 0});
  ASSERT_TRUE(sheet.AddCellRows(2));
  EXPECT_EQ(sheet.Height(), 9);
  EXPECT_EQ(sheet.Grid().RowNum, 3);
  EXPECT_EQ(sheet.GlyphAt({1, 8}), 5);
  sheet.Undo();
  EXPECT_EQ(sheet.Height(), 3);
  EXPECT_EQ(sheet.Grid().RowNum, 1);
  EXPECT_EQ(sheet.GlyphAt({1, 2}), 1);
}

// Each refused operation must give its exact message. It must also leave the sheet's rows, its
// undo history and its Changed flag as they were when opened.
TEST(EditOperations, RefusalsSayWhyAndChangeNothing) {
  // One refusal: the grid laid over the kPattern sheet, the operation to try, and the message
  // expected.
  struct Refusal {
    SheetGrid grid;
    Operation operation;
    std::string message;
  } refusals[] = {
      {{4, 2, 2, 2, 0, 0}, Transform(SelectCell(0), CellTransform::Rotate90Clockwise),
       "A rotation by 90 needs square cells; these are 4 x 2"},
      {{}, Transform(SelectPixels({0, 0}, {1, 0}), CellTransform::Rotate90CounterClockwise),
       "A rotation by 90 needs square pixels; the selection is 2 x 1"},
      {kTwoCells, Transform(SelectCell(2), CellTransform::FlipVertical), "Glyph 2 is not in the grid of 2 cells"},
      {kTwoCells, Transform(SelectCells(1, -1), CellTransform::Clear), "Glyph -1 is not in the grid of 2 cells"},
      {{4, 4, 3, 1, 0, 0}, Transform(SelectCells(0, 2), CellTransform::Clear),
       "Glyph 2 leaves the sheet of 8 x 4 pixels"},
      {{4, 4, 2, 1, 0, -1}, [](SheetEdit& sheet) { return InvertSelection(sheet, SelectCell(0)); },
       "Glyph 0 leaves the sheet of 8 x 4 pixels"},
      {{}, Transform(SelectPixels({8, 0}, {9, 9}), CellTransform::Clear), "The selected pixels lie outside the sheet"},
      {{}, Transform(SelectCell(0), CellTransform::Clear), "Glyph 0 is not in the grid of 0 cells"},
      {kTwoCells, [](SheetEdit& sheet) { return InvertSelection(sheet, SelectCell(0), IndexPair{0, 16}); },
       "Colour index 16 is not one of 0 to 15"},
      {kTwoCells, [](SheetEdit& sheet) { return DrawLine(sheet, {0, 0}, {3, 3}, 16); },
       "Colour index 16 is not one of 0 to 15"},
      {kTwoCells, Stroke(200, {{0, 0}, {3, 3}}), "Colour index 200 is not one of 0 to 15"},
      {kTwoCells, [](SheetEdit& sheet) { return FloodFill(sheet, {8, 0}, 1); },
       "The pixel (8, 0) lies outside the sheet of 8 x 4 pixels"},
      {kTwoCells, CopyThenPasteIntoCell(SelectCell(0), 5), "Glyph 5 is not in the grid of 2 cells"},
      {kTwoCells, [](SheetEdit& sheet) { return PasteAt(sheet, SheetClipboard{}, {0, 0}); },
       "The clipboard holds no pixels to paste"},
      {kTwoCells, [](SheetEdit& sheet) { return sheet.AddCellRows(0); },
       "The rows of cells to add must be at least 1, not 0"},
      {{}, [](SheetEdit& sheet) { return sheet.AddCellRows(1); },
       "The grid has no cells to add rows of; give its six numbers first"},
      {{4, 4, 2, 2, 0, 0}, [](SheetEdit& sheet) { return sheet.AddCellRows(1); },
       "The grid leaves the sheet of 8 x 4 pixels; correct its numbers before adding rows"},
      {{4, 4, 2, 1, 0, 0}, [](SheetEdit& sheet) { return sheet.AddCellRows(1 << 23); },
       "A sheet of 8 x 33554436 pixels is not edited here; the largest has 1073741824 pixels, at most 16777216 a "
       "side"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.message);
    // kPattern is 8 x 4 pixels. This is why the messages speak of "the sheet of 8 x 4 pixels"
    // whatever the grid is.
    SheetEdit sheet = SheetOfRows(kPattern, refusal.grid);
    Result<Redraw> redraw = refusal.operation(sheet);
    ASSERT_FALSE(redraw);
    EXPECT_EQ(redraw.error(), refusal.message);
    EXPECT_EQ(RowsOf(sheet), kPattern);
    EXPECT_FALSE(sheet.CanUndo());
    EXPECT_FALSE(sheet.Changed());
  }
}

// GlyphAt counts cells row by row from the grid's offset. For (12, 5): column (12 - 1) / 3 = 3 and
// row (5 - 2) / 2 = 1, so the glyph is 1 * 4 + 3 = 7. A point left of, above, or at or past the
// right or bottom edge gives no glyph.
TEST(EditOperations, TheGlyphUnderAPixel) {
  const SheetGrid grid = {3, 2, 4, 2, 1, 2};  // cells from (1, 2) to (13, 6)
  const struct {
    PixelPoint point;
    std::optional<int64_t> glyph;
  } cases[] = {
      {{1, 2}, 0}, {{3, 3}, 0}, {{4, 2}, 1}, {{12, 5}, 7}, {{1, 4}, 4}, {{0, 2}, std::nullopt},
      {{1, 1}, std::nullopt}, {{13, 2}, std::nullopt}, {{1, 6}, std::nullopt}, {{-2, 2}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlyphAt(grid, c.point), c.glyph) << c.point.x << ", " << c.point.y;
  }
  // With cells 0 pixels wide, no pixel belongs to any cell, even (0, 0).
  EXPECT_EQ(GlyphAt(SheetGrid{0, 2, 4, 2, 0, 0}, {0, 0}), std::nullopt) << "no cells";
  // Glyph 7 is in column 3 and row 1. Its rectangle starts at x = 1 + 3 * 3 = 10 and y = 2 + 1 * 2
  // = 4, with size 3 x 2. Glyph 8 is past the 4 * 2 = 8 cells, so it has no rectangle.
  EXPECT_EQ(CellRect(grid, 7), (PixelRect{10, 4, 3, 2}));
  EXPECT_EQ(CellRect(grid, 8), std::nullopt);
}

}  // namespace
}  // namespace cutimage
