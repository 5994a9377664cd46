// cutimage-cli sheet drawing along a configured palette, with outlines and
// shadows: each sheet compared with the same characters drawn in the greys of a
// sheet without a palette, whose pixels are the glyphs' coverage levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/sheet_picture.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::kDejaVuSans;
using testing::MapLine;
using testing::ReadMapText;
using testing::ReadSheet;
using testing::ReadText;
using testing::RunCli;
using testing::SheetPicture;
using testing::TempDir;
using testing::WriteText;

// g and y reach below the baseline, W is wide and the full stop covers only a few pixels, so the
// grid must hold both tall and small glyphs.
constexpr const char* kChars = "0x41,0x67,0x57,0x79,0x2E";  // A g W y .
// Must equal the number of codes in kChars: MakeSheet lays them all out in one row of that many
// columns, and the tests divide the sheet's width by it to find the cell width.
constexpr int kGlyphs = 5;

// The sheet of kChars at 16 pixels, one row, in dir/name.bmp with the options given.
testing::ProcessResult MakeSheet(const TempDir& dir, const std::string& name, int bits,
                                 const std::vector<std::string>& options) {
  std::vector<std::string> args = {"sheet", "--font", kDejaVuSans, "--size", "16", "--chars", kChars,
                                   "--cols", std::to_string(kGlyphs), "--bits", std::to_string(bits)};
  args.insert(args.end(), options.begin(), options.end());
  // The output file name goes last, after every option.
  args.push_back(name + ".bmp");
  return RunCli(args, dir.path());
}

std::string SamplePaletteIni() { return ReadText(std::string(CUTIMAGE_SOURCE_DIR) + "/samples/CutImage.ini"); }

TEST(SheetStyle, TheSamplePaletteDrawsWhiteInkWithGreyEdgesInOrderOfCoverage) {
  struct Case {
    int bits;
    std::vector<int> entryOfLevel;  // the entry the sample sheet has where the grey one has a level
  };
  // At 2 bits the grey levels 1, 2, 3 become entries 3, 2, 1, which reverses them: the sample
  // palette's ink is entry 1 and its edges go 3 then 2. At 4 bits the levels fall into bands: 0-2
  // paper, 3-7 entry 3, 8-12 entry 2, 13-15 entry 1.
  const Case cases[] = {
      {2, {0, 3, 2, 1}},
      {4, {0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    TempDir greys;
    TempDir sample;
    // Only the sample dir gets a CutImage.ini; the greys dir has none, so its sheet's pixels are
    // coverage levels.
    WriteText(sample / "CutImage.ini", SamplePaletteIni());
    const testing::ProcessResult grey = MakeSheet(greys, "g", c.bits, {});
    ASSERT_EQ(grey.exitCode, 0) << grey.err;
    // Without a palette the ink is the top level, (1 << bits) - 1: 3 at 2 bits and 15 at 4 bits.
    EXPECT_NE(grey.out.find("\nDrawn in ink " + std::to_string((1 << c.bits) - 1) + ", edges 1 2"), std::string::npos)
        << grey.out;
    const testing::ProcessResult drawn = MakeSheet(sample, "g", c.bits, {});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "");
    EXPECT_NE(drawn.out.find("\nDrawn in ink 1, edges 3 2\n"), std::string::npos) << drawn.out;

    const SheetPicture levels = ReadSheet(greys / "g.bmp");
    const SheetPicture entries = ReadSheet(sample / "g.bmp");
    ASSERT_EQ(entries.width, levels.width);
    ASSERT_EQ(entries.height, levels.height);
    int wrong = 0, full = 0;
    for (size_t i = 0; i < levels.indices.size(); ++i) {
      // Each pixel of the palette sheet must be the entry listed for the grey sheet's level at the
      // same place; this only works because the two sheets share a size, checked just above.
      wrong += entries.indices[i] != c.entryOfLevel[levels.indices[i]];
      // Counting full-ink pixels shows that the comparison covers ink and not just paper and
      // edges.
      full += levels.indices[i] == (1 << c.bits) - 1;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(full, 50);
    // The map and its cut: the same grid, the same advances.
    EXPECT_EQ(ReadText(sample / "g.txt").substr(0, 40), ReadText(greys / "g.txt").substr(0, 40));
  }
}

// The pixels of the styled sheet that the grey sheet's ink would take grown by
// grow in all eight directions, and shifted by (dx, dy), within each cell; the
// styled cells are margin pixels larger on every side than the grey ones.
std::vector<bool> Reach(const SheetPicture& grey, int greyCell, int styledCell, int styledHeight, int grow,
                        int dx, int dy, int marginLeft, int marginTop) {
  // The styled sheet in row-major order: kGlyphs cells of styledCell columns side by side in a
  // single row, so y needs no cell arithmetic.
  std::vector<bool> reached(static_cast<size_t>(styledCell) * kGlyphs * styledHeight, false);
  for (int y = 0; y < grey.height; ++y) {
    for (int x = 0; x < grey.width; ++x) {
      // Level 0 is paper; any other level counts as ink.
      if (grey.At(x, y) == 0) continue;
      // The pixel's cell; within the cell it sits at x % greyCell, so a moved pixel stays in its
      // own cell.
      const int cell = x / greyCell;
      for (int gy = -grow; gy <= grow; ++gy) {
        for (int gx = -grow; gx <= grow; ++gx) {
          const int sx = x % greyCell + marginLeft + dx + gx;
          const int sy = y + marginTop + dy + gy;
          // Pixels pushed past the cell's edge are dropped rather than marked in the neighbouring
          // cell. With grow 1 and marginLeft 0, ink at a cell's column 0 would reach sx = -1,
          // which is skipped.
          if (sx < 0 || sx >= styledCell || sy < 0 || sy >= styledHeight) continue;
          reached[static_cast<size_t>(sy) * styledCell * kGlyphs + cell * styledCell + sx] = true;
        }
      }
    }
  }
  return reached;
}

TEST(SheetStyle, AnOutlineSurroundsEveryInkPixelAndIsExactlyItsWidthWide) {
  for (int width : {1, 2}) {
    SCOPED_TRACE(width);
    TempDir dir;
    ASSERT_EQ(MakeSheet(dir, "plain", 2, {}).exitCode, 0);
    const testing::ProcessResult result = MakeSheet(dir, "outlined", 2, {"--outline", "1", "--outline-width",
                                                                         std::to_string(width)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\nDrawn in ink 3, edges 1 2; outline 1 (" + std::to_string(width) +
                              (width == 1 ? " pixel" : " pixels") + "; edges 2)\n"),
              std::string::npos)
        << result.out;
    const SheetPicture plain = ReadSheet(dir / "plain.bmp");
    const SheetPicture outlined = ReadSheet(dir / "outlined.bmp");
    const int plainCell = plain.width / kGlyphs;
    const int cell = outlined.width / kGlyphs;
    // The cell grows by the width on each side: at width 2, a plain cell of w columns becomes w +
    // 4.
    EXPECT_EQ(cell, plainCell + 2 * width);
    EXPECT_EQ(outlined.height, plain.height + 2 * width);

    // Grow and margins both equal the width, so the ink moves in by the width and is dilated by a
    // square of 2 * width + 1 pixels a side: exactly where the outline and ink may lie.
    const std::vector<bool> reached = Reach(plain, plainCell, cell, outlined.height, width, 0, 0, width, width);
    int outside = 0, missed = 0, inkOnPaper = 0;
    for (int y = 0; y < outlined.height; ++y) {
      for (int x = 0; x < outlined.width; ++x) {
        const bool drawn = outlined.At(x, y) != 0;
        const bool reach = reached[static_cast<size_t>(y) * outlined.width + x];
        outside += drawn && !reach;
        missed += reach && !drawn;
        // Only entry 3, the full ink of this 2-bit sheet without a palette, has its eight
        // neighbours checked.
        if (outlined.At(x, y) != 3) continue;
        for (int ny = y - 1; ny <= y + 1; ++ny) {
          for (int nx = x - 1; nx <= x + 1; ++nx) {
            const bool inSheet = nx >= 0 && nx < outlined.width && ny >= 0 && ny < outlined.height;
            // A neighbour off the sheet counts as paper too, so full ink must be enclosed on every
            // side by outline or other ink.
            inkOnPaper += !inSheet || outlined.At(nx, ny) == 0;
          }
        }
      }
    }
    EXPECT_EQ(outside, 0) << "pixels beyond the outline's width";
    EXPECT_EQ(missed, 0) << "pixels within the width left paper";
    EXPECT_EQ(inkOnPaper, 0) << "ink touching the background";

    const std::vector<MapLine> plainMap = ReadMapText(dir / "plain.txt");
    const std::vector<MapLine> outlinedMap = ReadMapText(dir / "outlined.txt");
    ASSERT_EQ(outlinedMap.size(), plainMap.size());
    for (size_t i = 0; i < plainMap.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(outlinedMap[i].advance, plainMap[i].advance + 2 * width);
      EXPECT_EQ(outlinedMap[i].x, plainMap[i].x);  // the outline starts where the ink did, the ink moved in
      EXPECT_EQ(outlinedMap[i].y, plainMap[i].y);
      EXPECT_EQ(outlinedMap[i].width, plainMap[i].width + 2 * width);
      EXPECT_EQ(outlinedMap[i].height, plainMap[i].height + 2 * width);
    }
  }
}

TEST(SheetStyle, AShadowSitsAtItsOffsetUnderTheInk) {
  struct Case {
    int dx, dy;
  };
  // The offsets cover each sign of dx and of dy, so the margin goes on each side in turn.
  for (const Case& c : {Case{2, 1}, Case{-1, 2}, Case{1, -3}}) {
    const std::string offset = std::to_string(c.dx) + "," + std::to_string(c.dy);
    SCOPED_TRACE(offset);
    TempDir dir;
    ASSERT_EQ(MakeSheet(dir, "plain", 2, {}).exitCode, 0);
    const testing::ProcessResult result =
        MakeSheet(dir, "shadowed", 2, {"--shadow", "1", "--shadow-offset", offset});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("; shadow 1 at " + offset + "\n"), std::string::npos) << result.out;
    const SheetPicture plain = ReadSheet(dir / "plain.bmp");
    const SheetPicture shadowed = ReadSheet(dir / "shadowed.bmp");
    const int plainCell = plain.width / kGlyphs;
    const int cell = shadowed.width / kGlyphs;
    // The cell widens by |dx| and the sheet grows by |dy|: at 2,1 each cell gains 2 columns and
    // the sheet 1 row.
    EXPECT_EQ(cell, plainCell + std::abs(c.dx));
    EXPECT_EQ(shadowed.height, plain.height + std::abs(c.dy));
    // A negative offset moves the ink right or down to leave room for the shadow on the left or
    // top: at -1,2 left is 1 and top is 0.
    const int left = std::max(0, -c.dx), top = std::max(0, -c.dy);
    const std::vector<bool> ink = Reach(plain, plainCell, cell, shadowed.height, 0, 0, 0, left, top);
    // The same ink moved by the offset, with grow 0: where the shadow alone would lie.
    const std::vector<bool> shadow = Reach(plain, plainCell, cell, shadowed.height, 0, c.dx, c.dy, left, top);
    int wrong = 0;
    for (int y = 0; y < shadowed.height; ++y) {
      for (int x = 0; x < shadowed.width; ++x) {
        const size_t i = static_cast<size_t>(y) * shadowed.width + x;
        // Maps a styled pixel back into the plain sheet: the same cell, minus the margin. It is
        // only evaluated where ink reaches, so the coordinates stay inside.
        const int plainLevel = ink[i] ? plain.At(x / cell * plainCell + x % cell - left, y - top) : 0;
        // The ink over paper keeps its level; the shadow's entry where only the shadow reaches.
        const int expected = ink[i] && !shadow[i] ? plainLevel : shadow[i] && !ink[i] ? 1 : -1;
        if (expected >= 0) wrong += shadowed.At(x, y) != expected;
        if (expected < 0 && ink[i]) wrong += shadowed.At(x, y) == 0;  // ink over the shadow
      }
    }
    EXPECT_EQ(wrong, 0);
    const std::vector<MapLine> plainMap = ReadMapText(dir / "plain.txt");
    const std::vector<MapLine> shadowedMap = ReadMapText(dir / "shadowed.txt");
    ASSERT_EQ(shadowedMap.size(), plainMap.size());
    for (size_t i = 0; i < plainMap.size(); ++i) {
      // The advance grows by |dx| alone, the cell's extra width.
      EXPECT_EQ(shadowedMap[i].advance, plainMap[i].advance + std::abs(c.dx)) << i;
    }
  }
}

TEST(SheetStyle, AnInkOutlineOrShadowThatCouldNotShowIsRefusedAndNothingIsWritten) {
  TempDir dir;
  // Entries 2 and 3 share a grey.
  WriteText(dir / "CutImage.ini", "[PALETTE]\nCOLOR00=0\nCOLOR01=16777215\nCOLOR02=8421504\nCOLOR03=8421504\n");
  struct Case {
    int bits;
    std::vector<std::string> options;
    std::string error;
  } cases[] = {
      {1, {"--outline", "1"}, "--outline: at 1 bit there is only the ink: an outline needs 2 or 4 bits"},
      {1, {"--shadow", "1"}, "--shadow: at 1 bit there is only the ink: a shadow needs 2 or 4 bits"},
      {2, {"--outline", "0"},
       "--outline: the outline (entry 0) would not show on the background, entry 0: choose an entry of another colour"},
      {2, {"--outline", "1"},
       "--outline: the outline (entry 1) would not show against the ink, entry 1: choose an entry of another colour"},
      {2, {"--ink", "3", "--shadow", "2"},
       "--shadow: the shadow (entry 2) would not show against the ink, entry 3: choose an entry of another colour"},
      {2, {"--outline", "4"},
       "--outline: the outline must be an entry the sheet's pixels reach (at 2 bits the entries are 1 to 3), not 4"},
      {1, {"--ink", "2"}, "--ink: the ink must be an entry the sheet's pixels reach (at 1 bit the only one is 1), not 2"},
      {2, {"--ink", "0"},
       "--ink: the ink (entry 0) would not show on the background, entry 0: choose an entry of another colour"},
      {2, {"--shadow", "2", "--shadow-offset", "0,0"},
       "--shadow-offset: the shadow's offset must be DX,DY, each -16 to 16 pixels and not both 0 (1,1: right and "
       "down), not \"0,0\""},
      {2, {"--shadow", "2", "--shadow-offset", "17,1"},
       "--shadow-offset: the shadow's offset must be DX,DY, each -16 to 16 pixels and not both 0 (1,1: right and "
       "down), not \"17,1\""},
      {2, {"--shadow", "2", "--shadow-offset", "1"},
       "--shadow-offset: the shadow's offset must be DX,DY, each -16 to 16 pixels and not both 0 (1,1: right and "
       "down), not \"1\""},
  };
  // The names are taken before any case, so each refusal can be shown to leave dir as it was,
  // without even a partial out.bmp.
  const std::vector<std::string> before = dir.FileNames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> options = c.options;
    // "." is dir, where the test's CutImage.ini lies, since RunCli runs there.
    options.insert(options.end(), {"--config-dir", "."});
    const testing::ProcessResult result = MakeSheet(dir, "out", c.bits, options);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, c.error + "\n");
    EXPECT_EQ(dir.FileNames(), before);
  }
  EXPECT_EQ(MakeSheet(dir, "out", 2, {"--outline", "2", "--outline-width", "3"}).exitCode, 2);
}

}  // namespace
}  // namespace cutimage
