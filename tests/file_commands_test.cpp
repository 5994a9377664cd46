// The commands on named files through any window (the browser module's as well as
// the command line's): the file goes to the command without the window's chooser,
// and the answer to "limited in 256 ?" is shown with the question, or the window
// is asked when there is none.
#include "pipeline/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/cut_command.h"
#include "platform/controls.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::FakeWindow;
using testing::TempDir;

TEST(FileCommands, TheSplitAnswerIsShownWithTheQuestionOrTheWindowIsAsked) {
  const std::string question = kSplitQuestion;
  struct Case {
    const char* name;
    std::optional<bool> split;
    std::optional<MessageAnswer> windowAnswer;  // what the window would answer if asked
    std::string message;
    bool series;
  } cases[] = {
      {"split", true, MessageAnswer::No, question + " Yes", true},
      {"one file", false, MessageAnswer::Yes, question + " No", false},
      {"the window answers Yes", std::nullopt, MessageAnswer::Yes, question, true},
      {"the window answers No", std::nullopt, MessageAnswer::No, question, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::CurrentDirectoryGuard guard;  // the chosen file's folder becomes the current one
    TempDir dir;
    // 17 x 16 glyphs of 2 x 1 pixels: 272, more than a file holds.
    testing::WriteBytes(dir / "sheet.bmp", testing::MakeBmp16(34, 16, [](int x, int y) { return uint8_t(x ^ y); }));
    CutRequest request;
    request.Grid = {2, 1, 17, 16};
    request.Bits = 2;
    request.Compress = true;
    FakeWindow window;
    window.answers.push_back(*c.windowAnswer);

    EXPECT_TRUE(CutFile(window, dir / "sheet.bmp", request, dir.path(), c.split));
    EXPECT_EQ(window.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(window.filters.empty());  // the window's chooser was not asked
    EXPECT_EQ(window.texts[control::kColNumBox], "17");
    EXPECT_TRUE(window.checked[control::k2BitsRadio]);
    EXPECT_TRUE(window.checked[control::kCompressCheck]);
    EXPECT_EQ(window.status, "Cut ok");
    EXPECT_TRUE(std::filesystem::exists(dir / "sheet000.bin"));
    EXPECT_EQ(std::filesystem::exists(dir / "sheet001.bin"), c.series);
  }
}

}  // namespace
}  // namespace cutimage
