// From a font to font data files: GNU Unifont rendered at 16 px by cutimage-cli
// sheet, cut by the command line sheet prints, comes out as Unifont's own bitmaps,
// and the character map gives their widths and ink boxes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "fontsheet/char_spec.h"
#include "tests/support/process.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"
#include "tests/support/unifont_hex.h"

namespace cutimage {
namespace {

using testing::kUnifont;
using testing::ReadBytes;
using testing::ReadText;
using testing::RunCli;
using testing::TempDir;

using testing::HexGlyph;
using testing::kUnifontHeight;
constexpr int kCell = 16;  // the widest advance among the chosen glyphs: a full-width one

// The pixel of glyph slot at column x, line y of a plain 1-bit font data file.
int BinPixel(const std::vector<uint8_t>& file, int slot, int x, int y) {
  const int width = file[2];
  const int height = file[3];
  const int lineBytes = (width + 7) / 8;
  const uint8_t byte = file[16 + (static_cast<size_t>(slot) * height + y) * lineBytes + x / 8];
  return byte >> (7 - x % 8) & 1;
}

TEST(SheetUnifont, SheetThenThePrintedCutGivesUnifontsOwnBitmaps) {
  TempDir dir;
  // ASCII, CJK ideographs, hiragana, the ideographic space and full-width forms:
  // 365 glyphs, so that the cut writes a series of two files.
  const std::string spec = "0x21-0x7E,0x4E00-0x4E7F,U+9F98,0x3041-0x3096,U+3000,0xFF01-0xFF5E";
  const std::vector<char32_t> chars = *ParseCharSpec(spec);
  ASSERT_GT(chars.size(), 256u);
  const std::map<char32_t, HexGlyph> hex = testing::ReadUnifontHex(chars);
  ASSERT_EQ(hex.size(), chars.size()) << "unifont.hex lacks some of the characters";

  testing::ProcessResult sheet = RunCli({"sheet", "--font", kUnifont, "--size", "16", "--chars", spec, "u.bmp"},
                                        dir.path());
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
  EXPECT_EQ(sheet.err, "");

  // The last line is the cut that reads this sheet; run as it stands.
  std::string out = sheet.out;
  ASSERT_TRUE(out.ends_with("\n"));
  out.pop_back();
  const std::string cutLine = out.substr(out.rfind('\n') + 1);
  const int rows = static_cast<int>((chars.size() + 15) / 16);
  EXPECT_EQ(cutLine, std::string(CUTIMAGE_CLI_PATH) + " cut u.bmp --width 16 --height 16 --cols 16 --rows " +
                         std::to_string(rows) + " --offset-x 0 --offset-y 0 --bits 1 --split");
  testing::ProcessResult cut = testing::RunShellCommand(cutLine, dir.path());
  ASSERT_EQ(cut.exitCode, 0) << cut.err;
  EXPECT_TRUE(cut.out.ends_with("Cut ok\n")) << cut.out;

  const std::vector<uint8_t> files[] = {ReadBytes(dir / "u000.bin"), ReadBytes(dir / "u001.bin")};
  ASSERT_EQ(files[0][0] | files[0][1] << 8, 256);
  ASSERT_EQ(files[1][0] | files[1][1] << 8, rows * 16 - 256);
  std::istringstream map(ReadText(dir / "u.txt"));
  std::string note;
  std::getline(map, note);
  EXPECT_EQ(note, "# cutimage sheet: cell 16x16, 16 a row, 1 bit");
  for (size_t glyph = 0; glyph < chars.size(); ++glyph) {
    const char32_t codePoint = chars[glyph];
    SCOPED_TRACE(CodePointName(codePoint));
    std::string line;
    std::getline(map, line);
    const HexGlyph& expected = hex.at(codePoint);
    // The advance is the bitmap's width; the ink box, that of its pixels.
    EXPECT_EQ(line, std::to_string(glyph) + " " + CodePointName(codePoint) + " " + std::to_string(expected.width) +
                        " " + expected.InkBox());

    const std::vector<uint8_t>& file = files[glyph / 256];
    std::string got, want;  // the glyph drawn in # and ., a line a row
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        got += BinPixel(file, static_cast<int>(glyph % 256), x, y) ? '#' : '.';
        want += expected.Ink(x, y) ? '#' : '.';
      }
      got += '\n';
      want += '\n';
    }
    EXPECT_EQ(got, want);
  }
  // The cells after the last glyph stay paper.
  for (int slot = static_cast<int>(chars.size()) - 256; slot < rows * 16 - 256; ++slot) {
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) ASSERT_EQ(BinPixel(files[1], slot, x, y), 0);
    }
  }
}

}  // namespace
}  // namespace cutimage
