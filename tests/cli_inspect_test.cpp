// cutimage-cli inspect, run as a process: the summary as text and JSON, glyphs as
// text and as a PNG picture (read back pixel by pixel) of files the real cut wrote,
// damaged files named with the offset of their damage, and usage errors.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fontdata/glyph_picture.h"
#include "tests/support/font_bytes.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::FontFileBytes;
using testing::ProcessResult;
using testing::RunCli;
using testing::TempDir;
using testing::WriteBytes;

// Three 3 x 2 glyphs at 4 bits (2 bytes a line): codes 1 2 3 / 4 5 5, all 0, and A B C / D E E.
const Bytes kPlainPayload = {0x12, 0x33, 0x45, 0x55, 0x00, 0x00, 0x00, 0x00, 0xAB, 0xCC, 0xDE, 0xEE};
// The same as runs: 1 | 2 | 3 3 | 4 | 5 5 5 | eight 0s | A | B | C C | D | E E E
const Bytes kRuns = {0x11, 0x12, 0x23, 0x14, 0x35, 0x80, 0x1A, 0x1B, 0x2C, 0x1D, 0x3E};

// Returns a copy with one byte replaced; offset must lie inside file.
Bytes With(Bytes file, size_t offset, uint8_t value) {
  file[offset] = value;
  return file;
}

// Keeps the first size bytes, to make files that end early; size must not exceed the file's
// length.
Bytes Cut(const Bytes& file, size_t size) { return Bytes(file.begin(), file.begin() + long(size)); }

TEST(CliInspect, SummaryAsTextAndJson) {
  TempDir dir;
  // Both files hold three 3 x 2 glyphs at 4 bits: one plain, the other as the runs of the same
  // payload.
  WriteBytes(dir / "plain.bin", FontFileBytes(3, 3, 2, 4, false, kPlainPayload));
  WriteBytes(dir / "runs.bin", FontFileBytes(3, 3, 2, 4, true, kRuns));

  // Glyph numbers run on across files in argument order, so runs.bin, given second, holds glyphs 3
  // to 5.
  ProcessResult result = RunCli({"inspect", "plain.bin", "runs.bin"}, dir.path());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // 28 = 16 header + 12 payload bytes; 27 = 16 + 11, and 11 / 12 gives the 91.7 %.
  EXPECT_EQ(result.out,
            "plain.bin\n"
            "  glyphs          3 (numbers 0 to 2)\n"
            "  glyph size      3 x 2 pixels\n"
            "  bits per pixel  4\n"
            "  compressed      no\n"
            "  size field      12 (payload bytes)\n"
            "  file bytes      28\n"
            "  payload bytes   12\n"
            "  plain payload   12 bytes\n"
            "\n"
            "runs.bin\n"
            "  glyphs          3 (numbers 3 to 5)\n"
            "  glyph size      3 x 2 pixels\n"
            "  bits per pixel  4\n"
            "  compressed      yes\n"
            "  size field      11 (run bytes)\n"
            "  file bytes      27\n"
            "  payload bytes   11 (91.7 % of the plain payload)\n"
            "  plain payload   12 bytes\n");

  // Five bytes with no header, too short to be font data.
  WriteBytes(dir / "short.bin", Cut(kRuns, 5));
  // With runs.bin first, its glyphs are 0 to 2; short.bin adds no glyphs, so plain.bin starts at 3
  // and the total is 6. The one damaged file makes the exit code 1.
  result = RunCli({"inspect", "--json", "runs.bin", "short.bin", "plain.bin"}, dir.path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out,
            "{\"files\":["
            "{\"file\":\"runs.bin\",\"file_bytes\":27,\"glyph_count\":3,\"first_glyph\":0,\"width\":3,\"height\":2,"
            "\"bits_per_pixel\":4,\"compressed\":true,\"size_field\":11,\"payload_bytes\":11,"
            "\"plain_payload_bytes\":12,\"damage\":null},"
            "{\"file\":\"short.bin\",\"file_bytes\":5,\"damage\":{\"offset\":5,"
            "\"reason\":\"shorter than the 16-byte font data header\"}},"
            "{\"file\":\"plain.bin\",\"file_bytes\":28,\"glyph_count\":3,\"first_glyph\":3,\"width\":3,\"height\":2,"
            "\"bits_per_pixel\":4,\"compressed\":false,\"size_field\":12,\"payload_bytes\":12,"
            "\"plain_payload_bytes\":12,\"damage\":null}"
            "],\"glyph_count\":6,\"damaged_files\":1}\n");
}

TEST(CliInspect, DamagedFilesAreNamedWithTheOffsetAndTheOthersStillInspected) {
  const Bytes plain = FontFileBytes(3, 3, 2, 4, false, kPlainPayload);
  const Bytes runs = FontFileBytes(3, 3, 2, 4, true, kRuns);
  // The runs still take 11 bytes but decode to one nibble fewer than the 24 the three glyphs need.
  Bytes runsShort = kRuns;
  runsShort.back() = 0x2E;  // E E instead of E E E
  // 10 bytes are under the header. Byte 12 set to 13 disagrees with 3 glyphs x 4 bytes. Cutting at
  // 27 leaves glyph 2 (bytes 24 to 27) one byte short. Byte 21 is the sixth run byte, 0x80 turned
  // into 0x05 with a count of 0; it belongs to glyph 1 because the first five run bytes decode to
  // exactly glyph 0's 8 nibbles. Byte 4 must start the KV mark.
  struct Case {
    const char* name;
    Bytes file;
    std::string message;
  } cases[] = {
      {"shorter than its header", Cut(plain, 10), "damaged at byte offset 10: shorter than the 16-byte font data header"},
      {"size field", With(plain, 12, 13),
       "damaged at byte offset 12: the size field disagrees with the glyph count and size"},
      {"plain file cut inside glyph 2", Cut(plain, 27),
       "damaged at byte offset 27: the file ends before the payload its size field announces (glyph 2 of 3)"},
      {"run count 0", With(runs, 21, 0x05), "damaged at byte offset 21: a run byte has a count of 0 (glyph 1 of 3)"},
      {"runs end inside glyph 2", FontFileBytes(3, 3, 2, 4, true, runsShort),
       "damaged at byte offset 27: the runs end inside a glyph (glyph 2 of 3)"},
      {"not a font data file", With(runs, 4, 'k'), "damaged at byte offset 4: not a font data file (no \"KV\" at byte 4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / "bad.bin", c.file);
    WriteBytes(dir / "good.bin", runs);
    // The damage message is the same in all three output forms, and the sound file's output still
    // follows in each: its summary, its JSON entry or its glyph rows.
    const struct {
      const char* option;
      const char* goodShown;  // the sound file after it is still shown
    } forms[] = {{"", "good.bin\n  glyphs          3"}, {"--json", "{\"file\":\"good.bin\",\"file_bytes\":27,"},
                 {"--ascii", "\nABC\nDEE\n"}};
    for (const auto& form : forms) {
      std::vector<std::string> args = {"inspect", "bad.bin", "good.bin"};
      // An empty option runs the plain summary.
      if (*form.option != '\0') args.push_back(form.option);
      const ProcessResult result = RunCli(args, dir.path());
      EXPECT_EQ(result.exitCode, 1) << form.option;
      EXPECT_EQ(result.err, "bad.bin: " + c.message + "\n") << form.option;
      EXPECT_NE(result.out.find(form.goodShown), std::string::npos) << form.option << "\n" << result.out;
    }
  }

  // Files that cannot be read are named with the system's reason.
  TempDir dir;
  WriteBytes(dir / "good.bin", runs);
  // A folder with a .bin name, so that the system's reason for a directory is reported.
  std::filesystem::create_directory(dir / "fonts.bin");
  const struct {
    const char* name;
    const char* reason;
  } unreadable[] = {{"missing.bin", "No such file or directory"}, {"fonts.bin", "Is a directory"}};
  for (const auto& file : unreadable) {
    const ProcessResult result = RunCli({"inspect", file.name, "good.bin"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, std::string(file.name) + ": cannot open the file: " + file.reason + "\n");
    // The unreadable file also gets an error line in the summary, and good.bin after it is still
    // numbered from 0, since an unreadable file counts no glyphs.
    EXPECT_NE(result.out.find(std::string(file.name) + "\n  error           cannot open the file: " + file.reason),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("good.bin\n  glyphs          3 (numbers 0 to 2)\n"), std::string::npos) << result.out;
  }
}

TEST(CliInspect, AsciiKeepsTheGlyphsBeforeTheDamageAndTheNumbersAfterIt) {
  TempDir dir;
  // 27 bytes keep glyphs 0 and 1 whole and leave glyph 2 one byte short.
  WriteBytes(dir / "cut.bin", Cut(FontFileBytes(3, 3, 2, 4, false, kPlainPayload), 27));  // glyph 2 incomplete
  WriteBytes(dir / "good.bin", FontFileBytes(3, 3, 2, 4, true, kRuns));
  const ProcessResult result = RunCli({"inspect", "--ascii", "cut.bin", "good.bin"}, dir.path());
  EXPECT_EQ(result.exitCode, 1);
  // Glyph 1 is all code 0, drawn as dots, and 4-bit codes show as hex digits. Glyph 2 is left out,
  // yet good.bin still starts at 3, so the numbering counts the damaged glyph.
  EXPECT_EQ(result.out,
            "glyph 0\n123\n455\n"
            "glyph 1\n...\n...\n"
            "glyph 3\n123\n455\n"
            "glyph 4\n...\n...\n"
            "glyph 5\nABC\nDEE\n");
}

// ---- Files the real cut writes ------------------------------------------

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 3;

// A sheet of glyphs of 5 x 3: flat stretches (long runs) and scattered indices.
struct Sheet {
  int cols, rows;
  Bytes pixels;
  // Seed 5 fixes the sheet. About a third of the pixels are random 0 to 15 and the rest follow i /
  // 11 % 4, so stretches of up to 11 equal indices from 0 to 3 give long runs.
  Sheet(int cols, int rows) : cols(cols), rows(rows) {
    std::mt19937 random(5);
    pixels.resize(size_t(Width()) * Height());
    for (size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] = random() % 3 == 0 ? uint8_t(random() % 16) : uint8_t(i / 11 % 4);
    }
  }
  int Width() const { return cols * kGlyphWidth; }
  int Height() const { return rows * kGlyphHeight; }
  // Glyph g sits at column g % cols, row g / cols, with no margin; with cols 4, glyph 257 is row
  // 64, column 1, starting at pixel (5, 192).
  uint8_t Index(int glyph, int x, int y) const {
    return pixels[size_t(glyph / cols * kGlyphHeight + y) * Width() + glyph % cols * kGlyphWidth + x];
  }
  // Writes the sheet as font.bmp and runs the real cut on it with no offsets; its ASSERT only
  // leaves Write, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void Write(const TempDir& dir, int bits, bool compress) const {
    WriteBytes(dir / "font.bmp", testing::MakeBmp16(Width(), Height(), [this](int x, int y) {
                 return pixels[size_t(y) * Width() + x];
               }));
    std::vector<std::string> args = {"cut", dir / "font.bmp", "--width", std::to_string(kGlyphWidth), "--height",
                                     std::to_string(kGlyphHeight), "--cols", std::to_string(cols), "--rows",
                                     std::to_string(rows), "--bits", std::to_string(bits), "--config-dir", dir.path()};
    if (compress) args.push_back("--compress");
    const ProcessResult result = RunCli(args, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }
};

TEST(CliInspect, AsciiOfASeriesNumbersItsGlyphsAsTheSheetDid) {
  const Sheet sheet(4, 70);  // 280 glyphs: files of 256 and 24
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(sheet.Write(dir, 2, true));
  std::string expected;
  auto glyphText = [&](int k) {
    std::string text = "glyph " + std::to_string(k) + "\n";
    for (int y = 0; y < kGlyphHeight; ++y) {
      for (int x = 0; x < kGlyphWidth; ++x) {
        const uint8_t index = sheet.Index(k, x, y);
        text += index >= 1 && index <= 3 ? char('0' + index) : '.';  // 2 bits keep indices 1 to 3
      }
      text += '\n';
    }
    return text;
  };
  for (int k = 0; k < 280; ++k) expected += glyphText(k);

  // Together the two files number 0 to 279, the second continuing at 256 as the sheet numbered
  // them.
  ProcessResult result = RunCli({"inspect", "font000.bin", "font001.bin", "--ascii"}, dir.path());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, expected);

  // --glyph 257 picks the second file's glyph 1 and prints only that glyph.
  result = RunCli({"inspect", "font000.bin", "font001.bin", "--ascii", "--glyph", "257"}, dir.path());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, glyphText(257));

  // 280 is one past the last glyph, so the run exits 1 with nothing on standard output.
  result = RunCli({"inspect", "font000.bin", "font001.bin", "--ascii", "--glyph", "280"}, dir.path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "cutimage-cli inspect: there is no glyph 280: the files hold 280 glyphs\n");
}

TEST(CliInspect, PngDrawsEveryCodeInItsPaletteEntryOrWithoutAPaletteInGreys) {
#ifndef CUTIMAGE_WITH_PNG
  GTEST_SKIP() << "this build writes no PNG files";
#endif
  const Sheet sheet(5, 3);  // 15 glyphs
  // Sixteen colours, red in bits 0 to 7; Flag 0 keeps the sheet's indices.
  std::string configured = "[PALETTE]\nFlag=0\n";
  // Entry e is red 16e, green 255 - e, blue 7e.
  auto colour = [](int entry) { return PictureColour{uint8_t(entry * 16), uint8_t(255 - entry), uint8_t(entry * 7)}; };
  for (int entry = 0; entry < 16; ++entry) {
    const PictureColour rgb = colour(entry);
    char line[40];
    // The colour is packed with red lowest and written in decimal: entry 15 is 240 | 240 << 8 |
    // 105 << 16 = 6942960.
    std::snprintf(line, sizeof line, "COLOR%02d=%d\n", entry, rgb[0] | rgb[1] << 8 | rgb[2] << 16);
    configured += line;
  }
  // Without a palette every entry would be grey 170: codes are drawn from black to
  // the white of the file's highest code instead.
  auto grey = [](int bits, int code) {
    // Codes are spaced evenly from black to white: 17 per code at 4 bits, 85 at 2 bits and 255 at
    // 1 bit.
    const uint8_t level = bits == 4 ? uint8_t(code * 17) : bits == 2 ? std::array<uint8_t, 4>{0, 85, 170, 255}[code]
                                                                     : uint8_t(code * 255);
    return PictureColour{level, level, level};
  };
  // Three setups: a palette, an ini without a palette section, and no ini at all; the last two
  // both draw greys and warn, naming CutImage.ini.
  const char* const configs[] = {configured.c_str(), "[DownLoad]\nFile1=font000.bin\n", nullptr};
  // The codes a file holds at each depth; the picture of 17, 5 and 3 colours is
  // stored at 8, 4 and 2 bits a pixel, each row 63 pixels, not a whole number of bytes.
  for (const char* ini : configs) {
    for (int bits : {4, 2, 1}) {
      SCOPED_TRACE(std::to_string(bits) + " bits, CutImage.ini " + (ini == nullptr ? "missing" : ini));
      TempDir dir;
      if (ini != nullptr) testing::WriteText(dir / "CutImage.ini", ini);
      ASSERT_NO_FATAL_FAILURE(sheet.Write(dir, bits, true));
      const ProcessResult result = RunCli(
          {"inspect", "font000.bin", "--png", "glyphs.png", "--cols", "4", "--scale", "3", "--config-dir", "."},
          dir.path());
      ASSERT_EQ(result.exitCode, 0) << result.err;
      // This compares pointers: only the entry taken from configured.c_str() has the palette.
      const bool greys = ini != configured.c_str();
      EXPECT_EQ(result.err, greys ? "cutimage-cli inspect: no palette in " + (dir / "CutImage.ini") +
                                        ": codes are drawn as greys from black (0) to white (" +
                                        std::to_string((1 << bits) - 1) + ")\n"
                                  : "");

      int width = 0, height = 0, channels = 0;
      // Forces 3 channels, so every pixel reads as RGB whatever depth the PNG was stored at.
      stbi_uc* png = stbi_load((dir / "glyphs.png").c_str(), &width, &height, &channels, 3);
      ASSERT_NE(png, nullptr) << stbi_failure_reason();
      // 4 cells of 5 x 3 pixels, each 3 x 3, a row; 4 rows; a line of 1 between cells.
      const int cellWidth = kGlyphWidth * 3, cellHeight = kGlyphHeight * 3;
      // The picture is 4 x 15 + 3 = 63 by 4 x 9 + 3 = 39 pixels; 15 glyphs in 4 columns need 4
      // rows, the last row with one empty cell.
      ASSERT_EQ(width, 4 * cellWidth + 3);
      ASSERT_EQ(height, 4 * cellHeight + 3);
      int mismatches = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          // Each cell takes its width plus one grid pixel; 63 = 4 x 16 - 1, so no grid line
          // follows the last column or row.
          const int column = x / (cellWidth + 1), row = y / (cellHeight + 1);
          const int inX = x % (cellWidth + 1), inY = y % (cellHeight + 1);
          const int glyph = row * 4 + column;
          // The 16th cell holds no glyph and is drawn entirely in the grid colour.
          const bool grid = inX == cellWidth || inY == cellHeight || glyph >= 15;
          // Dividing by 3 undoes the scale: picture pixel 7 of a cell is glyph pixel 2.
          const uint8_t index = grid ? 0 : sheet.Index(glyph, inX / 3, inY / 3);
          // This is the code the file stores for that index at each depth: 4 bits keep the index,
          // 2 bits keep 1 to 3, and 1 bit keeps only index 1.
          const int code = bits == 4 ? index : bits == 2 ? (index <= 3 ? index : 0) : (index == 1 ? 1 : 0);
          const PictureColour expected = grid ? kPictureGridColour : greys ? grey(bits, code) : colour(code);
          const stbi_uc* rgb = png + 3 * (size_t(y) * width + x);
          // Only the first five mismatching pixels are reported, but the count covers all of them.
          if (PictureColour{rgb[0], rgb[1], rgb[2]} != expected && ++mismatches <= 5) {
            ADD_FAILURE() << "pixel " << x << "," << y << " (glyph " << glyph << ")";
          }
        }
      }
      EXPECT_EQ(mismatches, 0);
      stbi_image_free(png);
    }
  }
}

TEST(CliInspect, UsageErrors) {
  TempDir dir;
  WriteBytes(dir / "a.bin", FontFileBytes(3, 3, 2, 4, true, kRuns));
  // Each case is a usage error with exit 2: no file, --glyph without --ascii, a negative glyph,
  // --ascii with --json, --cols without --png, scale 0, and a non-numeric --cols.
  const std::vector<std::string> cases[] = {
      {"inspect"},
      {"inspect", "a.bin", "--glyph", "1"},
      {"inspect", "a.bin", "--ascii", "--glyph", "-1"},
      {"inspect", "a.bin", "--ascii", "--json"},
      {"inspect", "a.bin", "--cols", "4"},
      {"inspect", "a.bin", "--png", "a.png", "--scale", "0"},
      {"inspect", "a.bin", "--png", "a.png", "--cols", "x"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(RunCli(args, dir.path()).exitCode, 2) << ::testing::PrintToString(args);
  }
  // Usage errors stop before any picture is written.
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"a.bin"}) << "no picture written";
}

}  // namespace
}  // namespace cutimage
