// cutimage-cli's --config-dir, run as a process: every command refuses a folder
// that is not there, with the system's reason, before it reads or writes anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.h"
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

// Each command runs as a process in the temporary folder with a --config-dir that does not exist
// or that is a plain file. The reasons are the system's texts for those two errors. Every run must
// exit 1 with only the one message on stderr, nothing on stdout, and the folder's files unchanged.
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
  // The listing is taken before any run. out.png and out.bmp appearing, or font files being
  // rewritten, would show that a command went on past the bad folder.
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

// A CutImage.ini that is there but gives nothing is said once, with the reason, and
// the command goes on with the default palette: as it would without the file.
TEST(CliConfigFolder, EveryCommandSaysOnceWhyItsConfigurationCannotBeRead) {
  TempDir dir;
  WriteBytes(dir / "sheet.bmp", testing::MakeBmp16(8, 8, [](int x, int) { return uint8_t(x); }));
  WriteBytes(dir / "font000.bin", {1, 2, 3});
  std::filesystem::create_directory(dir / "plain");
  std::filesystem::create_directory(dir / "folder");
  // A folder named CutImage.ini exists but cannot be read as a file.
  std::filesystem::create_directory(dir / "folder/CutImage.ini");
  std::filesystem::create_directory(dir / "utf16");
  // A UTF-16 byte-order mark with NUL bytes after each character.
  WriteBytes(dir / "utf16/CutImage.ini", {0xFF, 0xFE, '[', 0, 'P', 0, ']', 0});
  const std::vector<std::vector<std::string>> commands = {
      {"cut", "sheet.bmp", "--width", "8", "--height", "8", "--cols", "1", "--rows", "1"},
      {"decompress", "font000.bin"},
      {"inspect", "font000.bin"},
#ifdef CUTIMAGE_WITH_FONTS
      {"sheet", "--font", kUnifont, "--size", "16", "--chars", "65", "out.bmp"},
#endif
  };
  const struct {
    std::string folder;
    std::string reason;
  } configs[] = {
      {"folder", "it is a folder"},
      {"utf16", "it holds NUL bytes, so it is no text the settings can be read from (save it as UTF-8)"},
  };
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> plainArgs = command;
    plainArgs.insert(plainArgs.end(), {"--config-dir", "plain"});
    // An empty configuration folder gives the baseline: the run as if no configuration file were
    // there. Each unreadable configuration must match it except for the note.
    const ProcessResult plain = RunCli(plainArgs, dir.path());
    for (const auto& config : configs) {
      SCOPED_TRACE(command[0] + " --config-dir " + config.folder);
      std::vector<std::string> args = command;
      args.insert(args.end(), {"--config-dir", config.folder});
      const ProcessResult result = RunCli(args, dir.path());
      // The file named as the system joins paths (a backslash on Windows).
      const std::string note = "Can not read the configuration file " + JoinPath(config.folder, "CutImage.ini") +
                               ": " + config.reason + ". The default palette is used.\n";
      EXPECT_EQ(result.exitCode, plain.exitCode);
      std::string expectedOut = plain.out;  // sheet's cut line names the folder
      if (size_t at = expectedOut.find("--config-dir plain"); at != std::string::npos) {
        // Only the first occurrence is replaced.
        expectedOut.replace(at, std::string("--config-dir plain").size(), "--config-dir " + config.folder);
      }
      EXPECT_EQ(result.out, expectedOut);
      // The note must appear exactly once, before whatever the baseline run wrote to stderr.
      EXPECT_EQ(result.err, note + plain.err);
    }
  }
}

}  // namespace
}  // namespace cutimage
