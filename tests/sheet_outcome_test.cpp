// What the sheet command did, as a value every front end reads: the refusal and the
// option it is about, the warnings in order, the files and the grid for the cut.
#include <gtest/gtest.h>

#include "pipeline/sheet_command.h"
#include "platform/controls.h"
#include "tests/support/fake_window.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::kDejaVuSans;

// A valid baseline of three characters; each refusal case changes one field of it, and configDir
// keeps any settings inside the temporary directory.
SheetOptions Options(const testing::TempDir& dir) {
  SheetOptions options;
  options.fonts = {kDejaVuSans};
  options.size = 16;
  options.chars = "0x41-0x43";
  options.output = dir / "out.bmp";
  options.configDir = dir.path();
  return options;
}

TEST(SheetOutcome, ARefusalNamesTheOptionItIsAboutAndWritesNothing) {
  testing::TempDir dir;
  struct Case {
    std::function<void(SheetOptions&)> change;
    SheetOption option;
    std::string text;
  } cases[] = {
      {[](SheetOptions& o) { o.size = 0; }, SheetOption::Size, "The size must be 1 to 255 pixels, not 0"},
      {[](SheetOptions& o) { o.cell = "16"; }, SheetOption::Cell,
       "The cell must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"16\""},
      {[](SheetOptions& o) { o.cols = 0; }, SheetOption::Columns, "The glyphs a row must be at least 1, not 0"},
      {[](SheetOptions& o) { o.chars = "0x7E-0x20"; }, SheetOption::Chars,
       "The list of code points: \"0x7E-0x20\" is a range that ends before it starts"},
      {[&](SheetOptions& o) { o.charsFile = dir / "none.txt"; }, SheetOption::None,
       "Can not read the character file " + (dir / "none.txt") + ": No such file or directory"},
      {[](SheetOptions& o) { o.chars = "0xE000"; o.strict = true; }, SheetOption::None,
       std::string(kDejaVuSans) + " lacks 1 of the characters: U+E000; nothing written (strict)"},
      {[](SheetOptions& o) { o.fonts = {o.output}; }, SheetOption::None,
       "Can not read the font " + (dir / "out.bmp") + ": No such file or directory"},
  };
  // Every case starts from a fresh copy of the options, so one case's change never carries into
  // the next.
  for (const Case& c : cases) {
    SheetOptions options = Options(dir);
    c.change(options);
    // This MakeSheet is the library call that gives the outcome as a value; nothing here runs the
    // command line.
    const SheetOutcome outcome = MakeSheet(options);
    ASSERT_FALSE(outcome.ok()) << c.text;
    // The refusal names the option it is about; problems not tied to one option, such as a missing
    // file or a strict refusal, report None.
    EXPECT_EQ(outcome.problem->option, c.option) << c.text;
    EXPECT_EQ(outcome.problem->text, c.text);
    // The directory is shared by all cases, so an empty directory after each case shows that a
    // refusal writes no files.
    EXPECT_TRUE(dir.FileNames().empty()) << c.text;
  }
}

TEST(SheetOutcome, ASheetWrittenGivesItsFilesGridWarningsAndTheCutOfIt) {
  testing::TempDir dir;
  SheetOptions options = Options(dir);
  options.chars = "0x41,0xE000,0x42";  // U+E000: no glyph in DejaVu Sans
  options.cols = 2;
  options.bits = 2;
  const SheetOutcome outcome = MakeSheet(options);
  ASSERT_TRUE(outcome.ok()) << outcome.problem->text;
  EXPECT_EQ(outcome.files.bitmap, dir / "out.bmp");
  EXPECT_EQ(outcome.files.header, dir / "out_map.h");
  EXPECT_EQ(outcome.warnings,
            std::vector<std::string>{std::string(kDejaVuSans) + " lacks 1 of the characters: U+E000; their cells stay empty"});
  EXPECT_EQ(outcome.missing, std::vector<char32_t>{0xE000});
  EXPECT_EQ(outcome.glyphs, 2u);  // the cell of U+E000 stays empty
  EXPECT_EQ(outcome.layout.cols, 2);
  // Three cells in rows of 2 need 2 rows, so the grid has 4 cells, one of them left unused.
  EXPECT_EQ(outcome.layout.rows, 2);

  // The cut of it, written into a window's boxes in one place.
  testing::FakeWindow window;
  // Writing the cut into the fake window's boxes and reading it back checks that both directions
  // use the same controls.
  WriteCutRequest(window, outcome.Cut());
  const CutRequest read = ReadCutRequest(window);
  EXPECT_EQ(read.Grid.FontWidth, outcome.layout.cellWidth);
  EXPECT_EQ(read.Grid.FontHeight, outcome.layout.cellHeight);
  EXPECT_EQ(read.Grid.ColNum, 2);
  EXPECT_EQ(read.Grid.RowNum, 2);
  EXPECT_EQ(read.OffsetX, 0);
  EXPECT_EQ(read.OffsetY, 0);
  EXPECT_EQ(read.Bits, 2);
  // With 2 bits chosen, the 4-bit radio button must stay unchecked.
  EXPECT_FALSE(window.checked[control::k4BitsRadio]);
  const std::string report = SheetReport(outcome, options.fonts);
  // The report starts with the bitmap path and counts the glyphs drawn against the cells in the
  // grid.
  EXPECT_EQ(report.rfind(outcome.files.bitmap + ": 2 glyphs in 4 cells", 0), 0u) << report;
}

}  // namespace
}  // namespace cutimage
