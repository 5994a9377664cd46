#include "fontdata/c_source.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>

#include "platform/file_io.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::FakeWindow;
using testing::ReadBytes;
using testing::ReadText;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;
using Bytes = std::vector<uint8_t>;

// Header of glyphs width x height at the bits code, no payload.
Bytes Header(uint8_t width, uint8_t height, uint8_t bitsCode) {
  return {0x00, 0x00, width, height, 0x4B, 0x56, 0x00, 0x01, 0x00, bitsCode, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
}

TEST(CSourceText, HeaderOnlyFileIsOneClosedLine) {
  EXPECT_EQ(CSourceText(Header(16, 16, 2), false, 0),
            "unsigned char UserFont16x16_4[]= {\n"
            "0x00,0x00,0x10,0x10,0x4B,0x56,0x00,0x01,0x00,0x02,0x00,0x00,0x00,0x00,0x00,0x00};\r\n");
}

TEST(CSourceText, SeventeenBytesLeaveTheClosingEntryAlone) {
  const Bytes file = {0x01, 0x00, 0x01, 0x01, 0x4B, 0x56, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                      0xAB};
  EXPECT_EQ(CSourceText(file, false, 0),
            "unsigned char UserFont1x1_4[]= {\n"
            "0x01,0x00,0x01,0x01,0x4B,0x56,0x00,0x01,0x00,0x02,0x00,0x00,0x01,0x00,0x00,0x00,\n"
            "0xAB};\r\n");
}

TEST(CSourceText, ThirtyThreeBytesOfACompressedSeriesFile) {
  // 8 x 17 glyph at 1 bit (code 0), compressed (0x44), 17 run bytes; file 12 of a series.
  const Bytes file = {0x01, 0x00, 0x08, 0x11, 0x4B, 0x56, 0x00, 0x01, 0x44, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00,
                      0x05, 0xAB, 0xFF, 0x10, 0x3C, 0x66, 0xC3, 0x81, 0x7E, 0x00, 0x9D, 0xE2, 0x4F, 0xBA, 0x01, 0xF0,
                      0x0A};
  EXPECT_EQ(CSourceText(file, true, 12),
            "unsigned char UserFont8x17_112[]= {\n"
            "0x01,0x00,0x08,0x11,0x4B,0x56,0x00,0x01,0x44,0x00,0x00,0x00,0x11,0x00,0x00,0x00,\n"
            "0x05,0xAB,0xFF,0x10,0x3C,0x66,0xC3,0x81,0x7E,0x00,0x9D,0xE2,0x4F,0xBA,0x01,0xF0,\n"
            "0x0A};\r\n");
}

TEST(CSourceHead, ArrayNamesFromSizeDepthAndSeriesNumber) {
  struct Case {
    uint8_t width, height, bitsCode;
    bool inSeries;
    int32_t fileNumber;
    const char* head;
  } cases[] = {
      {16, 16, 2, false, 7, "unsigned char UserFont16x16_4[]= {"},  // a single file ignores the number
      {16, 16, 2, true, 0, "unsigned char UserFont16x16_40[]= {"},
      {12, 24, 2, true, 3, "unsigned char UserFont12x24_43[]= {"},
      {12, 24, 2, true, 12, "unsigned char UserFont12x24_412[]= {"},
      {255, 8, 1, false, 0, "unsigned char UserFont255x8_2[]= {"},
      {0, 0, 0, true, 999, "unsigned char UserFont0x0_1999[]= {"},
      {9, 9, 0x22, false, 0, "unsigned char UserFont9x9_4[]= {"},  // only the low five bits shift
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSourceHead(Header(c.width, c.height, c.bitsCode), c.inSeries, c.fileNumber), c.head);
  }
}

class EmitCSourceTest : public ::testing::Test {
 protected:
  void TearDown() override { SetFileFaultHook(nullptr); }

  // The first line of the C file written for binName, called with fileNumber.
  std::string HeadWritten(const std::string& binName, int32_t fileNumber) {
    const std::string cPath = dir / "out.c";
    EXPECT_TRUE(EmitCSource(window, dir / binName, cPath, fileNumber));
    const std::string text = ReadText(cPath);
    return text.substr(0, text.find('\n'));
  }

  TempDir dir;
  FakeWindow window;
};

TEST_F(EmitCSourceTest, SeriesFormOnlyWhenFile001IsBeside) {
  WriteBytes(dir / "font000.bin", Header(16, 16, 2));
  EXPECT_EQ(HeadWritten("font000.bin", 0), "unsigned char UserFont16x16_4[]= {");
  WriteBytes(dir / "font001.bin", Header(16, 16, 2));
  WriteBytes(dir / "font012.bin", Header(16, 16, 1));
  EXPECT_EQ(HeadWritten("font000.bin", 0), "unsigned char UserFont16x16_40[]= {");
  EXPECT_EQ(HeadWritten("font001.bin", 1), "unsigned char UserFont16x16_41[]= {");
  EXPECT_EQ(HeadWritten("font012.bin", 12), "unsigned char UserFont16x16_212[]= {");
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(EmitCSourceTest, WritesTheWholeFileAndReplacesAnOldCFile) {
  const std::string binPath = dir / "font000.bin";
  WriteBytes(binPath, Header(16, 16, 2));
  WriteText(dir / "font000.c", "old content that is longer than the new one will be, so a truncation shows....");
  ASSERT_TRUE(EmitCSource(window, binPath, dir / "font000.c", 0));
  EXPECT_EQ(ReadText(dir / "font000.c"), CSourceText(Header(16, 16, 2), false, 0));
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"font000.bin", "font000.c"}));
}

TEST_F(EmitCSourceTest, FailuresLeaveNoCFileOrTheOldOne) {
  const std::string binPath = dir / "font000.bin";
  const std::string cPath = dir / "font000.c";
  struct Case {
    const char* name;
    Bytes bin;  // empty: no font data file
    FileStep failingStep;
    FaultAction action;
    std::string message;
  } cases[] = {
      {"no font data file", {}, FileStep::Create, FaultAction::None, "Can not open bin file"},
      {"fifteen bytes", Bytes(15, 0x10), FileStep::Create, FaultAction::None,
       binPath + ": shorter than the 16-byte font data header"},
      {"C file not creatable", Header(8, 8, 2), FileStep::Create, FaultAction::Fail,
       "Can not open asc file\nCan not write file " + cPath + ": cannot create it"},
      {"disk full", Header(8, 8, 2), FileStep::Write, FaultAction::NoSpace,
       "Can not write file " + cPath + ": No space left on device"},
      {"rename fails", Header(8, 8, 2), FileStep::Rename, FaultAction::Fail,
       "Can not write file " + cPath + ": cannot rename the scratch file over it"},
  };
  for (bool oldCFile : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (oldCFile ? ", old C file" : ""));
      std::remove(binPath.c_str());
      std::remove(cPath.c_str());
      if (!c.bin.empty()) WriteBytes(binPath, c.bin);
      if (oldCFile) WriteText(cPath, "old");
      SetFileFaultHook([&](FileStep step, const std::string&) {
        return step == c.failingStep ? c.action : FaultAction::None;
      });
      window.messages.clear();
      EXPECT_FALSE(EmitCSource(window, binPath, cPath, 0));
      EXPECT_EQ(window.messages, std::vector<std::string>{c.message});
      EXPECT_EQ(FileExists(cPath), oldCFile);
      if (oldCFile) {
        EXPECT_EQ(ReadText(cPath), "old");
      }
      if (!c.bin.empty()) {
        EXPECT_EQ(ReadBytes(binPath), c.bin);
      }
      EXPECT_EQ(dir.FileNames().size(), size_t{!c.bin.empty()} + size_t{oldCFile});  // no scratch file left
    }
  }
}

#ifndef _WIN32  // the machine's C compiler is not a program Windows can start
// The emitted array compiles with the system C compiler and holds the file's bytes.
TEST_F(EmitCSourceTest, OutputCompilesAndHoldsTheFileBytes) {
  if (std::system("cc --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no C compiler";
  Bytes file = Header(12, 24, 1);
  for (int i = 0; i < 3 * 256 + 5; ++i) file.push_back(static_cast<uint8_t>(i * 7));
  WriteBytes(dir / "font003.bin", file);
  WriteBytes(dir / "font001.bin", Header(12, 24, 1));
  ASSERT_TRUE(EmitCSource(window, dir / "font003.bin", dir / "font003.c", 3));
  WriteText(dir / "main.c",
            "#include <stdio.h>\n"
            "#include <string.h>\n"
            "#include \"font003.c\"\n"
            "int main(int argc, char** argv) {\n"
            "  static unsigned char expected[sizeof UserFont12x24_23 + 1];\n"
            "  FILE* in = fopen(argv[1], \"rb\");\n"
            "  if (argc < 2 || in == NULL) return 2;\n"
            "  size_t length = fread(expected, 1, sizeof expected, in);\n"
            "  fclose(in);\n"
            "  if (length != sizeof UserFont12x24_23) return 3;\n"
            "  return memcmp(expected, UserFont12x24_23, length) == 0 ? 0 : 4;\n"
            "}\n");
  const std::string program = dir / "check";
  const std::string compile = "cc -std=c99 -Wall -Werror -o '" + program + "' '" + (dir / "main.c") + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  const int status = std::system(("'" + program + "' '" + (dir / "font003.bin") + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
}  // namespace cutimage
