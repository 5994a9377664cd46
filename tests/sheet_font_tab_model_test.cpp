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
      {"an ink, an outline two wide and a shadow",
       [](FontTabBoxes& b) { b.ink = " 3"; b.outline = "1 "; b.outlineWidth = "2"; b.shadow = "2"; b.shadowOffset = " -1,2 "; },
       ""},
      {"an ink that is no number", [](FontTabBoxes& b) { b.ink = "white"; },
       "The ink must be a whole number, an entry of the palette, 1 to 15, not \"white\""},
      {"an outline that is no number", [](FontTabBoxes& b) { b.outline = "-1"; },
       "The outline must be a whole number, an entry of the palette, 1 to 15, not \"-1\""},
      {"a shadow that is no number", [](FontTabBoxes& b) { b.shadow = "2.5"; },
       "The shadow must be a whole number, an entry of the palette, 1 to 15, not \"2.5\""},
      {"an outline's width that is no number", [](FontTabBoxes& b) { b.outlineWidth = "thin"; },
       "The outline's width must be a whole number, 1 or 2 pixels, not \"thin\""},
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
      const bool styled = !boxes.ink.empty();
      EXPECT_EQ(options->ink, styled ? 3 : kNoEntry);
      EXPECT_EQ(options->outline, styled ? 1 : kNoEntry);
      EXPECT_EQ(options->outlineWidth, styled ? 2 : 1);
      EXPECT_EQ(options->shadow, styled ? 2 : kNoEntry);
      EXPECT_EQ(options->shadowOffset, styled ? "-1,2" : "1,1");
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

TEST(FontTabModel, RawFilesAndLegacyEncodingsReadFromTheirBoxes) {
  FontTabBoxes boxes = Boxes("/usr/share/fonts/X11/misc/gb16st.pcf.gz");
  boxes.size = " ";
  boxes.raw = " 16x16 ";
  boxes.rawOrder = " row-lsb ";
  boxes.encoding = " GB2312 ";
  boxes.textEncoding = " GBK ";
  const Result<SheetOptions> options = FontTabModel::ReadOptions(boxes);
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(options->size, 0);  // raw glyphs: their height
  EXPECT_EQ(options->raw, "16x16");
  EXPECT_EQ(options->rawOrder, "row-lsb");
  EXPECT_EQ(options->encoding, "GB2312");
  EXPECT_EQ(options->textEncoding, "GBK");
  boxes.raw = "";  // a font file needs its size
  EXPECT_EQ(FontTabModel::ReadOptions(boxes).error(), "Type the size: 1 to 255 pixels");
  boxes.size = "16";  // and has no bit order, whatever the window's list of orders shows
  ASSERT_TRUE(FontTabModel::ReadOptions(boxes));
  EXPECT_EQ(FontTabModel::ReadOptions(boxes)->rawOrder, "");

  // A font in a legacy encoding is described with its codes.
  FontTabModel model;
  model.Changed();
  boxes.size = "16";
  boxes.encoding = "";
  model.DelayPassed(boxes);
  EXPECT_EQ(model.FontDescription(), "Song ti Regular: 16 px; 7614 codes in GB2312, 169 without a Unicode character");
}

TEST(FontTabModel, SeveralFontsInFallbackOrderEachDescribed) {
  using testing::kMicroHei;
  FontTabBoxes boxes = Boxes(std::string(" ") + kDejaVuSans + " ;" + kMicroHei + "; ");
  boxes.text = "A\xE4\xB8\xAD";  // A, then a character DejaVu Sans lacks
  const Result<SheetOptions> options = FontTabModel::ReadOptions(boxes);
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(options->fonts, (std::vector<std::string>{kDejaVuSans, kMicroHei}));
  EXPECT_EQ(FontBoxText(options->fonts), std::string(kDejaVuSans) + ";" + kMicroHei);
  EXPECT_EQ(FontPaths(";; ;"), std::vector<std::string>{});

  FontTabModel model;
  model.Changed();
  const FontRenderJob job = model.DelayPassed(boxes);
  EXPECT_EQ(model.FontDescription(), "DejaVu Sans Book: any size\nWenQuanYi Micro Hei Regular: any size");
  std::unique_ptr<FontPreview> previous;
  ASSERT_TRUE(model.Finished(FontTabModel::Render(job), previous));
  EXPECT_EQ(model.Summary().find("No font has"), std::string::npos) << model.Summary();  // the second has it

  // A font that cannot be read is said on its own line, the others still described.
  boxes.font = std::string(kDejaVuSans) + ";/nowhere/missing.ttf";
  model.DelayPassed(boxes);
  EXPECT_EQ(model.FontDescription(),
            "DejaVu Sans Book: any size\nCan not read the font /nowhere/missing.ttf: No such file or directory");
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

// Every pixel the tab shows at zoom 1, as colours.
std::vector<PictureColour> Shown(const FontPreview& preview) {
  const Zoom zoom{1, 1};
  const int32_t width = int32_t(preview.Width(zoom)), height = int32_t(preview.Height(zoom));
  std::vector<uint8_t> numbers(size_t(width) * height);
  preview.Draw(zoom, {0, 0, width, height}, numbers.data(), size_t(width));
  const std::vector<PictureColour> colours = preview.Colours();
  std::vector<PictureColour> shown;
  for (uint8_t number : numbers) shown.push_back(colours[number]);
  return shown;
}

TEST(FontTabModel, TheGlyphsShowAlongTheRampOfTheWindowsPalette) {
  // Black, white, light grey, dark grey, as samples/CutImage.ini.
  Palette16 sample;
  sample.Set(1, 255, 255, 255);
  sample.Set(2, 170, 170, 170);
  sample.Set(3, 85, 85, 85);
  FontTabBoxes boxes = Boxes();
  boxes.bits = "2";
  boxes.text = "AgW";
  FontTabModel greys;  // no palette: each level its own grey
  greys.Changed();
  FontTabModel configured;
  configured.SetPalette(PicturePalette::Configured(sample));
  const FontRendered levels = FontTabModel::Render(greys.DelayPassed(boxes));
  const FontRendered drawn = FontTabModel::Render(configured.DelayPassed(boxes));
  ASSERT_NE(levels.preview, nullptr) << levels.problem;
  ASSERT_NE(drawn.preview, nullptr) << drawn.problem;
  const std::vector<PictureColour> levelPixels = Shown(*levels.preview);
  const std::vector<PictureColour> drawnPixels = Shown(*drawn.preview);
  ASSERT_EQ(drawnPixels.size(), levelPixels.size());
  // Level 0 to 3 in greys of 85 steps; the sample draws them in entries 0, 3, 2, 1.
  const PictureColour greyOfLevel[] = {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}};
  const int rampOfLevel[] = {0, 3, 2, 1};
  int wrong = 0, inked = 0;
  for (size_t i = 0; i < levelPixels.size(); ++i) {
    int level = -1;
    for (int l = 0; l < 4; ++l) level = levelPixels[i] == greyOfLevel[l] ? l : level;
    const int entry = level < 0 ? -1 : rampOfLevel[level];
    const PictureColour expected =
        level < 0 ? levelPixels[i] : PictureColour{sample.Red(entry), sample.Green(entry), sample.Blue(entry)};
    wrong += drawnPixels[i] != expected;
    inked += level == 3;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(inked, 20);

  // An outline grows every cell by its width on each side.
  boxes.outline = "3";
  const FontRendered outlined = FontTabModel::Render(configured.DelayPassed(boxes));
  ASSERT_NE(outlined.preview, nullptr) << outlined.problem;
  EXPECT_EQ(outlined.preview->Width({1, 1}), drawn.preview->Width({1, 1}) + 3 * 2);
  // The tab says what its boxes say that the sheet refuses.
  boxes.outline = "1";
  EXPECT_EQ(FontTabModel::Render(configured.DelayPassed(boxes)).problem,
            "The outline (entry 1) would not show against the ink, entry 1: choose an entry of another colour");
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
