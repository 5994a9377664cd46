// The preview's decisions, which every window carries out the same way: what each
// event brings forward, whether the picture keeps its place or is fitted, the fit
// limit of each tab and the line below it.
#include "pipeline/preview/preview_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::MakeBmp16;
using testing::TempDir;
using testing::WriteBytes;

CutRequest Grid(int32_t width, int32_t height, int32_t cols, int32_t rows) {
  CutRequest request;
  request.Grid = {width, height, cols, rows};
  return request;
}

// An update as text, so that a table can say what each event does.
std::string Describe(const PreviewUpdate& update) {
  std::string text;
  if (update.sourceReplaced) text += update.keepPlace ? "source(kept) " : "source ";
  if (update.gridChanged) text += "grid ";
  if (update.glyphsReplaced) text += "glyphs ";
  if (update.tab) {
    text += std::string("tab:") + (*update.tab == PreviewTab::Source   ? "Source "
                                   : *update.tab == PreviewTab::Glyphs ? "Glyphs "
                                                                       : "Font ");
  }
  if (update.show) text += "show ";
  if (update.fit) text += "fit";
  return text;
}

TEST(PreviewController, EachEventBringsForwardWhatItChanged) {
  TempDir dir;
  WriteBytes(dir / "sheet.bmp", MakeBmp16(32, 16, [](int x, int y) { return uint8_t((x + y) % 16); }));
  const PicturePalette greys{std::nullopt, dir / "CutImage.ini"};
  PreviewController preview;

  // Before any source the boxes change nothing and the window stays closed.
  EXPECT_EQ(Describe(preview.BoxesChanged(Grid(8, 8, 4, 2))), "");
  EXPECT_EQ(Describe(preview.FontTabAsked()), "tab:Font show ");

  struct Step {
    const char* event;
    std::function<PreviewUpdate()> run;
    std::string expected;
  } steps[] = {
      {"a source is chosen: shown from its top left, fitted",
       [&] { return preview.SourceChosen(dir / "sheet.bmp", Grid(8, 8, 4, 2)); }, "source tab:Source show fit"},
      {"a box changes: the grid follows, the window is not raised",
       [&] { return preview.BoxesChanged(Grid(8, 8, 2, 2)); }, "grid tab:Source "},
      {"a cut that wrote files: its glyphs, the source read again where it was",
       [&] { return preview.CutDone(dir / "sheet.bmp", Grid(8, 8, 2, 2), {dir / "sheet000.bin"}, greys); },
       "source(kept) glyphs tab:Glyphs show "},
      {"a cut that wrote nothing: the source and its grid",
       [&] { return preview.CutDone(dir / "sheet.bmp", Grid(8, 8, 2, 2), {}, greys); },
       "source(kept) tab:Source show "},
      {"DeCompress: the file's glyphs", [&] { return preview.Decompressed(dir / "sheet000.bin", greys); },
       "glyphs tab:Glyphs show "},
  };
  for (Step& step : steps) {
    SCOPED_TRACE(step.event);
    const PreviewUpdate update = step.run();
    EXPECT_EQ(Describe(update), step.expected);
  }
  EXPECT_EQ(preview.Title(), "Preview: sheet.bmp");
}

TEST(PreviewController, TheLineBelowEachTab) {
  TempDir dir;
  PreviewController preview;
  EXPECT_EQ(preview.Summary(PreviewTab::Source, "font line"),
            "No source yet: choose one with the \"...\" beside SourceFile");
  EXPECT_EQ(preview.Summary(PreviewTab::Glyphs, "font line"),
            "No font data file yet: the glyphs of the files a cut or DeCompress writes appear here");
  EXPECT_EQ(preview.Summary(PreviewTab::Font, "font line"), "font line");

  WriteBytes(dir / "sheet.bmp", MakeBmp16(40, 24, [](int, int) { return uint8_t(0); }));
  (void)preview.SourceChosen(dir / "sheet.bmp", Grid(8, 8, 4, 2));
  EXPECT_EQ(preview.Summary(PreviewTab::Source, ""), "4 x 2 cells of 8 x 8 pixels from 0, 0 over 40 x 24: all inside the picture");
  // A source that cannot be read says why, and the title still names it.
  (void)preview.SourceChosen(dir / "missing.bmp", Grid(8, 8, 4, 2));
  EXPECT_EQ(preview.Source(), nullptr);
  EXPECT_NE(preview.Summary(PreviewTab::Source, "").find("missing.bmp"), std::string::npos);
  EXPECT_EQ(preview.Title(), "Preview: missing.bmp");
}

TEST(PreviewController, FitsTheSourceUpTo400PercentAndGlyphsAsInspectDrawsThem) {
  TempDir dir;
  WriteBytes(dir / "small.bmp", MakeBmp16(20, 10, [](int, int) { return uint8_t(1); }));
  PreviewController preview;
  (void)preview.SourceChosen(dir / "small.bmp", Grid(10, 10, 2, 1));
  ASSERT_NE(preview.Source(), nullptr);
  struct Case {
    PreviewTab tab;
    int64_t roomWidth, roomHeight;
    Zoom expected;
  } cases[] = {
      {PreviewTab::Source, 1000, 1000, {4, 1}},   // room for far more: no larger than 400 %
      {PreviewTab::Glyphs, 1000, 1000, {4, 1}},   // inspect --png's scale
      {PreviewTab::Font, 1000, 1000, {4, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreviewController::FitZoom(c.tab, *preview.Source(), c.roomWidth, c.roomHeight), c.expected)
        << int(c.tab) << " in " << c.roomWidth << " x " << c.roomHeight;
  }
  // A room too small for 100 %: the largest zoom that fits.
  for (const int64_t room : {30, 16, 9}) {
    const Zoom zoom = PreviewController::FitZoom(PreviewTab::Source, *preview.Source(), room, room);
    EXPECT_LE(preview.Source()->Width(zoom), room) << room;
    EXPECT_GT(preview.Source()->Width(ZoomIn(zoom)), room) << room;
  }
  EXPECT_EQ(PreviewController::StartZoom(PreviewTab::Source), (Zoom{1, 1}));
  EXPECT_EQ(PreviewController::StartZoom(PreviewTab::Glyphs), (Zoom{4, 1}));
}

}  // namespace
}  // namespace cutimage
