// The Font tab's decisions, the same in every window: the boxes read into the sheet's
// options, the rendering of the last change only, and Make sheet from the boxes.
#include "pipeline/preview/font_tab_model.h"

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "tests/support/fake_window.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::kDejaVuSans;

FontTabBoxes Boxes(std::string font = kDejaVuSans) {
  FontTabBoxes boxes;
  boxes.font = std::move(font);
  boxes.size = "16";
  boxes.bits = "1";
  boxes.text = "AB";
  boxes.columns = "16";
  return boxes;
}

TEST(FontTabModel, ReadsEveryBoxOneWay) {
  struct Case {
    const char* what;
    std::function<void(FontTabBoxes&)> type;
    std::string expected;  // the refusal, or "" when the boxes read
  } cases[] = {
      {"as typed", [](FontTabBoxes&) {}, ""},
      {"spaces around numbers and names", [](FontTabBoxes& b) { b.size = " 12 "; b.cell = " 8x16 "; b.font = " " + b.font + " "; }, ""},
      {"an empty size", [](FontTabBoxes& b) { b.size = ""; }, "Type the size: 1 to 255 pixels"},
      {"a size that is no number", [](FontTabBoxes& b) { b.size = "12px"; },
       "The size must be a whole number, 1 to 255 pixels, not \"12px\""},
      {"a negative size", [](FontTabBoxes& b) { b.size = "-3"; },
       "The size must be a whole number, 1 to 255 pixels, not \"-3\""},
      {"an empty glyphs a row", [](FontTabBoxes& b) { b.columns = " "; }, "Type the glyphs a row: at least 1"},
      {"another depth", [](FontTabBoxes& b) { b.bits = "3"; }, "The bits must be 1, 2 or 4, not \"3\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FontTabBoxes boxes = Boxes();
    c.type(boxes);
    const Result<SheetOptions> options = FontTabModel::ReadOptions(boxes);
    EXPECT_EQ(options.error(), c.expected);
    if (options && c.expected.empty()) {
      EXPECT_EQ(options->fonts, std::vector<std::string>{kDejaVuSans});
      EXPECT_EQ(options->cell, boxes.cell.empty() ? "" : "8x16");
    }
  }
  // A number too large for any box reads as one every limit refuses, never wraps.
  FontTabBoxes huge = Boxes();
  huge.size = "99999999999999999999";
  ASSERT_TRUE(FontTabModel::ReadOptions(huge));
  EXPECT_EQ(RenderSheet(*FontTabModel::ReadOptions(huge)).error(),
            "The size must be 1 to 255 pixels, not 2147483647");
  // No font is no refusal: the tab says what to do.
  EXPECT_TRUE(FontTabModel::ReadOptions(Boxes("")));
  EXPECT_TRUE(FontTabModel::ReadOptions(Boxes(""))->fonts.empty());
}

TEST(FontTabModel, ShowsTheRenderingOfTheLastChangeOnly) {
  FontTabModel model;
  EXPECT_EQ(model.Summary(), "No font yet: choose one with the \"...\" beside Font");
  model.Changed();
  EXPECT_TRUE(model.Rendering());
  const FontRenderJob first = model.DelayPassed(Boxes());
  EXPECT_EQ(model.FontDescription(), "DejaVu Sans Book: any size");
  model.Changed();  // typed again before the first rendering came back
  FontTabBoxes three = Boxes();
  three.text = "ABC";
  const FontRenderJob second = model.DelayPassed(three);

  std::unique_ptr<FontPreview> previous;
  EXPECT_FALSE(model.Finished(FontTabModel::Render(first), previous));  // stale: dropped
  EXPECT_EQ(model.Shown(), nullptr);
  EXPECT_TRUE(model.Rendering());
  ASSERT_TRUE(model.Finished(FontTabModel::Render(second), previous));
  ASSERT_NE(model.Shown(), nullptr);
  EXPECT_EQ(model.Shown()->GlyphCount(), 3u);
  EXPECT_EQ(model.Summary().substr(0, 12), "3 glyphs of ");
  EXPECT_FALSE(model.Rendering());

  // Emptying the Font box: nothing rendered, the glyphs go, the line says why.
  model.Changed();
  ASSERT_TRUE(model.Finished(FontTabModel::Render(model.DelayPassed(Boxes(""))), previous));
  EXPECT_NE(previous, nullptr);  // the window lets go of it once its canvas shows the new
  EXPECT_EQ(model.Shown(), nullptr);
  EXPECT_EQ(model.FontDescription(), "");
  EXPECT_EQ(model.Summary(), "No font yet: choose one with the \"...\" beside Font");

  // A box that does not read: its message, in the window's words.
  model.Changed();
  FontTabBoxes cell = Boxes();
  cell.cell = "0x5";
  ASSERT_TRUE(model.Finished(FontTabModel::Render(model.DelayPassed(cell)), previous));
  EXPECT_EQ(model.Summary(), "The cell must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"0x5\"");
}

TEST(FontTabModel, MakeSheetFromBoxesSaysWhatIsMissingAndWritesNothing) {
  testing::TempDir dir;
  testing::FakeWindow window;
  CutState state;
  ResetCutState(state, window);
  state.StartDir = dir.path();
  window.chosenFiles.push_back(dir / "out.bmp");
  EXPECT_FALSE(MakeSheetFromBoxes(state, Boxes("")));
  EXPECT_EQ(window.messages, std::vector<std::string>{"No font: choose one with the \"...\" beside Font"});
  FontTabBoxes noSize = Boxes();
  noSize.size = "";
  EXPECT_FALSE(MakeSheetFromBoxes(state, noSize));
  EXPECT_EQ(window.messages.back(), "Type the size: 1 to 255 pixels");
  EXPECT_TRUE(dir.FileNames().empty());

  ASSERT_TRUE(MakeSheetFromBoxes(state, Boxes())) << window.messages.back();
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"out.bmp", "out.txt", "out_map.c", "out_map.h"}));
  EXPECT_EQ(window.texts[control::kColNumBox], "16");
  EXPECT_EQ(window.texts[control::kRowNumBox], "1");
  EXPECT_TRUE(window.checked[control::k1BitRadio]);
}

}  // namespace
}  // namespace cutimage
