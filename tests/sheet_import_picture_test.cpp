// A picture imported into a cell of the sheet being edited: the pixels place draws
// into a cell with its defaults, put in as one undo step that restores the cell
// exactly, into the selected cell, the cell pressed last or the cell under a drop;
// refusals (place's messages) that change nothing.
#include "pipeline/preview/sheet_edit_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/png_writer.h"
#include "pipeline/cell_import.h"
#include "pipeline/place_command.h"
#include "tests/support/sheet_rows.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::RowsOf;
using testing::SheetOfRows;
using testing::TempDir;
using testing::WriteText;

// A half-transparent grey ring with a dark dot in it: several palette entries, and
// pixels that place leaves transparent.
void WriteRing(const std::string& path, int size) {
  RgbaPicture picture;
  picture.width = picture.height = uint32_t(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
      const bool dot = x == size / 2 && y == size / 2;
      const uint8_t grey = edge ? 230 : dot ? 70 : 150;
      const uint8_t alpha = edge || dot ? 255 : 100;
      picture.pixels.insert(picture.pixels.end(), {grey, grey, grey, alpha});
    }
  }
  std::string error;
  ASSERT_TRUE(WriteRgbaPng(path, picture, error)) << error;
}

const char* const kBarSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='8'>"
    "<rect x='0' y='0' width='2' height='8' fill='white'/><rect x='2' y='4' width='2' height='4' fill='#555'/></svg>";

std::vector<uint8_t> CellPixels(const SheetEdit& sheet, int64_t glyph) {
  const SheetGrid& grid = sheet.Grid();
  const std::optional<PixelRect> cell = CellRect(grid, glyph);
  std::vector<uint8_t> pixels;
  for (int32_t y = cell->y; y < cell->Bottom(); ++y) {
    for (int32_t x = cell->x; x < cell->Right(); ++x) pixels.push_back(sheet.At(x, y));
  }
  return pixels;
}

// Each picture placed by place into cell 0 of a new 2-bit sheet, then imported by
// the editor into cell 1 of that sheet: the two cells hold the same pixels.
TEST(ImportPicture, DrawsTheCellAsPlaceDoes) {
  TempDir dir;
  WriteRing(dir / "ring.png", 6);
  WriteText(dir / "bar.svg", kBarSvg);
  for (const char* picture : {"ring.png", "bar.svg"}) {
    const std::string sheetPath = dir / (std::string(picture) + ".bmp");
    PlaceOptions options;
    options.sheet = sheetPath;
    options.pictures = {dir / picture};
    options.cellSize = "8x8";
    options.bits = 2;
    const PlaceOutcome placed = PlacePictures(options);
    ASSERT_TRUE(placed.ok()) << *placed.problem;
    Result<SheetEditSession> opened = SheetEditSession::Open(sheetPath, CutRequest{});
    ASSERT_TRUE(opened) << opened.error();
    SheetEditSession& session = *opened;
    ASSERT_EQ(session.Editor().Request().Bits, 2);
    const EditOutcome imported = session.ImportPictureFile(dir / picture, PixelPoint{9, 1});
    ASSERT_EQ(imported.problem, "") << picture;
    const PixelRect cell1{8, 0, 8, 8};
    EXPECT_FALSE(imported.redraw.area.Empty()) << picture;
    EXPECT_EQ(Intersect(imported.redraw.area, cell1), imported.redraw.area) << picture;
    const SheetEdit& sheet = session.Editor().Edit();
    EXPECT_EQ(CellPixels(sheet, 1), CellPixels(sheet, 0)) << picture;
    EXPECT_NE(CellPixels(sheet, 1), std::vector<uint8_t>(64, 0)) << picture;
  }
}

// Cells of 4 x 8 with something in each, so that a change to the wrong one shows,
// in 16 greys from black (entry i: 17 i).
SheetEdit GreySheet() {
  const SheetEdit rows = SheetOfRows({"123412340000", "000000000000", "000000000000", "000000000000", "000000000000",
                                      "000000000000", "000000000000", "432143214321"});
  Palette16 greys;
  for (int entry = 0; entry < kPaletteEntries; ++entry) greys.Set(entry, uint8_t(17 * entry), uint8_t(17 * entry), uint8_t(17 * entry));
  Result<SheetEdit> sheet = SheetEdit::Make(rows.Width(), rows.Height(),
                                            std::vector<uint8_t>(rows.Pixels().begin(), rows.Pixels().end()), greys,
                                            {4, 8, 3, 1, 0, 0});
  EXPECT_TRUE(sheet) << sheet.error();
  return std::move(*sheet);
}

class ImportIntoCell : public ::testing::Test {
 protected:
  SheetEdit sheet = GreySheet();
  TempDir dir;
};

TEST_F(ImportIntoCell, IsOneUndoStepThatRestoresTheCellExactly) {
  const std::vector<std::string> before = RowsOf(sheet);
  const std::vector<uint8_t> svg(kBarSvg, kBarSvg + std::string(kBarSvg).size());
  Result<Redraw> redraw = ImportPictureIntoCell(sheet, 4, 1, svg, "bar.svg");
  ASSERT_TRUE(redraw) << redraw.error();
  // White (15) on the left, the grey #555 (5) at the bottom right, the rest of the
  // cell cleared: the other cells as they were.
  EXPECT_EQ(RowsOf(sheet), (std::vector<std::string>{
                               "1234FF000000", "0000FF000000", "0000FF000000", "0000FF000000",
                               "0000FF550000", "0000FF550000", "0000FF550000", "4321FF554321"}));
  EXPECT_EQ(sheet.HistorySteps(), 1u);
  sheet.Undo();
  EXPECT_EQ(RowsOf(sheet), before);
  EXPECT_FALSE(sheet.Changed());
  sheet.Redo();
  EXPECT_EQ(RowsOf(sheet)[4], "0000FF550000");
}

TEST_F(ImportIntoCell, ARefusalNamesThePictureAndChangesNothing) {
  WriteRing(dir / "big.png", 5);
  WriteText(dir / "notes.txt", "hello");
  const std::vector<uint8_t> png = testing::ReadBytes(dir / "big.png");
  struct Case {
    std::string path;
    int64_t glyph;
    std::string expected;
  } cases[] = {
      {dir / "big.png", 0,
       dir / "big.png: a picture of 5 x 5 pixels does not fit a cell of 4 x 8; shrink it with --fit or --stretch"},
      {dir / "notes.txt", 0, dir / "notes.txt: not a PNG, BMP or SVG picture"},
      {dir / "missing.svg", 0, dir / "missing.svg: cannot read the file: No such file or directory"},
      {dir / "big.png", 3, "Glyph 3 is not in the grid of 3 cells"},
  };
  const std::vector<std::string> before = RowsOf(sheet);
  for (const Case& c : cases) {
    Result<Redraw> redraw = ImportPictureFileIntoCell(sheet, 4, c.glyph, c.path);
    ASSERT_FALSE(redraw) << c.path;
    EXPECT_EQ(redraw.error(), c.expected);
    EXPECT_EQ(RowsOf(sheet), before);
    EXPECT_FALSE(sheet.CanUndo());
  }
}

// The session puts the picture into the selected cell, else the one pressed last;
// a drop, into the cell under it.
TEST(ImportPictureSession, GoesIntoTheSelectedPressedOrDroppedOnCell) {
  TempDir dir;
  WriteText(dir / "bar.svg", kBarSvg);
  testing::WriteBytes(dir / "sheet.bmp", testing::MakeBmp16(12, 8, [](int, int) { return uint8_t(0); }));
  CutRequest boxes;
  boxes.Grid = {4, 8, 3, 1};
  boxes.Bits = 1;
  Result<SheetEditSession> opened = SheetEditSession::Open(dir / "sheet.bmp", boxes);
  ASSERT_TRUE(opened) << opened.error();
  SheetEditSession& session = *opened;
  const auto column = [&](int32_t x) {
    std::string pixels;
    for (const std::string& row : RowsOf(session.Editor().Edit())) pixels += row[size_t(x)];
    return pixels;
  };
  // At 1 bit, the white bar is entry 1 and the dark grey below the threshold entry 0.
  // A press outside the grid leaves no cell to put it in.
  session.SetTool(EditTool::Select);
  session.PointerDown({20, 3}, PointerButton::Left);
  session.PointerUp({20, 3});
  EXPECT_EQ(session.ImportPictureFile(dir / "bar.svg").problem,
            "The picture needs a cell of the grid: select one, or drop the picture on it");
  session.PointerDown({9, 2}, PointerButton::Left);
  session.PointerUp({9, 2});  // cell 2 selected
  EXPECT_EQ(session.ImportPictureFile(dir / "bar.svg").problem, "");
  EXPECT_EQ(column(8), "11111111");
  EXPECT_EQ(column(0), "00000000");
  EXPECT_EQ(session.ImportPictureFile(dir / "bar.svg", PixelPoint{5, 7}).problem, "");
  EXPECT_EQ(column(4), "11111111");
  EXPECT_EQ(column(0), "00000000");
  EXPECT_EQ(session.ImportPictureFile(dir / "bar.svg", PixelPoint{20, 3}).problem,
            "The picture needs a cell of the grid: select one, or drop the picture on it");
  session.Run(EditCommand::Undo);
  session.Run(EditCommand::Undo);
  EXPECT_EQ(column(4) + column(8), std::string(16, '0'));
  EXPECT_EQ(session.ChangedMark(), "");
}

}  // namespace
}  // namespace cutimage
