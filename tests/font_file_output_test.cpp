/*
 * Checks that WriteFontFileAndCSource writes a font data file and its C source, replacing any
 * earlier pair, and that a fault on any of its file steps leaves each file old or absent, one
 * message naming the file, and no scratch file. It also checks how a font data file is judged part
 * of a series. The fault hook is process-wide, so each test removes it when done.
 */
#include "pipeline/font_file_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fontdata/c_source.h"
#include "fontdata/font_header.h"
#include "pipeline/font_file_names.h"
#include "platform/file_io.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::FakeWindow;
using testing::ReadBytes;
using testing::ReadText;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// A font data file of no glyphs of width x height at 4 bits: the header alone.
Bytes Header(int width, int height) {
  Bytes file;
  // With a glyph count of zero the file is the header alone.
  AppendFontHeader(MakePlainHeader(0, width, height, 4), file);
  return file;
}

class WriteFontFileAndCSourceTest : public ::testing::Test {
 protected:
  // Clears the hook so a case that stops early cannot leave a fault active for later tests.
  void TearDown() override { SetFileFaultHook(nullptr); }

  TempDir dir;
  FakeWindow window;
  const std::string binPath = dir / "font003.bin";
  const std::string cPath = dir / "font003.c";
};

TEST_F(WriteFontFileAndCSourceTest, WritesBothAndReplacesOldFiles) {
  WriteText(binPath, "old");
  // The old text is longer than the new output, so a rewrite that kept the old length would leave
  // trailing bytes and fail the comparison.
  WriteText(cPath, "old content that is longer than the new one will be, so a truncation shows....");
  const Bytes file = Header(16, 16);
  ASSERT_TRUE(WriteFontFileAndCSource(window, binPath, file, /*inSeries=*/true, 3));
  EXPECT_EQ(ReadBytes(binPath), file);
  EXPECT_EQ(ReadText(cPath), CSourceText(file, true, 3));
  EXPECT_EQ(ReadText(cPath).substr(0, 36), "unsigned char UserFont16x16_43[]= {\n");
  EXPECT_TRUE(window.messages.empty());
  // Only the two outputs remain, so no scratch file is left behind.
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"font003.bin", "font003.c"}));
}

TEST_F(WriteFontFileAndCSourceTest, FailuresLeaveTheOldFilesOrNone) {
  struct Case {
    const char* name;
    std::string failingPath;
    FileStep failingStep;
    FaultAction action;
    std::string message;
    bool binWritten;
  } cases[] = {
      {"font data file not creatable", binPath, FileStep::Create, FaultAction::Fail,
       "Can not write file " + binPath + ": cannot create it", false},
      {"C file not creatable", cPath, FileStep::Create, FaultAction::Fail,
       "Can not open asc file\nCan not write file " + cPath + ": cannot create it", true},
      {"disk full", cPath, FileStep::Write, FaultAction::NoSpace,
       "Can not write file " + cPath + ": No space left on device", true},
      {"rename fails", cPath, FileStep::Rename, FaultAction::Fail,
       "Can not write file " + cPath + ": cannot rename the scratch file over it", true},
  };
  const Bytes file = Header(8, 8);
  // Each fault is tried with no earlier files and over old ones, covering both fresh creation and
  // replacement.
  for (bool oldFiles : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (oldFiles ? ", old files" : ""));
      std::remove(binPath.c_str());
      std::remove(cPath.c_str());
      if (oldFiles) {
        WriteText(binPath, "old");
        WriteText(cPath, "old");
      }
      // The fault matches both step and path, so exactly one step of one file fails.
      SetFileFaultHook([&](FileStep step, const std::string& path) {
        return step == c.failingStep && path == c.failingPath ? c.action : FaultAction::None;
      });
      window.messages.clear();
      EXPECT_FALSE(WriteFontFileAndCSource(window, binPath, file, false, 0));
      EXPECT_EQ(window.messages, std::vector<std::string>{c.message});
      // The font data file is written before the C file, so every fault on the C file still leaves
      // a complete new font data file.
      if (c.binWritten) {
        EXPECT_EQ(ReadBytes(binPath), file);
      } else if (oldFiles) {
        EXPECT_EQ(ReadText(binPath), "old");
      }
      // The C file exists afterwards only if it existed before: a failed C write never leaves a
      // new one.
      EXPECT_EQ(FileExists(cPath), oldFiles);
      if (oldFiles) {
        EXPECT_EQ(ReadText(cPath), "old");
      }
      // No scratch file left.
      EXPECT_EQ(dir.FileNames().size(), size_t{c.binWritten || oldFiles} + size_t{oldFiles});
    }
  }
}

TEST(FontFileNames, InSeriesWhenTheSeriesHasFile001) {
  TempDir dir;
  WriteBytes(dir / "font000.bin", Header(16, 16));
  // A lone font000 is not a series; once font001 exists, any number of that stem is, but a
  // different stem such as fonts is not.
  EXPECT_FALSE(InSeriesOnDisk(dir / "font000.bin"));
  WriteBytes(dir / "font001.bin", Header(16, 16));
  EXPECT_TRUE(InSeriesOnDisk(dir / "font000.bin"));
  EXPECT_TRUE(InSeriesOnDisk(dir / "font012.bin"));
  EXPECT_FALSE(InSeriesOnDisk(dir / "fonts000.bin"));
  EXPECT_FALSE(InSeries(1));
  EXPECT_TRUE(InSeries(2));
}

}  // namespace
}  // namespace cutimage
