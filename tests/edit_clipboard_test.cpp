// The editor's clipboard as text (edit/clipboard_text.h): the exact text of cells
// and of pixels, the way back, a paste into another sheet through the text, and the
// refusals of malformed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/clipboard.h"
#include "edit/clipboard_text.h"
#include "edit/selection.h"
#include "tests/support/sheet_rows.h"

namespace cutimage {
namespace {

using testing::RowsOf;
using testing::SheetOfRows;

TEST(EditClipboardText, CellsAndPixelsAsTextAndBack) {
  // Rows of hex indices, 12 by 3, with the grid laid out as 4 x 3 cells, 3 columns and 1 row.
  const SheetEdit sheet = SheetOfRows({"1200" "0000" "F00F",
                                       "0A00" "0000" "0000",
                                       "0000" "0000" "0000"},
                                      {4, 3, 3, 1, 0, 0});
  // The selection from cell 2 to cell 0 spans all three cells, so the copy is the whole 12 x 3
  // sheet with its cell layout.
  Result<SheetClipboard> cells = CopySelection(sheet, SelectCells(2, 0));
  ASSERT_TRUE(cells) << cells.error();
  const std::string cellsText = ClipboardText(*cells);
  // The text is a header, a size line, a cells line that appears only for a copy of cells, then
  // one line per row with one hex digit per pixel.
  EXPECT_EQ(cellsText,
            "cutimage-clipboard 1\n"
            "size 12 3\n"
            "cells 4 3 3 1\n"
            "12000000F00F\n"
            "0A0000000000\n"
            "000000000000\n");
  Result<SheetClipboard> cellsBack = ParseClipboardText(cellsText);
  ASSERT_TRUE(cellsBack) << cellsBack.error();
  EXPECT_EQ(*cellsBack, *cells);

  // Corners (1,1) and (0,0) select the 2 x 2 top-left pixels, so no cells line is written.
  Result<SheetClipboard> pixels = CopySelection(sheet, SelectPixels({1, 1}, {0, 0}));
  ASSERT_TRUE(pixels);
  const std::string pixelsText = ClipboardText(*pixels);
  EXPECT_EQ(pixelsText, "cutimage-clipboard 1\nsize 2 2\n12\n0A\n");
  Result<SheetClipboard> pixelsBack = ParseClipboardText(pixelsText);
  ASSERT_TRUE(pixelsBack) << pixelsBack.error();
  EXPECT_EQ(*pixelsBack, *pixels);
  EXPECT_FALSE(pixelsBack->IsCells());

  // As another program's clipboard may hand it back: CR LF, small letters, blank lines after.
  Result<SheetClipboard> windowsText = ParseClipboardText("cutimage-clipboard 1\r\nsize 2 2\r\n12\r\n0a\r\n\r\n\n");
  ASSERT_TRUE(windowsText) << windowsText.error();
  EXPECT_EQ(*windowsText, *pixels);
}

TEST(EditClipboardText, CellsGoFromOneSheetToAnotherThroughTheText) {
  const SheetEdit from = SheetOfRows({"123" "456",
                                      "789" "ABC",
                                      "DEF" "111"},
                                     {3, 3, 2, 1, 0, 0});
  Result<SheetClipboard> copied = CopySelection(from, SelectCells(0, 1));
  ASSERT_TRUE(copied);
  Result<SheetClipboard> pasted = ParseClipboardText(ClipboardText(*copied));
  ASSERT_TRUE(pasted);
  // Cells of 2 x 2, three a row: each copied cell goes into its cell's corner, cut to it.
  SheetEdit to = SheetOfRows({"000000", "000000"}, {2, 2, 3, 1, 0, 0});
  // Source cell 0's corner "12","78" lands in target cell 1, at x 2 and 3; source cell 1's corner
  // "45","AB" lands in target cell 2, at x 4 and 5.
  ASSERT_TRUE(PasteIntoCell(to, *pasted, 1));
  EXPECT_EQ(RowsOf(to), (std::vector<std::string>{"001245", "0078AB"}));
}

TEST(EditClipboardText, MalformedTextIsRefusedWithItsLine) {
  // Each message names the line at fault. 65536 x 65536 is 4294967296 pixels, beyond the limit of
  // 1073741824. The cells 2 1 3 1 make a width of 6, not 4. A missing row is reported on the last
  // row's line, and an extra row on its own line. "G" is quoted, while the bytes 0xC3 and the
  // space are shown in hex.
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "The clipboard holds no CutImage pixels: its text does not begin with \"cutimage-clipboard 1\""},
      {"Hello\n", "The clipboard holds no CutImage pixels: its text does not begin with \"cutimage-clipboard 1\""},
      {"cutimage-clipboard 2\nsize 1 1\n0\n",
       "The clipboard holds no CutImage pixels: its text does not begin with \"cutimage-clipboard 1\""},
      {"cutimage-clipboard 1\n",
       "The clipboard's text is damaged on line 2: a size line is \"size WIDTH HEIGHT\", each 1 to 16777216"},
      {"cutimage-clipboard 1\nsize 0 1\n\n",
       "The clipboard's text is damaged on line 2: a size line is \"size WIDTH HEIGHT\", each 1 to 16777216"},
      {"cutimage-clipboard 1\nsize 2\n00\n",
       "The clipboard's text is damaged on line 2: a size line is \"size WIDTH HEIGHT\", each 1 to 16777216"},
      {"cutimage-clipboard 1\nsize 2 99999999999\n00\n",
       "The clipboard's text is damaged on line 2: a size line is \"size WIDTH HEIGHT\", each 1 to 16777216"},
      {"cutimage-clipboard 1\nsize 65536 65536\n00\n",
       "The clipboard's text is damaged on line 2: more than 1073741824 pixels"},
      {"cutimage-clipboard 1\nsize 4 1\ncells 2 1 3 1\n0000\n",
       "The clipboard's text is damaged on line 3: a cells line is \"cells CELLWIDTH CELLHEIGHT COLUMNS ROWS\", the "
       "cells making the size"},
      {"cutimage-clipboard 1\nsize 2 2\n00\n",
       "The clipboard's text is damaged on line 3: 1 row of pixels; the size says 2"},
      {"cutimage-clipboard 1\nsize 2 1\n00\n00\n",
       "The clipboard's text is damaged on line 4: 2 rows of pixels; the size says 1"},
      {"cutimage-clipboard 1\nsize 2 2\n00\n000\n",
       "The clipboard's text is damaged on line 4: 3 pixels; the size says 2 a row"},
      {"cutimage-clipboard 1\nsize 2 2\n0G\n00\n",
       "The clipboard's text is damaged on line 3: \"G\" is no colour index 0 to F"},
      {"cutimage-clipboard 1\nsize 2 1\n0\xC3\n",
       "The clipboard's text is damaged on line 3: the byte 0xC3 is no colour index 0 to F"},
      {"cutimage-clipboard 1\nsize 2 1\n0 \n",
       "The clipboard's text is damaged on line 3: the byte 0x20 is no colour index 0 to F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<SheetClipboard> parsed = ParseClipboardText(c.text);
    ASSERT_FALSE(parsed);
    // The whole message is compared, not only the fact that parsing failed.
    EXPECT_EQ(parsed.error(), c.message);
  }
}

}  // namespace
}  // namespace cutimage
