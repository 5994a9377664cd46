// cutimage-cli's cut and sheet killed with SIGKILL at points spread over their writes:
// every output left is whole (the bytes of one run or of the other, never a mix or a
// piece), and the next run clears the scratch files. The runs alternate between two
// requests whose outputs differ, so that an output cut short or half replaced shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "tests/support/font_file_check.h"
#include "tests/support/process.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::ReadBytes;
using testing::TempDir;

constexpr int kKills = 24;

using Outputs = std::map<std::string, std::vector<uint8_t>>;  // file name -> bytes

// The files in folder but the inputs and the scratch files.
Outputs OutputsIn(const std::string& folder, const std::set<std::string>& inputs) {
  Outputs files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!inputs.contains(name) && !name.ends_with(kScratchSuffix)) files[name] = ReadBytes(entry.path().string());
  }
  return files;
}

// A command run twice over, with two requests that write the same file names.
struct KillCase {
  std::set<std::string> inputs;                                  // the files the command reads
  std::function<void(const std::string& folder, int request)> prepare;  // before a run of request 0 or 1
  std::function<std::vector<std::string>(const std::string& folder, int request)> args;
};

// Runs each request to its end in a folder of its own: the outputs it writes.
Outputs WholeRun(const KillCase& c, int request) {
  TempDir folder;
  c.prepare(folder.path(), request);
  testing::ProcessResult whole = testing::RunCli(c.args(folder.path(), request), folder.path());
  EXPECT_EQ(whole.exitCode, 0) << whole.err;
  return OutputsIn(folder.path(), c.inputs);
}

// Kills the runs of c, alternating its two requests, at delays spread over the time its
// writes take, and checks every output after each kill.
void KillDuringWrites(const KillCase& c) {
  const Outputs expected[2] = {WholeRun(c, 0), WholeRun(c, 1)};
  ASSERT_FALSE(expected[0].empty());
  for (const auto& [name, bytes] : expected[0]) {
    ASSERT_TRUE(expected[1].contains(name)) << name;
    ASSERT_NE(expected[1].at(name), bytes) << name << ": the two requests must write different bytes";
  }

  TempDir folder;
  c.prepare(folder.path(), 0);
  ASSERT_EQ(testing::RunCli(c.args(folder.path(), 0), folder.path()).exitCode, 0);

  // How long the writes take here (the shorter of two runs), to spread the kills over them.
  auto writing = std::chrono::microseconds::max();
  for (int request : {1, 0}) {
    c.prepare(folder.path(), request);
    const testing::KillOutcome whole = testing::RunAndKillWhileWriting(
        CUTIMAGE_CLI_PATH, c.args(folder.path(), request), folder.path(), std::chrono::hours(1));
    ASSERT_TRUE(whole.wasWriting && !whole.killed);
    writing = std::min(writing, whole.writing);
  }

  // Kills that land after the writes end prove nothing. The machine may be less busy than
  // when the writes were timed: a run that ends before its kill shortens the delays, and
  // the runs go on until kKills have been killed while writing. On a busy machine the
  // watcher may wake only after a run's last write, however short the delay: a quarter of
  // the kills is the least that must land.
  int killedWhileWriting = 0;
  for (int run = 0; killedWhileWriting < kKills && run < 4 * kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run) + ", writes timed at " + std::to_string(writing.count()) + " us");
    const int request = run % 2;
    c.prepare(folder.path(), request);
    const testing::KillOutcome outcome = testing::RunAndKillWhileWriting(
        CUTIMAGE_CLI_PATH, c.args(folder.path(), request), folder.path(), writing * (run % kKills) / kKills);
    if (outcome.wasWriting && outcome.killed) {
      ++killedWhileWriting;
    } else if (outcome.wasWriting) {
      writing = writing * 3 / 4;
    }
    for (const auto& [name, bytes] : OutputsIn(folder.path(), c.inputs)) {
      ASSERT_TRUE(expected[0].contains(name)) << name << " is no output of the command";
      EXPECT_TRUE(bytes == expected[0].at(name) || bytes == expected[1].at(name))
          << name << " is neither output whole (" << bytes.size() << " bytes)";
    }
  }
  EXPECT_GE(killedWhileWriting, kKills / 4);

  const std::string leftover = folder.path() + "/" + expected[0].begin()->first + kScratchSuffix;
  testing::WriteBytes(leftover, {1, 2});  // a kill's leftover, for certain
  c.prepare(folder.path(), 1);
  testing::ProcessResult next = testing::RunCli(c.args(folder.path(), 1), folder.path());
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(testing::ScratchFilesIn(folder.path()), std::vector<std::string>{});
  EXPECT_EQ(OutputsIn(folder.path(), c.inputs), expected[1]);
}

TEST(Kill, TheCutLeavesEveryOutputWhole) {
  // Two sheets of 2,560 glyphs of 16 x 16: the target bitmap, ten font data files
  // and their C sources.
  std::vector<uint8_t> sheets[2];
  for (int request : {0, 1}) {
    std::mt19937 random(3 + request);
    sheets[request] = testing::MakeBmp16(1024, 640, [&](int x, int y) {
      return static_cast<uint8_t>((x / 3 + y / 5) % 7 == request ? random() % 4 : 0);
    });
  }
  KillDuringWrites({{"sheet.bmp"},
                    [&](const std::string& folder, int request) {
                      testing::WriteBytes(folder + "/sheet.bmp", sheets[request]);
                    },
                    [](const std::string& folder, int) -> std::vector<std::string> {
                      return {"cut", folder + "/sheet.bmp", "--width", "16", "--height", "16", "--cols", "64",
                              "--rows", "40", "--bits", "2", "--compress", "--split", "--config-dir", folder};
                    }});
}

#ifdef CUTIMAGE_WITH_FONTS
TEST(Kill, TheSheetLeavesEveryOutputWhole) {
  // The CJK block from Unifont, from its first character or its second: the sheet (2.7 MB,
  // long enough to write that a kill lands in it), its character map text, and the map's C
  // source and header.
  KillDuringWrites({{},
                    [](const std::string&, int) {},
                    [](const std::string& folder, int request) -> std::vector<std::string> {
                      return {"sheet", "--font", testing::kUnifont, "--size", "16", "--chars",
                              request == 0 ? "0x4E00-0x9FFF" : "0x4E01-0x9FFF", "--config-dir", folder,
                              folder + "/cjk.bmp"};
                    }});
}
#endif

}  // namespace
}  // namespace cutimage
