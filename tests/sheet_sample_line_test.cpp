// The Font tab's sample line: drawn from the sheet in memory as render draws it from
// the files that sheet and the cut write, kerned, over a picture or alone, with
// what the sheet lacks said below the glyphs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "image/png_reader.h"
#include "image/png_writer.h"
#include "pipeline/file_commands.h"
#include "pipeline/preview/font_tab_model.h"
#include "pipeline/render_command.h"
#include "pipeline/sheet_command.h"
#include "pipeline/sheet_device_font.h"
#include "tests/support/fake_window.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::kDejaVuSans;
using testing::TempDir;

constexpr const char* kKerned = "AVATAR To";

// Sets the boxes as typed on the Font tab: DejaVu Sans at 16 pixels, the printable ASCII codes
// 0x20 to 0x7E in 16 columns. Callers change outline, ranges or samplePicture afterwards, and any
// other box keeps its default.
FontTabBoxes Boxes(const std::string& bits, const std::string& sample) {
  FontTabBoxes boxes;
  boxes.font = kDejaVuSans;
  boxes.size = "16";
  boxes.bits = bits;
  boxes.ranges = "0x20-0x7E";
  boxes.columns = "16";
  boxes.sample = sample;
  return boxes;
}

// The tab's rendering of boxes in the palette of the CutImage.ini in configDir.
FontRendered RenderTab(const FontTabBoxes& boxes, const std::string& configDir, FontTabModel& model) {
  // The palette is set before rendering, so the tab draws in the colours the commands read from
  // the same CutImage.ini; a different palette would make the pixel comparison with
  // RenderedByTheCommands fail.
  model.SetPalette(ReadPicturePalette(configDir));
  // Render is static, so it reads nothing from the model beyond what DelayPassed hands back for
  // these boxes.
  return FontTabModel::Render(model.DelayPassed(boxes));
}

// What the command line makes of the same boxes: the sheet, its cut, then render.
RgbaPicture RenderedByTheCommands(const FontTabBoxes& boxes, const TempDir& dir, bool kerning) {
  // ReadOptions is dereferenced without a check, so the boxes must be valid; output and configDir
  // then point into dir, so the sheet and render read the same CutImage.ini.
  SheetOptions options = *FontTabModel::ReadOptions(boxes);
  options.output = dir / "sheet.bmp";
  options.configDir = dir.path();
  // The order matters: the cut runs on the sheet this call writes, and render then reads the map
  // at sheet.txt that those steps leave in dir.
  const SheetOutcome sheet = MakeSheet(options);
  EXPECT_TRUE(sheet.ok()) << sheet.problem->text;
  testing::FakeWindow window;
  EXPECT_TRUE(CutFile(window, options.output, sheet.Cut(), dir.path(), false));
  RenderOptions render;
  render.map = dir / "sheet.txt";
  render.text = boxes.sample;
  render.kerning = kerning;
  render.configDir = dir.path();
  render.over = boxes.samplePicture;
  // Distinct names keep the kerned and unkerned pictures from sharing a file when both are made in
  // one dir.
  render.image = dir / (kerning ? "kerned.png" : "unkerned.png");
  const RenderOutcome outcome = RenderText(render);
  EXPECT_TRUE(outcome.ok()) << *outcome.problem;
  Result<RgbaPicture> picture = ReadPng(render.image);
  EXPECT_TRUE(picture) << picture.error();
  // On a failed read an empty picture comes back, so the caller's size and pixel checks fail
  // instead of reading an empty result.
  return picture ? *picture : RgbaPicture{};
}

TEST(SampleLine, IsWhatRenderDrawsFromTheWrittenSheetKerned) {
  struct Case {
    const char* what;
    std::string bits;
    bool configured;  // samples/CutImage.ini's palette; else greys
    std::string outline;
  } cases[] = {
      {"1 bit in greys", "1", false, ""},
      {"2 bits in the sample palette", "2", true, ""},
      {"4 bits with an outline", "4", true, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The palette file must be in dir before RenderTab, which reads it from there.
    if (c.configured) std::filesystem::copy_file(std::string(CUTIMAGE_SOURCE_DIR) + "/samples/CutImage.ini", dir / "CutImage.ini");
    FontTabBoxes boxes = Boxes(c.bits, kKerned);
    boxes.outline = c.outline;
    FontTabModel model;
    const FontRendered tab = RenderTab(boxes, dir.path(), model);
    ASSERT_NE(tab.preview, nullptr) << tab.problem;
    // Without a sample, its first note says why.
    ASSERT_NE(tab.sample, nullptr) << (tab.sampleNotes.empty() ? "" : tab.sampleNotes.front());
    // No notes at all: every character of the sample text is in the sheet of 0x20 to 0x7E.
    EXPECT_TRUE(tab.sampleNotes.empty());
    const RgbaPicture kerned = RenderedByTheCommands(boxes, dir, true);
    const RgbaPicture& sample = tab.sample->picture;
    EXPECT_EQ(sample.width, kerned.width);
    EXPECT_EQ(sample.height, kerned.height);
    // Equal pixels mean the tab draws the line as render does with kerning on, in the same palette
    // and with the same outline.
    EXPECT_TRUE(sample.pixels == kerned.pixels);
    // Kerning shows: the pairs AV, VA, AT, To sit closer than their advances.
    EXPECT_LT(sample.width, RenderedByTheCommands(boxes, dir, false).width);
  }
}

// A frame of the camera: stripes, so that every pixel the text leaves tells.
RgbaPicture Frame(uint32_t width, uint32_t height) {
  // Pixels are appended row by row, four bytes each in RGBA order, to an empty vector.
  RgbaPicture frame{width, height, {}};
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // Red rises with x, green falls with y and blue alternates 0 and 90 in a checkerboard. At
      // 120 x 30, red runs from 40 to 159 and green from 200 to 171, so no value wraps.
      frame.pixels.insert(frame.pixels.end(), {uint8_t(40 + x), uint8_t(200 - y), uint8_t((x + y) % 2 * 90), 0xFF});
    }
  }
  return frame;
}

TEST(SampleLine, OverAPictureLeavesItWhereTheTextHasNoInk) {
  TempDir dir;
  std::filesystem::copy_file(std::string(CUTIMAGE_SOURCE_DIR) + "/samples/CutImage.ini", dir / "CutImage.ini");
  const RgbaPicture frame = Frame(120, 30);
  std::string error;
  ASSERT_TRUE(WriteRgbaPng(dir / "frame.png", frame, error)) << error;
  FontTabBoxes boxes = Boxes("2", "To go");
  FontTabModel model;
  // One model renders the line first alone and then over the frame, so samplePicture is the only
  // difference between the two.
  const FontRendered alone = RenderTab(boxes, dir.path(), model);
  boxes.samplePicture = dir / "frame.png";
  const FontRendered over = RenderTab(boxes, dir.path(), model);
  ASSERT_NE(alone.sample, nullptr);
  ASSERT_NE(over.sample, nullptr);
  const RgbaPicture& text = alone.sample->picture;
  const RgbaPicture& drawn = over.sample->picture;
  // Over a picture, the line takes the picture's size, 120 x 30, rather than the text's.
  ASSERT_EQ(drawn.width, frame.width);
  ASSERT_EQ(drawn.height, frame.height);
  // The text must be narrower than the frame, so some columns hold frame pixels only.
  ASSERT_LT(text.width, frame.width);
  // Entry 0 of this palette is taken as the paper: any text pixel that differs from it counts as
  // ink.
  const Palette16 colours = ReadPicturePalette(dir.path()).Colours(3);
  const uint8_t paper[] = {colours.Red(0), colours.Green(0), colours.Blue(0), 0xFF};
  int wrong = 0, inked = 0;
  for (uint32_t y = 0; y < frame.height; ++y) {
    for (uint32_t x = 0; x < frame.width; ++x) {
      // Beyond the text's extent there is no ink pointer, so there the drawn pixel must equal the
      // frame's.
      const uint8_t* ink = x < text.width && y < text.height ? &text.pixels[(size_t(y) * text.width + x) * 4] : nullptr;
      const bool inkHere = ink != nullptr && std::memcmp(ink, paper, 4) != 0;
      // Where the text has ink the drawn pixel is the text's; elsewhere the frame shows through
      // unchanged, so the text's paper is never drawn over it.
      const uint8_t* expected = inkHere ? ink : &frame.pixels[(size_t(y) * frame.width + x) * 4];
      wrong += std::memcmp(&drawn.pixels[(size_t(y) * frame.width + x) * 4], expected, 4) != 0;
      inked += inkHere;
    }
  }
  EXPECT_EQ(wrong, 0);
  // More than 30 inked pixels keep an empty text from passing the comparison.
  EXPECT_GT(inked, 30);
  // And it is what render --over writes.
  EXPECT_TRUE(drawn.pixels == RenderedByTheCommands(boxes, dir, true).pixels);

  // A picture that cannot be read: no sample line, said why; the glyphs still show.
  testing::WriteText(dir / "not.png", "not a picture");
  boxes.samplePicture = dir / "not.png";
  std::unique_ptr<FontPreview> previous;
  // The model is told of a change before Finished receives the render's result, the same sequence
  // the next test uses.
  model.Changed();
  ASSERT_TRUE(model.Finished(FontTabModel::Render(model.DelayPassed(boxes)), previous));
  // A picture that cannot be read loses only the sample line: Shown is still set, and the summary
  // names the file after "No sample line:".
  EXPECT_EQ(model.Sample(), nullptr);
  EXPECT_NE(model.Shown(), nullptr);
  EXPECT_NE(model.Summary().find("\nNo sample line: " + (dir / "not.png") + ": "), std::string::npos)
      << model.Summary();
}

TEST(SampleLine, SaysWhatTheSheetLacksAndIsNoneWhenEmpty) {
  struct Case {
    const char* what;
    std::string ranges;
    std::string sample;
    std::string summaryEnd;  // "": the summary has no line of the sample
    bool shown;
  } cases[] = {
      {"drawn as '?'", "0x20-0x7E", "Grüße", "\nSample line: 2 characters of the text are not in the sheet (U+00FC, U+00DF): drawn as '?'", true},
      {"left out", "0x41-0x5A", "A\xE4\xB8\xAD" "B", "\nSample line: 1 character of the text is not in the sheet (U+4E2D): left out", true},
      {"nothing the sheet has", "0x41-0x5A", "\xE4\xB8\xAD", "\nNo sample line: the text draws nothing", false},
      {"an empty sample", "0x20-0x7E", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FontTabBoxes boxes = Boxes("1", c.sample);
    // The ranges decide how a missing character is handled: 0x20-0x7E holds '?' (0x3F) and it is
    // drawn instead, while 0x41-0x5A (A to Z only) lacks '?' and it is left out. A text made only
    // of such characters then draws nothing.
    boxes.ranges = c.ranges;
    FontTabModel model;
    model.Changed();
    std::unique_ptr<FontPreview> previous;
    ASSERT_TRUE(model.Finished(FontTabModel::Render(model.DelayPassed(boxes)), previous));
    // The glyphs are shown whatever becomes of the sample line.
    ASSERT_NE(model.Shown(), nullptr) << model.Summary();
    EXPECT_EQ(model.Sample() != nullptr, c.shown);
    const std::string& summary = model.Summary();
    if (c.summaryEnd.empty()) {
      // "ample line" matches both "Sample line" and "No sample line", so an empty sample adds
      // neither to the summary.
      EXPECT_EQ(summary.find("ample line"), std::string::npos) << summary;
    } else {
      EXPECT_TRUE(summary.ends_with(c.summaryEnd)) << summary;
    }
  }
}

}  // namespace
}  // namespace cutimage
