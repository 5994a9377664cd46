// cutimage-cli's --config-dir, run as a process: every command refuses a folder
// that is not there, with the system's reason, before it reads or writes anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::kUnifont;
using testing::ProcessResult;
using testing::RunCli;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

TEST(CliConfigFolder, EveryCommandRefusesAConfigFolderThatIsNoFolder) {
  TempDir dir;
  WriteBytes(dir / "sheet.bmp", testing::MakeBmp16(8, 8, [](int x, int) { return uint8_t(x); }));
  WriteBytes(dir / "font000.bin", {1, 2, 3});
  WriteText(dir / "notes.txt", "text");
  const std::vector<std::vector<std::string>> commands = {
      {"cut", "sheet.bmp", "--width", "8", "--height", "8", "--cols", "1", "--rows", "1"},
      {"decompress", "font000.bin"},
      {"download", "font000.bin"},
      {"inspect", "font000.bin"},
      {"render", "font.txt", "--text", "A", "out.png"},
#ifdef CUTIMAGE_WITH_FONTS
      {"sheet", "--font", kUnifont, "--size", "16", "--chars", "65", "out.bmp"},
#endif
  };
  const struct {
    std::string folder;
    std::string reason;
  } folders[] = {{"nowhere", "No such file or directory"}, {"notes.txt", "Not a directory"}};
  const std::vector<std::string> before = dir.FileNames();
  for (const std::vector<std::string>& command : commands) {
    for (const auto& folder : folders) {
      SCOPED_TRACE(command[0] + " --config-dir " + folder.folder);
      std::vector<std::string> args = command;
      args.insert(args.end(), {"--config-dir", folder.folder});
      const ProcessResult result = RunCli(args, dir.path());
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(result.err, "Can not open the configuration folder " + folder.folder + ": " + folder.reason + "\n");
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(dir.FileNames(), before);
    }
  }
}

}  // namespace
}  // namespace cutimage
