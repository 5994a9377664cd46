// Kerning in sheets: the pairs DejaVu Sans and DejaVu Serif kern at 20 pixels
// against HarfBuzz's own shaping of the two characters (hb-shape), the text the
// device draws narrower by exactly its pairs, --kern-min and --no-kerning, and a
// pair of characters from two fonts never kerned.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <sstream>

#include "tests/support/process.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::kDejaVuSans;
using testing::ReadText;
using testing::RunCli;
using testing::RunProcess;
using testing::TempDir;
using testing::WriteText;

// A second font checked beside DejaVu Sans, read from a fixed system path that the tests expect to
// exist.
constexpr const char* kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
// One pixel size for every sheet here and for scaling the shaper's font units, so both sides
// compare kerning at the same size.
constexpr int kSize = 20;

using Pairs = std::map<std::pair<char32_t, char32_t>, int>;

// The K lines of a map text.
Pairs KernLines(const std::string& mapText) {
  // Pairs are keyed by left then right code point; if the map text held two K lines for one pair,
  // the later one would win.
  Pairs pairs;
  std::istringstream lines(mapText);
  for (std::string line; std::getline(lines, line);) {
    // rfind at position 0 tests only the prefix, so only lines that begin with "K " are parsed and
    // every other line of the map is skipped.
    if (line.rfind("K ", 0) != 0) continue;
    unsigned left = 0, right = 0;
    int pixels = 0;
    // A K line must give two hex code points and a signed pixel count; a line that parses short
    // fails the test but is still stored with the zeros it started from.
    EXPECT_EQ(std::sscanf(line.c_str(), "K U+%X U+%X %d", &left, &right, &pixels), 3) << line;
    pairs[{char32_t(left), char32_t(right)}] = pixels;
  }
  return pairs;
}

// Returns 0 when FreeType cannot start or open the font, so a missing font shows up as a bad
// division in ShaperKerning rather than as a crash here.
int UnitsPerEm(const char* font) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, font, 0, &face) != 0) return 0;
  const int units = face->units_per_EM;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return units;
}

// The first glyph's advance in font units as hb-shape places the two characters.
int FirstAdvance(const char* font, const std::string& pair, bool kerning) {
  // --no-glyph-names makes hb-shape print glyph numbers, and putting --features=-kern first turns
  // the kern feature off for the unkerned run.
  std::vector<std::string> args = {"--no-glyph-names", font, pair};
  if (!kerning) args.insert(args.begin(), "--features=-kern");
  const testing::ProcessResult shaped = RunProcess("/usr/bin/hb-shape", args);
  EXPECT_EQ(shaped.exitCode, 0) << "hb-shape (Debian's libharfbuzz-bin, scripts/setup tests) failed: " << shaped.err;
  // In hb-shape's output the first '+' comes before the first glyph's advance, so atoi reads that
  // advance; output without a '+' counts as 0.
  const size_t plus = shaped.out.find('+');
  return plus == std::string::npos ? 0 : std::atoi(shaped.out.c_str() + plus + 1);
}

// The pixels HarfBuzz's shaping kerns a pair by at kSize, rounded as the sheet rounds.
int ShaperKerning(const char* font, const std::string& pair) {
  // Kerning is taken as the kerned advance minus the unkerned one; for example, -152 units at 20
  // pixels in a 2048-unit em gives -1.48, and lround makes that -1.
  const int units = FirstAdvance(font, pair, true) - FirstAdvance(font, pair, false);
  return int(std::lround(double(units) * kSize / UnitsPerEm(font)));
}

// Builds a sheet of printable ASCII (0x20 to 0x7E) into dir and returns the map text written
// beside the bitmap; extra options go after the output path, and each call overwrites the same
// files.
std::string MakeSheet(const TempDir& dir, const char* font, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> args = {"sheet", "--font", font, "--size", std::to_string(kSize), "--chars",
                                   "0x20-0x7E", dir / "ascii.bmp"};
  args.insert(args.end(), extra.begin(), extra.end());
  const testing::ProcessResult made = RunCli(args);
  EXPECT_EQ(made.exitCode, 0) << made.err;
  return ReadText(dir / "ascii.txt");
}

TEST(SheetKerning, PairsAreThoseOfTheFontsShaper) {
  // Pairs that kern in these fonts and pairs that do not.
  const char* const pairs[] = {"AV", "VA", "To", "Ty", "r.", "LT", "Yo", "W.", "AT", "Fa", "P,",
                               "AB", "oo", "HH", "xy", "12", "a!"};
  // Both fonts run through the same pairs, each in a fresh directory, so one font's files never
  // mix with the other's.
  for (const char* font : {kDejaVuSans, kDejaVuSerif}) {
    SCOPED_TRACE(font);
    TempDir dir;
    const Pairs kerned = KernLines(MakeSheet(dir, font));
    int kernedByShaper = 0;
    for (const std::string pair : pairs) {
      const int expected = ShaperKerning(font, pair);
      // Counts the pairs the shaper kerns at all, for the check after the loop.
      kernedByShaper += expected != 0;
      const auto found = kerned.find({char32_t(pair[0]), char32_t(pair[1])});
      // A pair missing from the sheet's map counts as 0, so a pair the shaper does not kern passes
      // only if the sheet leaves it out or gives it 0.
      EXPECT_EQ(found == kerned.end() ? 0 : found->second, expected) << pair;
    }
    EXPECT_GE(kernedByShaper, 6);  // the shaper's answers are no zeros for want of hb-shape
  }
}

// The width render reports: "OUT.png: 1 line, 15 characters, 155 x 24 pixels (...)".
int RenderedWidth(const TempDir& dir, const std::string& text, bool kerning) {
  // Renders from the sheet's map ascii.txt, run inside dir; --no-kerning gives the baseline width
  // to compare against.
  std::vector<std::string> args = {"render", dir / "ascii.txt", "--text", text, dir / "line.png"};
  if (!kerning) args.push_back("--no-kerning");
  const testing::ProcessResult rendered = RunCli(args, dir.path());
  EXPECT_EQ(rendered.exitCode, 0) << rendered.err;
  const size_t comma = rendered.out.find("characters, ");
  // 12 is the length of "characters, ", so atoi reads the width that follows it; -1 marks a report
  // without that phrase.
  return comma == std::string::npos ? -1 : std::atoi(rendered.out.c_str() + comma + 12);
}

TEST(SheetKerning, RenderedTextIsNarrowerByItsPairs) {
  TempDir dir;
  const Pairs kerned = KernLines(MakeSheet(dir, kDejaVuSans));
  // 16 columns by 6 rows give 96 cells, enough for the 95 characters from 0x20 to 0x7E; the cut
  // has to succeed before render can use the sheet.
  const testing::ProcessResult cut = RunCli({"cut", dir / "ascii.bmp", "--width", "20", "--height", "24", "--cols",
                                             "16", "--rows", "6", "--offset-x", "0", "--offset-y", "0", "--bits", "1"},
                                            dir.path());
  ASSERT_EQ(cut.exitCode, 0) << cut.err;
  const std::string text = "AVATAR To Tyre.";
  int pairsSum = 0;
  // Sums every adjacent pair; for "AVATAR" these are AV, VA, AT, TA and AR, and pairs with no K
  // line add nothing.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const auto found = kerned.find({char32_t(text[i]), char32_t(text[i + 1])});
    if (found != kerned.end()) pairsSum += found->second;
  }
  // Makes sure the text really kerns, so the width check below cannot pass just because both
  // widths are the same.
  EXPECT_LT(pairsSum, -5);
  // Kerning values are negative here, so the kerned width is the plain width plus the (negative)
  // sum.
  EXPECT_EQ(RenderedWidth(dir, text, true), RenderedWidth(dir, text, false) + pairsSum);
}

TEST(SheetKerning, SmallestKeptAndNone) {
  TempDir dir;
  const Pairs all = KernLines(MakeSheet(dir, kDejaVuSans));
  // --kern-min 2 should keep exactly the pairs whose absolute value is at least 2, with their
  // values unchanged.
  const Pairs large = KernLines(MakeSheet(dir, kDejaVuSans, {"--kern-min", "2"}));
  Pairs expected;
  for (const auto& [pair, pixels] : all) {
    if (std::abs(pixels) >= 2) expected[pair] = pixels;
  }
  // At least one pair must be dropped and one kept, so the filter is really exercised in both
  // directions.
  EXPECT_LT(expected.size(), all.size());
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(large, expected);
  EXPECT_TRUE(KernLines(MakeSheet(dir, kDejaVuSans, {"--no-kerning"})).empty());
  // The --no-kerning run was the last to write ascii_map.c, so the pairs array must be missing
  // from the C source too, not just from the map text.
  EXPECT_EQ(ReadText(dir / "ascii_map.c").find("_kern_pairs"), std::string::npos);
}

TEST(SheetKerning, RefusesSmallestOutsideItsRange) {
  TempDir dir;
  const struct {
    const char* value;
    const char* error;
  } cases[] = {
      {"0", "--kern-min: the smallest kerning kept must be 1 to 255 pixels, not 0\n"},
      {"-3", "--kern-min: the smallest kerning kept must be 1 to 255 pixels, not -3\n"},
      {"256", "--kern-min: the smallest kerning kept must be 1 to 255 pixels, not 256\n"},
      {"two", "Could not convert: --kern-min = two"},
  };
  // Every case uses the same directory, so an empty directory after each refusal shows that no
  // value wrote any file.
  for (const auto& c : cases) {
    const testing::ProcessResult refused = RunCli({"sheet", "--font", kDejaVuSans, "--size", "20", "--chars", "0x41,0x56",
                                                   "--kern-min", c.value, dir / "out.bmp"});
    EXPECT_NE(refused.exitCode, 0) << c.value;
    EXPECT_NE(refused.err.find(c.error), std::string::npos) << refused.err;
    EXPECT_TRUE(dir.FileNames().empty());
  }
}

// "A" in a bitmap font, the rest in DejaVu Sans: "AV" comes from two fonts.
constexpr const char* kOnlyA = R"(STARTFONT 2.1
FONT -test-a-medium-r-normal--20-200-75-75-c-100-iso10646-1
SIZE 20 75 75
FONTBOUNDINGBOX 10 20 0 -4
STARTPROPERTIES 4
FONT_ASCENT 16
FONT_DESCENT 4
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 1
STARTCHAR A
ENCODING 65
SWIDTH 500 0
DWIDTH 10 0
BBX 2 2 0 0
BITMAP
C0
C0
ENDCHAR
ENDFONT
)";

// The bitmap font comes first and has only A, so A comes from it while V, T and o come from DejaVu
// Sans; T and o share a font and keep their pair.
TEST(SheetKerning, PairsOfTwoFontsAreNotKerned) {
  TempDir dir;
  WriteText(dir / "a.bdf", kOnlyA);
  const testing::ProcessResult made = RunCli({"sheet", "--font", dir / "a.bdf", "--font", kDejaVuSans, "--size",
                                              "20", "--chars", "0x41,0x56,0x54,0x6F", dir / "out.bmp"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const Pairs kerned = KernLines(ReadText(dir / "out.txt"));
  EXPECT_EQ(kerned.count({U'A', U'V'}), 0u);
  EXPECT_EQ(kerned.count({U'V', U'A'}), 0u);
  EXPECT_EQ(kerned.count({U'T', U'o'}), 1u);
}

// The font's bytes with its GPOS table's lookup list pointed past the table's end.
std::vector<uint8_t> WithDamagedGpos(std::vector<uint8_t> font) {
  // Big-endian readers over the font bytes; u32 joins two 16-bit halves.
  const auto u16 = [&](size_t at) { return size_t(font[at]) << 8 | font[at + 1]; };
  const auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
  // The count of tables sits at byte 4 of the font header; table records start at byte 12 and each
  // is 16 bytes long: tag, checksum, offset, length.
  for (size_t table = 0; table < u16(4); ++table) {
    const size_t record = 12 + table * 16;
    if (std::string(font.begin() + long(record), font.begin() + long(record) + 4) != "GPOS") continue;
    // The offset field is 8 bytes into a record, and in GPOS the lookup list's offset follows the
    // 4-byte version and two 2-byte offsets.
    const size_t lookupList = u32(record + 8) + 8;  // the table's offset, then its lookup list's field
    // 0xFFFF points to byte 65535, far past the table, and that is the byte the warning is
    // expected to name.
    font[lookupList] = 0xFF;
    font[lookupList + 1] = 0xFF;
  }
  return font;
}

TEST(SheetKerning, DamagedKerningStillMakesTheSheetWithAWarning) {
  TempDir dir;
  const std::vector<uint8_t> damaged = WithDamagedGpos(testing::ReadBytes(kDejaVuSans));
  // If no GPOS record were found the bytes would be unchanged, and the test would prove nothing.
  ASSERT_NE(damaged, testing::ReadBytes(kDejaVuSans));
  testing::WriteBytes(dir / "damaged.ttf", damaged);
  const testing::ProcessResult made =
      RunCli({"sheet", "--font", dir / "damaged.ttf", "--size", "20", "--chars", "0x41,0x56", dir / "out.bmp"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_NE(made.err.find(dir / "damaged.ttf" + ": the GPOS table is damaged: it ends at byte "), std::string::npos)
      << made.err;
  EXPECT_NE(made.err.find(", before the record at byte 65535; the sheet has no kerning from it\n"), std::string::npos)
      << made.err;
  EXPECT_TRUE(KernLines(ReadText(dir / "out.txt")).empty());
  // The exact file list shows that the damaged kerning adds no extra output and removes none of
  // the usual outputs.
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"damaged.ttf", "out.bmp", "out.txt", "out_map.c", "out_map.h"}));
}

}  // namespace
}  // namespace cutimage
