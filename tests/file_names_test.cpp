// Folders and files named in Chinese and Japanese, through cutimage-cli run as a
// process: the names travel as command line arguments, INI values and folder
// listings, and every file is created, listed, renamed and removed under them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/paths.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"
#ifdef _WIN32
#include "platform/wide_text.h"
#endif

namespace cutimage {
namespace {

using testing::ReadBytes;
using testing::RunCli;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

const std::string kFolder = "字库 フォント";   // a space too, for the command line's quoting
const std::string kStem = "漢字グリフ";

// 16 glyphs of 4 x 4 in a row, each a block of its own index.
std::vector<uint8_t> Sheet(int glyphs) {
  return testing::MakeBmp16(4 * glyphs, 4, [](int x, int) { return static_cast<uint8_t>(x / 4 % 16); });
}

std::vector<std::string> Cut(const std::string& source, int glyphs, bool compress) {
  std::vector<std::string> args = {"cut",    source, "--width", "4", "--height", "4", "--cols", std::to_string(glyphs),
                                   "--rows", "1",    "--bits",  "2"};
  if (compress) args.push_back("--compress");
  return args;
}

class NamedInAnyScript : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder))); }

  TempDir dir;
  const std::string folder = dir / kFolder;
  const std::string source = JoinPath(folder, kStem + ".bmp");
};

TEST_F(NamedInAnyScript, CutWritesListsAndReplacesTheOutputs) {
  WriteBytes(source, Sheet(300));  // 300 glyphs: two files
  testing::ProcessResult first = RunCli(Cut(source, 300, false));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(testing::SortedFileNames(folder),
            (std::vector<std::string>{"Tar" + kStem + ".bmp", kStem + ".bmp", kStem + "000.bin", kStem + "000.c",
                                      kStem + "001.bin", kStem + "001.c"}));

  // The next cut lists the folder and removes the old series of .bin files before it
  // writes (C sources are left alone).
  WriteBytes(source, Sheet(16));
  testing::ProcessResult second = RunCli(Cut(source, 16, true), folder);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.out, "Bmp width:64,height:4,Ready to cut!\nCut ok\n");
  EXPECT_EQ(testing::SortedFileNames(folder), (std::vector<std::string>{"Tar" + kStem + ".bmp", kStem + ".bmp",
                                                                        kStem + "000.bin", kStem + "000.c",
                                                                        kStem + "001.c"}));

  // Decompressed in place, it is the file an uncompressed cut writes.
  testing::ProcessResult decompressed = RunCli({"decompress", JoinPath(folder, kStem + "000.bin")});
  ASSERT_EQ(decompressed.exitCode, 0) << decompressed.err;
  const std::string plainFolder = dir / "未压缩";
  ASSERT_TRUE(std::filesystem::create_directory(NativePath(plainFolder)));
  WriteBytes(JoinPath(plainFolder, kStem + ".bmp"), Sheet(16));
  ASSERT_EQ(RunCli(Cut(JoinPath(plainFolder, kStem + ".bmp"), 16, false)).exitCode, 0);
  EXPECT_EQ(ReadBytes(JoinPath(folder, kStem + "000.bin")), ReadBytes(JoinPath(plainFolder, kStem + "000.bin")));
}

// CutImage.ini as a Windows editor saves it: CR LF lines, maybe a byte order mark;
// its File<n> names are UTF-8, or on Windows in the ANSI code page.
TEST_F(NamedInAnyScript, DownloadFromIniFindsFilesNamedInAnyScript) {
  WriteText(JoinPath(folder, "usb_cam770.ini"), "[Flash]\r\nImage=闪存.img\r\nSize=4096\r\n");
  WriteBytes(JoinPath(folder, kStem + "000.bin"), {0xA1, 0xA2});
  std::string ini = "\xEF\xBB\xBF[DownLoad]\r\nFile1=" + kStem + "000.bin\r\nAdd1=2\r\n";
#ifdef _WIN32
  // A name the ANSI code page can hold, whichever it is, in that code page.
  std::string ansiName;
  for (const std::string& candidate : {std::string("字库.bin"), std::string("café.bin")}) {
    if (std::optional<std::string> ansi = AnsiFromUtf8(candidate); ansi && !IsUtf8(*ansi)) {
      WriteBytes(JoinPath(folder, candidate), {0xB1});
      ini += "File2=" + *ansi + "\r\nAdd2=3\r\n";
      ansiName = candidate;
      break;
    }
  }
  ASSERT_NE(ansiName, "") << "the ANSI code page holds none of the names";
#endif
  WriteText(JoinPath(folder, "CutImage.ini"), ini);

  testing::ProcessResult result = RunCli({"download", "--from-ini", "1", "--config-dir", folder}, dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  std::vector<uint8_t> flash(4096, 0xFF);
  flash[2 * 512] = 0xA1;
  flash[2 * 512 + 1] = 0xA2;
  EXPECT_EQ(ReadBytes(JoinPath(folder, "闪存.img")), flash);
#ifdef _WIN32
  result = RunCli({"download", "--from-ini", "2", "--config-dir", folder}, dir.path());
  ASSERT_EQ(result.exitCode, 0) << ansiName << "\n" << result.err << result.out;
  flash[3 * 512] = 0xB1;
  EXPECT_EQ(ReadBytes(JoinPath(folder, "闪存.img")), flash);
#endif
}

}  // namespace
}  // namespace cutimage
