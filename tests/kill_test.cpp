// cutimage-cli cut killed with SIGKILL at points spread over its run: whatever it
// leaves is complete, and the next run on the same source clears its scratch files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/font_file_check.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::ReadBytes;
using testing::TempDir;

constexpr int kKills = 24;

std::vector<std::string> CutArgs(const std::string& folder) {
  return {"cut", folder + "/sheet.bmp", "--width", "16", "--height", "16", "--cols", "64", "--rows", "40",
          "--bits", "2", "--compress", "--split", "--config-dir", folder};
}

// Every .bin is a complete font data file and every .c a complete array.
void ExpectOnlyCompleteOutputs(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".bin")) {
      EXPECT_EQ(testing::FontFileProblem(ReadBytes(entry.path().string())), "") << name;
    } else if (name.ends_with(".c")) {
      const std::vector<uint8_t> bytes = ReadBytes(entry.path().string());
      EXPECT_EQ(testing::CSourceProblem(std::string(bytes.begin(), bytes.end())), "") << name;
    }
  }
}

TEST(Kill, EveryKillLeavesOnlyCompleteFiles) {
  TempDir folder;
  std::mt19937 random(3);
  testing::WriteBytes(folder / "sheet.bmp", testing::MakeBmp16(1024, 640, [&](int x, int y) {
                        return static_cast<uint8_t>((x / 3 + y / 5) % 7 == 0 ? random() % 4 : 0);
                      }));

  // How long a whole run takes here (the faster of two), to spread the kills over it.
  auto runTime = std::chrono::microseconds::max();
  for (int run = 0; run < 2; ++run) {
    const auto start = std::chrono::steady_clock::now();
    testing::ProcessResult whole = testing::RunCli(CutArgs(folder.path()), folder.path());
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    runTime = std::min(runTime, std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - start));
  }

  int killedMidRun = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    const auto delay = runTime * kill / kKills;
    killedMidRun += testing::RunAndKill(CUTIMAGE_CLI_PATH, CutArgs(folder.path()), folder.path(), delay);
    ExpectOnlyCompleteOutputs(folder.path());
  }
  EXPECT_GE(killedMidRun, kKills / 4);  // the kills did land during runs (timing varies on a busy machine)

  testing::WriteBytes(folder / "sheet010.bin.cutimage-part", {1, 2});  // a kill's leftover, for certain
  testing::ProcessResult next = testing::RunCli(CutArgs(folder.path()), folder.path());
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(testing::ScratchFilesIn(folder.path()), std::vector<std::string>{});
  ExpectOnlyCompleteOutputs(folder.path());
}

}  // namespace
}  // namespace cutimage
