/*
 * Tests that CSourceText turns a font file's bytes into a C array: a head line from CSourceHead,
 * then every byte as 0x-hex, sixteen to a line, closed by "};" and CRLF. The array name is built
 * from header byte 2 (width) and byte 3 (height), then a digit derived from the bits code in byte
 * 9, then the file number when the file is in a series. The last test writes the text to disk and
 * compiles it with the system C compiler to check the bytes survive.
 */
#include "fontdata/c_source.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>

#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;
using Bytes = std::vector<uint8_t>;

// Header of glyphs width x height at the bits code, no payload.
Bytes Header(uint8_t width, uint8_t height, uint8_t bitsCode) {
  // Sixteen bytes: width at offset 2, height at offset 3, bits code at offset 9, the rest fixed.
  return {0x00, 0x00, width, height, 0x4B, 0x56, 0x00, 0x01, 0x00, bitsCode, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
}

TEST(CSourceText, HeaderOnlyFileIsOneClosedLine) {
  // Exactly sixteen bytes fill one line, so "};" follows the sixteenth byte on that line. The head
  // line ends in LF but the closing line ends in CRLF.
  EXPECT_EQ(CSourceText(Header(16, 16, 2), false, 0),
            "unsigned char UserFont16x16_4[]= {\n"
            "0x00,0x00,0x10,0x10,0x4B,0x56,0x00,0x01,0x00,0x02,0x00,0x00,0x00,0x00,0x00,0x00};\r\n");
}

// A seventeenth byte starts a new line that holds only that byte and the closing "};".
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
  // 33 bytes give two full lines and a third with one byte. Height 0x11 reads as 17 and bits code
  // 0 gives digit 1, so series number 12 makes "_112".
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
    // Bits codes 0, 1 and 2 give 1, 2 and 4, as 1 shifted by the code. 0x22 masked to its low five
    // bits is 2, so it gives 4. The series number is appended directly after the digit, so 4 then
    // 12 reads "_412".
    EXPECT_EQ(CSourceHead(Header(c.width, c.height, c.bitsCode), c.inSeries, c.fileNumber), c.head);
  }
}

#ifndef _WIN32  // the machine's C compiler is not a program Windows can start
// The emitted array compiles with the system C compiler and holds the file's bytes.
TEST(CSourceText, CompilesAndHoldsTheFileBytes) {
  TempDir dir;
  // A missing compiler fails the test rather than skipping it.
  ASSERT_EQ(std::system("cc --version > /dev/null 2>&1"), 0) << "no C compiler (cc): run scripts/setup";
  Bytes file = Header(12, 24, 1);
  // 773 payload bytes make the array span many full lines plus a short last one. i*7 wraps modulo
  // 256, so every byte value pattern repeats.
  for (int i = 0; i < 3 * 256 + 5; ++i) file.push_back(static_cast<uint8_t>(i * 7));
  WriteBytes(dir / "font003.bin", file);
  // Bits code 1 gives digit 2 and series number 3, so the array is UserFont12x24_23, the name
  // main.c refers to.
  WriteText(dir / "font003.c", CSourceText(file, /*inSeries=*/true, 3));
  // The buffer has one spare byte, so a .bin longer than the array reads a different length and
  // exits 3. Exit 2 means the file could not be opened, and exit 4 means the bytes differ.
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
  // -Werror turns any warning about the emitted text into a failed compile.
  const std::string compile = "cc -std=c99 -Wall -Werror -o '" + program + "' '" + (dir / "main.c") + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  const int status = std::system(("'" + program + "' '" + (dir / "font003.bin") + "'").c_str());
  // std::system returns a wait status, so the exit code is only meaningful after WIFEXITED.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
}  // namespace cutimage
