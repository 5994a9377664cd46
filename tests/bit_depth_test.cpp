#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fontdata/bit_depth.h"
#include "fontdata/font_header.h"
#include "platform/file_io.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::CurrentDirectoryGuard;
using testing::FakeWindow;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// A 4-bit line of the given indices. The low nibble of an odd width's last byte is
// set to 1 (a code at both depths) to show that it is never read.
Bytes Line4(const std::vector<uint8_t>& indices) {
  Bytes line((indices.size() + 1) / 2, 0);
  for (size_t x = 0; x < indices.size(); ++x) line[x / 2] |= (x % 2 == 0) ? indices[x] << 4 : indices[x];
  if (indices.size() % 2 != 0) line.back() |= 0x01;
  return line;
}

// A plain 4-bit file of glyphs of one line each, every glyph the same line.
Bytes FontFile4(const std::vector<uint8_t>& indices, uint16_t glyphs) {
  Bytes file;
  AppendFontHeader(MakePlainHeader(glyphs, static_cast<int32_t>(indices.size()), 1, 4), file);
  for (uint16_t g = 0; g < glyphs; ++g) {
    const Bytes line = Line4(indices);
    file.insert(file.end(), line.begin(), line.end());
  }
  return file;
}

TEST(ReduceFontBytes, CodesSlotsAndLineEndFill) {
  struct Case {
    int bits;
    std::vector<uint8_t> indices;
    Bytes line;
  } cases[] = {
      {1, {1, 0, 1, 1, 0, 0, 0, 1}, {0xB1}},                       // width 8: no fill
      {2, {1, 2, 3, 0, 3, 2, 1, 0, 0, 1, 2, 3, 3, 3, 1, 1},        // width 16: no fill
       {0x6C, 0xE4, 0x1B, 0xF5}},                                  // 01 10 11 00 | 11 10 01 00 | ...
      {1, {1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0}, {0xB1, 0xCC}},     // 1011 0001 | 1100 | 1100
      {1, {1, 2, 1}, {0xBB}},                                      // 101 1 | 1011
      {1, {3, 1, 5}, {0x44}},                                      // 010 0 | 0100: only index 1 sets a bit
      {1, {0, 1, 0, 0, 1}, {0x4F}},                                // 0100 1 | 111
      {1, {15, 14, 2, 1}, {0x11}},                                 // 0001 | 0001
      {2, {2}, {0xAA}},                                            // 10 10 | 1010
      {2, {5, 1}, {0x11}},                                         // 00 01 | 0001: index 5 packs as 0
      {2, {3, 0, 2}, {0xCA}},                                      // 11 00 10 | 10
      {2, {1, 2, 3, 0, 7}, {0x6C, 0x00}},                          // 01 10 11 00 | 00 00 | 0000
  };
  for (const Case& c : cases) {
    const uint32_t width = static_cast<uint32_t>(c.indices.size());
    std::string error;
    // Three glyphs: nothing may carry from one line to the next.
    std::optional<Bytes> reduced = ReduceFontBytes(FontFile4(c.indices, 3), c.bits, error);
    ASSERT_TRUE(reduced) << error;
    Bytes expected;
    AppendFontHeader(MakePlainHeader(3, static_cast<int32_t>(width), 1, c.bits), expected);
    for (int g = 0; g < 3; ++g) expected.insert(expected.end(), c.line.begin(), c.line.end());
    EXPECT_EQ(*reduced, expected) << c.bits << " bits, width " << width;
  }
}

TEST(ReduceFontBytes, TakesTheGlyphsTheHeaderAnnounces) {
  // 88 glyphs of 3 x 2 (the last file of a 600-glyph series); bytes after them are dropped.
  Bytes file;
  AppendFontHeader(MakePlainHeader(88, 3, 2, 4), file);
  file.resize(file.size() + 88 * 2 * 2, 0x11);  // every pixel index 1
  file.push_back(0xFF);
  std::string error;
  std::optional<Bytes> reduced = ReduceFontBytes(file, 1, error);
  ASSERT_TRUE(reduced) << error;
  ASSERT_EQ(reduced->size(), kFontHeaderSize + 88 * 2);
  EXPECT_EQ(ParseFontHeader(*reduced)->glyphCount, 88);
  EXPECT_EQ(ParseFontHeader(*reduced)->sizeField, 176u);
  for (size_t i = kFontHeaderSize; i < reduced->size(); ++i) ASSERT_EQ((*reduced)[i], 0xFF) << i;  // 111 1 | 1111
}

class ReduceBitDepthTest : public ::testing::Test {
 protected:
  ReduceBitDepthTest() { std::filesystem::current_path(workingDir.path()); }
  ~ReduceBitDepthTest() override { SetFileFaultHook(nullptr); }

  // The folder of the font data file holds it alone; the current directory stays empty.
  void ExpectOnlyTheFontFile() {
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"font000.bin"});
    EXPECT_TRUE(workingDir.FileNames().empty());
  }

  TempDir dir;
  TempDir workingDir;
  CurrentDirectoryGuard restoreDirectory;
  FakeWindow window;
  const std::string binPath = dir / "font000.bin";
};

TEST_F(ReduceBitDepthTest, RewritesTheFileInPlace) {
  WriteBytes(binPath, FontFile4({1, 2, 1}, 2));
  ASSERT_TRUE(ReduceBitDepth(window, 1, binPath));
  EXPECT_EQ(ReadBytes(binPath), (Bytes{
                                    0x02, 0x00, 0x03, 0x01, 0x4B, 0x56, 0x00, 0x01,  // 2 glyphs 3 x 1, "KV", 256
                                    0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // plain, 1 bit, size 2
                                    0xBB, 0xBB,                                      // 101 1 | 1011
                                }));
  EXPECT_TRUE(window.messages.empty());
  ExpectOnlyTheFontFile();
}

TEST_F(ReduceBitDepthTest, ShortFilesAreLeftUntouched) {
  Bytes truncated = FontFile4({1, 2, 3}, 2);  // 2 glyphs of 3 x 1: 4 payload bytes
  truncated.pop_back();
  const Bytes headerOnly(truncated.begin(), truncated.begin() + 10);
  struct Case {
    int bits;
    Bytes file;
    std::string message;
  } cases[] = {
      {1, truncated, binPath + ": payload shorter than its header says (4 bytes for 2 glyphs of 3 x 1, the file has 3)"},
      {2, truncated, binPath + ": payload shorter than its header says (4 bytes for 2 glyphs of 3 x 1, the file has 3)"},
      {2, headerOnly, binPath + ": file shorter than the 16-byte header"},
  };
  for (const Case& c : cases) {
    WriteBytes(binPath, c.file);
    window.messages.clear();
    EXPECT_FALSE(ReduceBitDepth(window, c.bits, binPath));
    EXPECT_EQ(window.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(ReadBytes(binPath), c.file);
    ExpectOnlyTheFontFile();
  }
}

TEST_F(ReduceBitDepthTest, AMissingFileIsReported) {
  EXPECT_FALSE(ReduceBitDepth(window, 2, binPath));
  EXPECT_EQ(window.messages, std::vector<std::string>{"Can not open bin file"});
  EXPECT_TRUE(dir.FileNames().empty());
  EXPECT_TRUE(workingDir.FileNames().empty());
}

TEST_F(ReduceBitDepthTest, AFailedReplacementKeepsTheOriginal) {
  struct Case {
    FileStep step;
    FaultAction action;
    std::string reason;
  } cases[] = {
      {FileStep::Create, FaultAction::Fail, "cannot create it"},
      {FileStep::Write, FaultAction::ShortWrite, "short write"},
      {FileStep::Rename, FaultAction::Fail, "cannot rename the scratch file over it"},
  };
  const Bytes original = FontFile4({1, 2, 3, 0, 7}, 4);
  WriteBytes(binPath, original);
  for (const Case& c : cases) {
    window.messages.clear();
    SetFileFaultHook([&c](FileStep step, const std::string&) { return step == c.step ? c.action : FaultAction::None; });
    EXPECT_FALSE(ReduceBitDepth(window, 2, binPath));
    EXPECT_EQ(window.messages, std::vector<std::string>{"Can not write file " + binPath + ": " + c.reason});
    EXPECT_EQ(ReadBytes(binPath), original);
    ExpectOnlyTheFontFile();
  }
}

}  // namespace
}  // namespace cutimage
