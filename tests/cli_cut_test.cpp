// The whole pipeline through cutimage-cli, run as a process on real files.
#include <gtest/gtest.h>

#include <random>

#include "cutimage_version.h"
#include "platform/file_io.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::ReadBytes;
using testing::RunCli;
using testing::TempDir;
using testing::WriteBytes;

// At 5 pixels a line, a glyph takes 3 bytes a line at 4 bits (two pixels a byte, the last byte
// half used) and 2 bytes a line at 2 bits (four pixels a byte); the size checks below rely on
// these counts.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 5;
constexpr int kCols = 20;
constexpr int kRows = 30;  // 600 glyphs: files of 256, 256 and 88

// A sheet of random pixel indices, 2 columns of margin on the left and 3 rows on top.
struct Sheet {
  // The sheet is 102 x 153 pixels: the 100 x 150 grid plus the margins that Cut's --offset-x 2 and
  // --offset-y 3 skip.
  int width = kGlyphWidth * kCols + 2;
  int height = kGlyphHeight * kRows + 3;
  std::vector<uint8_t> pixels;  // top-down, one index a byte
  Sheet() {
    // A fixed seed makes the sheet, and so every expected byte, the same on each run; % 16 keeps
    // each index within the 16 entries a 4-bit pixel can name.
    std::mt19937 random(7);
    pixels.resize(static_cast<size_t>(width) * height);
    for (uint8_t& pixel : pixels) pixel = static_cast<uint8_t>(random() % 16);
  }
  // The lookup is row-major with the top row first and has no bounds check, so the caller must
  // keep x below width and y below height.
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  std::vector<uint8_t> Bmp() const {
    // The BMP is drawn from the same At lookup that the expected payloads are built from, so both
    // sides see identical indices.
    return testing::MakeBmp16(width, height, [this](int x, int y) { return At(x, y); });
  }
};

// The run bytes of a compressed payload back to plain bytes (count in the high nibble).
std::vector<uint8_t> DecodeRuns(const std::vector<uint8_t>& file) {
  std::vector<uint8_t> nibbles;
  // Every byte after the 16-byte header adds as many copies of its low nibble as its high nibble
  // counts: 0x35 adds 5 5 5, and a count of 0 adds nothing.
  for (size_t i = 16; i < file.size(); ++i) nibbles.insert(nibbles.end(), file[i] >> 4, file[i] & 0x0F);
  // The header is copied unchanged, so the result lines up offset for offset with a plain file.
  std::vector<uint8_t> plain(file.begin(), file.begin() + 16);
  // Nibbles are paired high first, so 1 then 2 becomes 0x12; an odd nibble left at the end is
  // dropped by the i + 1 bound.
  for (size_t i = 0; i + 1 < nibbles.size(); i += 2) plain.push_back(static_cast<uint8_t>(nibbles[i] << 4 | nibbles[i + 1]));
  return plain;
}

// One 2-bit glyph line: four pixels a byte from the top bits down; index 1 to 3
// keeps its code, every other index is 0; the free slots repeat the last pixel up
// to the middle of the byte, whose low nibble then copies the high one.
std::vector<uint8_t> TwoBitLine(const std::vector<uint8_t>& indices) {
  std::vector<uint8_t> line;
  uint8_t byte = 0;
  int slot = 0;
  // Indices 0 to 3 pass through and 4 to 15 become 0, so at 2 bits only indices 1 to 3 stay
  // distinct from the background.
  auto code = [](uint8_t index) { return index <= 3 ? index : 0; };
  for (uint8_t index : indices) {
    // Slot 0 lands in bits 7 and 6, and slot 3 lands in bits 1 and 0.
    byte |= static_cast<uint8_t>(code(index) << (6 - 2 * slot));
    if (++slot == 4) {
      line.push_back(byte);
      byte = 0;
      slot = 0;
    }
  }
  // Padding is only needed when the width is not a multiple of 4; in that case slot is 1, 2 or 3
  // here.
  if (slot > 0) {
    while (slot < 4) {
      // For width 5 ending in code 2, slot starts at 1 and gets 2, giving 0xA0; at slot 2 the low
      // nibble copies the high one, giving 0xAA. With 3 pixels left over, slot 3 is filled and the
      // loop ends without the copy.
      if (slot == 2) {
        byte = static_cast<uint8_t>((byte & 0xF0) | (byte >> 4));
        break;
      }
      byte |= static_cast<uint8_t>(code(indices.back()) << (6 - 2 * slot));
      ++slot;
    }
    line.push_back(byte);
  }
  return line;
}

// Renders bytes as the body of the C array the .c file should hold: 0xNN entries separated by
// commas, a newline after every 16th entry except the last, and a closing brace, semicolon and CR
// LF after the final entry.
std::string CArrayOf(const std::vector<uint8_t>& file) {
  std::string text;
  // The buffer has room for "0xFF" and its terminator.
  char entry[8];
  for (size_t i = 0; i < file.size(); ++i) {
    std::snprintf(entry, sizeof entry, "0x%02X", file[i]);
    text += entry;
    text += i + 1 < file.size() ? "," : "};\r\n";
    // The comma is appended before the newline, so each full line ends with a comma and the next
    // entry starts a fresh line.
    if (i + 1 < file.size() && (i + 1) % 16 == 0) text += "\n";
  }
  return text;
}

class CliCut : public ::testing::Test {
 protected:
  // Each test starts with font.bmp, drawn from the seeded sheet, in a fresh temporary folder.
  void SetUp() override { WriteBytes(dir / "font.bmp", sheet.Bmp()); }

  // Runs cut on the sheet's grid with the temporary folder as both the configuration folder and
  // the working folder. Extra options go after the defaults; the refused-validation test relies on
  // its repeated --offset-x 3 being the value that is checked.
  testing::ProcessResult Cut(std::vector<std::string> extra) {
    std::vector<std::string> args = {"cut",     dir / "font.bmp", "--width",    std::to_string(kGlyphWidth),
                                     "--height", std::to_string(kGlyphHeight), "--cols", std::to_string(kCols),
                                     "--rows",   std::to_string(kRows),        "--offset-x", "2",
                                     "--offset-y", "3",                        "--config-dir", dir.path()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args, dir.path());
  }

  TempDir dir;
  Sheet sheet;
};

TEST_F(CliCut, SplitTwoBitCompressedSeries) {
  // Leftovers of earlier runs: an old file 005 of this source, and a neighbour's file.
  WriteBytes(dir / "font005.bin", {1, 2, 3});
  WriteBytes(dir / "font005.c", {4, 5});
  WriteBytes(dir / "font2000.bin", {6});

  testing::ProcessResult result = Cut({"--bits", "2", "--compress", "--split"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("Cut ok\n"), std::string::npos);
  // The --split choice is echoed on standard error as the answer "Yes" to the file-length
  // question.
  EXPECT_EQ(result.err, "Is the length of the target bin file limited in 256 ? Yes\n");

  // After the run, font005.bin is gone while font005.c and font2000.bin remain, and Tarfont.bmp
  // appears beside the three numbered .bin and .c pairs.
  EXPECT_EQ(dir.FileNames(),
            (std::vector<std::string>{"Tarfont.bmp", "font.bmp", "font000.bin", "font000.c", "font001.bin",
                                      "font001.c", "font002.bin", "font002.c", "font005.c", "font2000.bin"}));
  // The neighbour's file keeps its content, not just its name.
  EXPECT_EQ(ReadBytes(dir / "font2000.bin"), std::vector<uint8_t>{6});

  const int glyphCounts[] = {256, 256, 88};
  for (int fileNumber = 0; fileNumber < 3; ++fileNumber) {
    SCOPED_TRACE(fileNumber);
    const std::string stem = dir / ("font00" + std::to_string(fileNumber));
    std::vector<uint8_t> file = ReadBytes(stem + ".bin");
    ASSERT_GE(file.size(), 16u);
    // Bytes 0 and 1 hold the glyph count, little-endian.
    EXPECT_EQ(file[0] | file[1] << 8, glyphCounts[fileNumber]);
    EXPECT_EQ(file[2], kGlyphWidth);
    EXPECT_EQ(file[3], kGlyphHeight);
    EXPECT_EQ(file[8], 0x44) << "compressed";
    EXPECT_EQ(file[9], 1) << "2 bits per pixel";
    // Bytes 12 to 15 are a little-endian 32-bit length equal to what follows the header; here that
    // is the run bytes, not the plain size.
    EXPECT_EQ(file[12] | file[13] << 8 | file[14] << 16 | static_cast<uint32_t>(file[15]) << 24, file.size() - 16);

    // Reduced before it was compressed: the decoded payload is the sheet's glyphs at 2 bits.
    std::vector<uint8_t> plain = DecodeRuns(file);
    std::vector<uint8_t> expected;
    // Glyph numbers continue across the series, so file 1 starts at 256. Glyph k sits at column k
    // % 20, row k / 20, so k = 257 reads x = 2 + 85 + i and y = 3 + 60 + j.
    for (int k = 256 * fileNumber; k < 256 * fileNumber + glyphCounts[fileNumber]; ++k) {
      for (int j = 0; j < kGlyphHeight; ++j) {
        std::vector<uint8_t> indices;
        for (int i = 0; i < kGlyphWidth; ++i) indices.push_back(sheet.At(2 + (k % kCols) * kGlyphWidth + i, 3 + (k / kCols) * kGlyphHeight + j));
        std::vector<uint8_t> line = TwoBitLine(indices);
        expected.insert(expected.end(), line.begin(), line.end());
      }
    }
    // The comparison starts past the 16 header bytes; at 2 bits each glyph contributes 5 lines of
    // 2 bytes.
    EXPECT_EQ(std::vector<uint8_t>(plain.begin() + 16, plain.end()), expected);

    // The C source shows the final bytes under the series name.
    std::vector<uint8_t> c = ReadBytes(stem + ".c");
    // Each .c file is this declaration line followed by the final .bin bytes, header included,
    // laid out as CArrayOf does.
    std::string head = "unsigned char UserFont5x5_2" + std::to_string(fileNumber) + "[]= {\n";
    EXPECT_EQ(std::string(c.begin(), c.end()), head + CArrayOf(file));
  }
}

TEST_F(CliCut, SingleFileWhenTheQuestionIsAnsweredNo) {
  // --no-split puts all 600 glyphs in font000.bin, which makes 16 + 600 x 5 x 3 = 9016 bytes.
  testing::ProcessResult result = Cut({"--no-split"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::vector<uint8_t> file = ReadBytes(dir / "font000.bin");
  EXPECT_EQ(file[0] | file[1] << 8, 600);
  EXPECT_EQ(file.size(), 16u + 600 * kGlyphHeight * 3);  // 3 bytes a line at 4 bits
  EXPECT_FALSE(FileExists(dir / "font001.bin"));
}

TEST_F(CliCut, RefusedValidationChangesNothingOnDisk) {
  // This file stands where the cut would write, to show that a refused run leaves it as it was.
  WriteBytes(dir / "font000.bin", {9, 9});
  const std::vector<std::string> before = dir.FileNames();
  testing::ProcessResult result = Cut({"--offset-x", "3"});
  // The odd offset is rejected with exit 1 before any file is written.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Offset X must be multiple of 2\n");
  EXPECT_EQ(result.out.find("Cut ok"), std::string::npos);
  EXPECT_EQ(dir.FileNames(), before);
  EXPECT_EQ(ReadBytes(dir / "font000.bin"), (std::vector<uint8_t>{9, 9}));
}

TEST(CliCutLayout, GridsNoFileCanHoldAreRefusedBeforeAnythingIsWritten) {
  TempDir dir;
  // A 256 x 256 sheet whose indices, (x ^ y) & 15, stay within 4 bits.
  WriteBytes(dir / "big.bmp", testing::MakeBmp16(256, 256, [](int x, int y) { return uint8_t((x ^ y) & 15); }));
  WriteBytes(dir / "big000.bin", {7});
  const std::vector<std::string> before = dir.FileNames();
  // 65,536 glyphs of 1 x 1: one file cannot count them.
  testing::ProcessResult result = RunCli(
      {"cut", dir / "big.bmp", "--width", "1", "--height", "1", "--cols", "256", "--rows", "256", "--no-split"});
  // 65,536 glyphs is one more than the 16-bit count at bytes 0 and 1 can hold, so the layout is
  // refused with exit 1 and nothing is written.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Is the length of the target bin file limited in 256 ? No\n"
            "The grid holds 65536 glyphs, more than the 65535 one bin file can hold\n");
  EXPECT_TRUE(result.out.ends_with("Cut failed\n")) << result.out;
  EXPECT_EQ(dir.FileNames(), before);
  EXPECT_EQ(ReadBytes(dir / "big000.bin"), std::vector<uint8_t>{7});
}

// Exit 2 marks a usage error: a non-numeric width, a missing --width, --bits 3, --split together
// with --no-split, or no grid options at all; --help alone exits 0.
TEST(CliUsage, NumbersAreCheckedByTheOptionParser) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"cut", "x.bmp", "--width", "abc", "--height", "1", "--cols", "1", "--rows", "1"}, 2},
      {{"cut", "x.bmp", "--height", "1", "--cols", "1", "--rows", "1"}, 2},
      {{"cut", "x.bmp", "--width", "1", "--height", "1", "--cols", "1", "--rows", "1", "--bits", "3"}, 2},
      {{"cut", "x.bmp", "--width", "1", "--height", "1", "--cols", "1", "--rows", "1", "--split", "--no-split"}, 2},
      {{"cut", "x.bmp"}, 2},
      {{"--help"}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RunCli(c.args).exitCode, c.exitCode) << ::testing::PrintToString(c.args);
}

TEST(CliUsage, NoArgumentsPrintTheHelpAndVersionPrintsTheVersion) {
  const testing::ProcessResult help = RunCli({});
  EXPECT_EQ(help.exitCode, 0);
  // Running with no arguments must print exactly the --help text.
  EXPECT_EQ(help.out, RunCli({"--help"}).out);
  EXPECT_NE(help.out.find("cutimage-cli COMMAND --help"), std::string::npos) << help.out;

  const testing::ProcessResult version = RunCli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("cutimage-cli ") + kVersion + "\n");
  EXPECT_EQ(version.err, "");
}

TEST(CliUsage, MissingSourceIsAFailureWithTheSystemsMessage) {
  TempDir dir;
  testing::ProcessResult result =
      RunCli({"cut", dir / "none.bmp", "--width", "1", "--height", "1", "--cols", "1", "--rows", "1"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Can not open file\n");
}

}  // namespace
}  // namespace cutimage
