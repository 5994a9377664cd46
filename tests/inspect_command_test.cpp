// The inspect command's outcome as values: the picture's note and its problem
// apart, the picture numbers only a caller other than the command line's parser
// can give, and a glyph asked for past the files.
#include "pipeline/inspect_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/font_bytes.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::TempDir;

TEST(InspectCommand, ThePictureAndTheGlyphAskedForAsValues) {
  TempDir dir;
  // A two-glyph 4-bit font file that decodes cleanly.
  const std::vector<uint8_t> font = testing::FontFileBytes(2, 2, 1, 4, false, {0x12, 0x30});
  testing::WriteBytes(dir / "font.bin", font);
  // Five bytes fall short of the 16-byte font header, so no glyph of this file can be decoded.
  testing::WriteBytes(dir / "short.bin", std::vector<uint8_t>(font.begin(), font.begin() + 5));
  const std::string picture = dir / "out.png";
  // The note a picture carries when CutImage.ini in the config directory gives no palette.
  const std::string greys =
      "no palette in " + (dir / "CutImage.ini") + ": codes are drawn as greys from black (0) to white (15)";
  struct Case {
    const char* name;
    std::string file;
    int columns, scale;
    std::optional<uint64_t> glyph;
    bool drawn;  // a picture asked for
    std::string note, pictureProblem, glyphProblem;
  } cases[] = {
      {"no columns", "font.bin", 0, 4, std::nullopt, true, "",
       picture + ": not written: the glyphs a row must be at least 1, not 0", ""},
      {"scale too large", "font.bin", 16, 65, std::nullopt, true, "",
       picture + ": not written: the scale must be 1 to 64, not 65", ""},
      {"no glyph decoded", "short.bin", 16, 4, std::nullopt, true, greys, picture + ": not written: no glyph to draw",
       ""},
      {"a glyph past the files", "font.bin", 16, 4, 2, false, "", "", "there is no glyph 2: the files hold 2 glyphs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InspectOptions options;
    options.files = {dir / c.file};
    options.decodeGlyphs = true;
    options.glyph = c.glyph;
    // A picture path is set only for the cases that ask for a picture, so only those must return a
    // picture outcome.
    if (c.drawn) options.picture = picture;
    options.columns = c.columns;
    options.scale = c.scale;
    options.configDir = dir.path();
    const InspectOutcome outcome = InspectFontFiles(options);
    // Every case fails, each for its own reason: a picture setting out of range, nothing to draw,
    // or a glyph number past the end.
    EXPECT_FALSE(outcome.ok());
    ASSERT_EQ(outcome.picture.has_value(), c.drawn);
    if (c.drawn) {
      // The greys note stays apart from the problem, so a picture that could not be written still
      // says how it would have been coloured.
      EXPECT_EQ(outcome.picture->note, c.note);
      EXPECT_EQ(outcome.picture->problem.value_or(""), c.pictureProblem);
    }
    EXPECT_EQ(outcome.glyphProblem.value_or(""), c.glyphProblem);
    // No case may leave a picture file behind.
    EXPECT_FALSE(std::filesystem::exists(picture));
  }
}

}  // namespace
}  // namespace cutimage
