/*
 * Checks the decompress command in two parts. First, how a .bin path maps to its .c path and file
 * number. Second, how RunDecompress handles a file picked through FakeWindow: it rewrites a
 * compressed font data file in place as its plain bytes and writes a C source dump beside it.
 * Choices are taken from window.chosenFiles in order, and std::nullopt stands for a cancelled
 * dialog. Refused, missing and cancelled choices must leave the folder as it was, with at most one
 * message.
 */
#include "pipeline/decompress_command.h"

#include <gtest/gtest.h>

#include "fontdata/c_source.h"
#include "fontdata/font_header.h"
#include "fontdata/nibble_rle.h"
#include "pipeline/font_file_names.h"
#include "platform/paths.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::CurrentDirectoryGuard;
using testing::FakeWindow;
using testing::ReadBytes;
using testing::ReadText;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;
using Bytes = std::vector<uint8_t>;

// Two 16 x 16 glyphs at 4 bits, as the writers make them.
Bytes PlainFontFile() {
  // Gives 256 payload bytes, enough for two 16 x 16 glyphs at 4 bits (512 pixels, two a byte). The
  // first 100 bytes are zero; each later byte repeats i / 16 in both nibbles, from 0x66 at i = 100
  // to 0xFF at i = 255, so the data holds long runs.
  Bytes file;
  AppendFontHeader(MakePlainHeader(2, 16, 16, 4), file);
  for (int i = 0; i < 256; ++i) file.push_back(i < 100 ? 0x00 : static_cast<uint8_t>(i / 16 * 0x11));
  return file;
}

// The trailing notes show where the number comes from: the last five characters of the C path,
// read as a leading decimal integer. So "-12.c" gives -12, " 7a.c" gives 7, and "enu.c", "/ab.c"
// or a path shorter than five characters give 0.
TEST(FontFileNames, CSourcePathAndFileNumber) {
  struct Case {
    const char* binPath;
    const char* cPath;
    int32_t fileNumber;
  } cases[] = {
      {"/fonts/menu003.bin", "/fonts/menu003.c", 3},
      {"/fonts/menu012.bin", "/fonts/menu012.c", 12},
      {"/fonts/font999.bin", "/fonts/font999.c", 999},
      {"/fonts/menu.bin", "/fonts/menu.c", 0},  // "enu.c"
      {"/fonts/ab.bin", "/fonts/ab.c", 0},      // "/ab.c"
      {"/fonts/x-12.bin", "/fonts/x-12.c", -12},
      {"/fonts/x 7a.bin", "/fonts/x 7a.c", 7},
      {"a.bin", "a.c", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSourcePathFor(c.binPath), c.cPath);
    EXPECT_EQ(FileNumberFromCPath(c.cPath), c.fileNumber) << c.cPath;
  }
}

class RunDecompressTest : public ::testing::Test {
 protected:
  // Restores the working directory after each test, because RunDecompress leaves the current
  // directory set to the chosen file's folder.
  CurrentDirectoryGuard guard;
  TempDir dir;
  FakeWindow window;
};

TEST_F(RunDecompressTest, DecompressesInPlaceAndWritesTheCSource) {
  struct Case {
    const char* name;
    std::vector<std::string> besides;  // other files of the folder
    const char* chosen;
    const char* cName;
    const char* head;
  } cases[] = {
      {"series file", {"font001.bin"}, "font003.bin", "font003.c", "unsigned char UserFont16x16_43[]= {"},
      {"single file", {}, "font000.bin", "font000.c", "unsigned char UserFont16x16_4[]= {"},
      // menu.bin probes m001.bin; the number read from "enu.c" is 0
      {"name without a number", {"m001.bin"}, "menu.bin", "menu.c", "unsigned char UserFont16x16_40[]= {"},
  };
  const Bytes plain = PlainFontFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    for (const std::string& name : c.besides) WriteBytes(folder / name, plain);
    WriteBytes(folder / c.chosen, CompressFontBytes(plain));
    window.chosenFiles.push_back(folder / c.chosen);

    ASSERT_TRUE(RunDecompress(window));
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(ReadBytes(folder / c.chosen), plain);
    const std::string text = ReadText(folder / c.cName);
    const std::string dump = CSourceText(plain, false, 0);
    EXPECT_EQ(text.substr(0, text.find('\n')), c.head);
    EXPECT_EQ(text.substr(text.find('\n')), dump.substr(dump.find('\n')));  // the decompressed bytes
    EXPECT_EQ(folder.FileNames().size(), c.besides.size() + 2);  // no scratch file anywhere
    EXPECT_EQ(CurrentDirectory(), folder.path());
  }
  // Each of the three cases opens one dialog, and each dialog is filtered to .bin files.
  EXPECT_EQ(window.filters, std::vector<std::string>(3, "*.bin|*.bin|"));
}

TEST_F(RunDecompressTest, RefusedFilesGetOneMessageAndStayAsTheyWere) {
  const std::string binPath = dir / "font000.bin";
  // Builds a header for one 8 x 2 glyph and marks it compressed, then appends one run byte, 0x0F,
  // at offset 16, whose count the decoder refuses.
  Bytes countOfZero;
  AppendFontHeader(MakePlainHeader(1, 8, 2, 4), countOfZero);
  countOfZero[kCompressedMarkerOffset] = kCompressedMarker;
  countOfZero.push_back(0x0F);
  struct Case {
    const char* name;
    Bytes file;
    std::string message;
  } cases[] = {
      {"plain file", PlainFontFile(), binPath + ": not a compressed font data file"},
      {"15 bytes", Bytes(15, 0x44), binPath + ": shorter than the 16-byte font data header"},
      {"count of 0", countOfZero, binPath + ": run byte 0x0F at offset 16 has a count of 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(binPath, c.file);
    // A stale .c beside the file must survive a refusal untouched, as must the .bin itself.
    WriteText(dir / "font000.c", "old");
    window.messages.clear();
    window.chosenFiles.push_back(binPath);
    EXPECT_FALSE(RunDecompress(window));
    EXPECT_EQ(window.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(ReadBytes(binPath), c.file);
    EXPECT_EQ(ReadText(dir / "font000.c"), "old");
    EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"font000.bin", "font000.c"}));
  }
}

TEST_F(RunDecompressTest, MissingFileGetsOneMessageAndNothingIsMade) {
  window.chosenFiles.push_back(dir / "font000.bin");
  EXPECT_FALSE(RunDecompress(window));
  EXPECT_EQ(window.messages, std::vector<std::string>{"Can not open bin file"});
  EXPECT_TRUE(dir.FileNames().empty());
}

TEST_F(RunDecompressTest, CancelChangesNothing) {
  const Bytes compressed = CompressFontBytes(PlainFontFile());
  WriteBytes(dir / "font000.bin", compressed);
  const std::string before = CurrentDirectory();
  window.chosenFiles.push_back(std::nullopt);
  EXPECT_FALSE(RunDecompress(window));
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(ReadBytes(dir / "font000.bin"), compressed);
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"font000.bin"});
  EXPECT_EQ(CurrentDirectory(), before);
}

}  // namespace
}  // namespace cutimage
