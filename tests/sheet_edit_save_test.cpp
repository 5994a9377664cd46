// A sheet that the sheet command made, in the editor: it opens with the grid and
// bit depth its character map notes, and a sheet whose pixels are those the command
// wrote saves to the very bytes it wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/drawing.h"
#include "pipeline/sheet_command.h"
#include "pipeline/sheet_editor.h"
#include "pipeline/validate.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::ReadBytes;
using testing::TempDir;

TEST(SheetEditSave, TheSheetCommandsSheetOpensWithItsGridAndSavesAsItWasWritten) {
  TempDir dir;
  SheetOptions options;
  options.fonts = {testing::kDejaVuSans};
  options.size = 14;
  options.chars = "0x41-0x5A";
  options.cols = 7;
  options.bits = 2;
  options.configDir = dir.path();
  options.output = dir / "letters.bmp";
  const SheetOutcome outcome = MakeSheet(options);
  ASSERT_TRUE(outcome.ok()) << outcome.problem->text;
  const std::vector<uint8_t> written = ReadBytes(dir / "letters.bmp");

  Result<SheetEditor> opened = SheetEditor::Open(dir / "letters.bmp", CutRequest{});
  ASSERT_TRUE(opened) << opened.error();
  SheetEditor& editor = *opened;
  EXPECT_TRUE(editor.GridFromMap());
  const CutRequest request = editor.Request();
  const CutRequest cut = outcome.Cut();
  EXPECT_EQ(request.Grid.FontWidth, cut.Grid.FontWidth);
  EXPECT_EQ(request.Grid.FontHeight, cut.Grid.FontHeight);
  EXPECT_EQ(request.Grid.ColNum, 7);
  EXPECT_EQ(request.Grid.RowNum, 4);
  EXPECT_EQ(request.OffsetX, 0);
  EXPECT_EQ(request.OffsetY, 0);
  EXPECT_EQ(request.Bits, 2);
  EXPECT_EQ(editor.GlyphName(25), "Glyph 25: U+005A Z");

  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(ReadBytes(dir / "letters.bmp"), written);

  // Changed and saved, then drawn back by hand: the command's bytes again.
  const PixelPoint point = {3, 5};
  const uint8_t old = editor.Edit().At(point.x, point.y);
  ASSERT_TRUE(DrawLine(editor.Edit(), point, point, uint8_t((old + 1) % 4)));
  ASSERT_TRUE(editor.Save());
  EXPECT_NE(ReadBytes(dir / "letters.bmp"), written);
  ASSERT_TRUE(DrawLine(editor.Edit(), point, point, old));
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(ReadBytes(dir / "letters.bmp"), written);

  // Rows added: a taller sheet that the grid of the editor cuts.
  ASSERT_TRUE(editor.Edit().AddCellRows(2));
  ASSERT_TRUE(editor.Save());
  Result<Bmp16Image> saved = DecodeBmp16(ReadBytes(dir / "letters.bmp"), "letters.bmp");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->InfoHeader.biHeight, 6 * cut.Grid.FontHeight);
  EXPECT_EQ(saved->Palette, Bmp16Image(*DecodeBmp16(std::vector<uint8_t>(written), "")).Palette);
  EXPECT_TRUE(ValidateCutParams(editor.Request(), saved->InfoHeader)) << "the grid cuts the taller sheet";
  EXPECT_EQ(editor.Request().Grid.RowNum, 6);
}

}  // namespace
}  // namespace cutimage
