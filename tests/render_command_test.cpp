// The render command's outcome as values: its notes in the order they arose, also
// beside a problem, the figures of the picture, and the refusals of numbers that
// only a caller other than the command line's parser can give.
#include "pipeline/render_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/font_bytes.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::TempDir;

// Two glyphs of 2 x 1 pixels at 4 bits, A and '?', in a map without advances.
class RenderCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteBytes(dir / "font000.bin", testing::FontFileBytes(2, 2, 1, 4, false, {0x12, 0x30}));
    testing::WriteText(dir / "font.txt", "0 U+0041\n1 U+003F\n");
    options.map = dir / "font.txt";
    options.text = "Az\xFF" "A";  // z is not in the map; 0xFF is no UTF-8
    options.configDir = dir.path();  // without a palette
    options.image = dir / "out.png";
  }

  std::vector<std::string> Notes() const {
    return {"1 character of the text is not in " + options.map + " (U+007A): drawn as '?'",
            "the text holds 1 byte sequence that is not UTF-8: drawn as '?'",
            "no palette in " + (dir / "CutImage.ini") + ": codes are drawn as greys from black (0) to white (15)"};
  }

  TempDir dir;
  RenderOptions options;
};

TEST_F(RenderCommand, NotesInTheirOrderAndTheFiguresOfThePicture) {
  options.scale = 3;
  const RenderOutcome outcome = RenderText(options);
#ifndef CUTIMAGE_WITH_PNG
  // A build without libpng refuses the picture, and says so after the same notes.
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(*outcome.problem, options.image + ": this build of cutimage-cli writes no PNG files (it was built without libpng)");
  EXPECT_EQ(outcome.notes, Notes());
  return;
#endif
  ASSERT_TRUE(outcome.ok()) << *outcome.problem;
  EXPECT_EQ(outcome.notes, Notes());
  EXPECT_EQ(outcome.lines, 1u);
  EXPECT_EQ(outcome.characters, 4u);  // A ? ? A
  EXPECT_EQ(outcome.width, 4u * 2 * 3);
  EXPECT_EQ(outcome.height, 1u * 3);
  EXPECT_FALSE(outcome.proportional);  // the map has no advances
  EXPECT_EQ(outcome.cellWidth, 2u);
  EXPECT_EQ(outcome.cellHeight, 1u);
  EXPECT_TRUE(std::filesystem::exists(options.image));
}

TEST_F(RenderCommand, AProblemAfterTheDrawingKeepsItsNotes) {
  options.image = dir / "no-such-folder/out.png";
  const RenderOutcome outcome = RenderText(options);
  ASSERT_FALSE(outcome.ok());
#ifdef CUTIMAGE_WITH_PNG
  EXPECT_EQ(*outcome.problem, "Can not write file " + options.image + ": No such file or directory");
#else
  EXPECT_EQ(*outcome.problem, options.image + ": this build of cutimage-cli writes no PNG files (it was built without libpng)");
#endif
  EXPECT_EQ(outcome.notes, Notes());
}

TEST_F(RenderCommand, RefusalsBeforeTheDrawingHaveNoNotes) {
  const std::string font = dir / "font000.bin";
  struct Case {
    int scale;
    std::string image;
    std::string problem;
  } cases[] = {
      {0, options.image, "The scale must be 1 to 64, not 0"},
      {65, options.image, "The scale must be 1 to 64, not 65"},
      {1, font, font + ": not written: it would replace an input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    options.scale = c.scale;
    options.image = c.image;
    const RenderOutcome outcome = RenderText(options);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.problem, c.problem);
    EXPECT_TRUE(outcome.notes.empty());
  }
  EXPECT_EQ(testing::SortedFileNames(dir.path()), (std::vector<std::string>{"font.txt", "font000.bin"}));
}

}  // namespace
}  // namespace cutimage
