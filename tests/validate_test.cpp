/*
 * Tests the checks a cut makes on its six boxes, run through RunCutImage as the user meets them.
 * The fixture writes a 100 x 50 source bitmap into a scratch folder and accepts it. Each table
 * case then rewrites that file at its own size, types the boxes, and compares four things: the
 * result, the single message shown, the status line, and the header size read back into the state.
 * Two more tests show that the parsed numbers reach the state even when the cut is refused, and
 * which message an unreadable, deleted or unset source gives.
 */
#include "pipeline/validate.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "pipeline/cut_command.h"
#include "pipeline/cut_state.h"
#include "platform/controls.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::CurrentDirectoryGuard;
using testing::FakeWindow;
using testing::MakeBmp16;
using testing::TempDir;
using testing::WriteBytes;

// These strings are compared character for character with what the window records. Any change of
// wording in the cut's messages must be made here too.
const std::string kInvalidNum = "Please input valid num:\nXNUM(>0)  YNUM>0  FontWidht>0,FontHeight>0";
const std::string kOddOffset = "Offset X must be multiple of 2";
const std::string kTooBig = "Font Width and Font Height must be less than 256!";
// The 100 and 50 are the source bitmap's width and height put into the text. The top-down case
// shows that a negative biHeight appears as -50.
const std::string kOutside100x50 = "Please input valid num:\n FontWidth<= 100,FontHeight<=50\n OffsetX<=100,OffsetY<=50";
const std::string kGrid100x50 =
    "Please input valid num:\n (FontWidth * XNUM+OffsetX)<= 100,(FontHeight * YNUM+OffsetY)<=50";

// 257000 is the 1000 columns by 257 rows of the last table case.
const std::string kTooManyGlyphs =
    "The grid holds 257000 glyphs; font data files can hold at most 256,000 (1,000 files of 256 glyphs)";

// A bitmap of width x |height| whose biHeight is height (negative: stored top-down).
std::vector<uint8_t> Bitmap(int width, int height) {
  // MakeBmp16 always writes a positive height, so the picture is built at the absolute height and
  // its biHeight is patched afterwards.
  std::vector<uint8_t> bytes = MakeBmp16(width, std::abs(height), [](int, int) { return 1; });
  // biHeight sits at byte 22, after the 14-byte file header, biSize and biWidth, stored
  // little-endian. The cast to uint32_t keeps a negative height's two's-complement bytes, so -50
  // writes CE FF FF FF.
  for (int i = 0; i < 4; ++i) bytes[22 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (8 * i));
  return bytes;
}

class Validation : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCutState(state, window);
    state.StartDir = dir.path();
    WriteBytes(source, Bitmap(100, 50));
    // A source must be accepted before RunCutImage will read it. Its messages are cleared next so
    // that each test sees only its own.
    ASSERT_TRUE(AcceptSourceImage(state, source));
    window.messages.clear();
  }

  // The cut checks the six boxes against the source before anything else; the
// checks are tested through it, as the user meets them.
// The six boxes in the order FontWidth, FontHeight, ColNum, RowNum, OffsetX, OffsetY.
  void Type(const std::array<std::string, 6>& boxes) {
    const int ids[] = {control::kFontWidthBox, control::kFontHeightBox, control::kColNumBox,
                       control::kRowNumBox,    control::kOffsetXBox,    control::kOffsetYBox};
    // The ids are listed in the same order as the array, so boxes[i] fills the box ids[i].
    for (int i = 0; i < 6; ++i) window.texts[ids[i]] = boxes[i];
  }

  // Members are destroyed in reverse order, so the guard goes last, after TempDir has removed the
  // folder.
  CurrentDirectoryGuard directoryGuard;
  TempDir dir;
  // Initialised from dir, so it must stay declared after dir.
  const std::string source = dir / "sheet.bmp";
  FakeWindow window;
  CutState state;
};

TEST_F(Validation, TestsInTheirOrderWithTheirExactMessages) {
  // Each grid check compares FontWidth * ColNum + OffsetX with the width. Ten columns of 10 from
  // offset 2 reach 102 > 100 and are refused. One column at OffsetX 100 reaches 110.
  struct Case {
    const char* name;
    int width, height;  // of the source bitmap at the time of the command
    std::array<std::string, 6> boxes;  // FontWidth, FontHeight, ColNum, RowNum, OffsetX, OffsetY
    std::string message;               // empty: accepted
  } cases[] = {
      {"all boxes empty", 100, 50, {"", "", "", "", "", ""}, kInvalidNum},
      {"a grid filling the bitmap", 100, 50, {"10", "10", "10", "5", "0", "0"}, ""},
      {"negative OffsetX names no offset", 100, 50, {"10", "10", "1", "1", "-2", "0"}, kInvalidNum},
      {"negative OffsetY", 100, 50, {"10", "10", "1", "1", "0", "-1"}, kInvalidNum},
      {"ColNum 0", 100, 50, {"10", "10", "0", "1", "0", "0"}, kInvalidNum},
      {"RowNum not a number", 100, 50, {"10", "10", "1", "abc", "0", "0"}, kInvalidNum},
      {"FontHeight beyond 32 bits reads 0", 100, 50, {"10", "2147483648", "1", "1", "0", "0"}, kInvalidNum},
      {"text after the digits is ignored", 100, 50, {"  10px", "10", "1", "1", "0", "0"}, ""},
      {"OffsetX 3", 100, 50, {"10", "10", "1", "1", "3", "0"}, kOddOffset},
      {"OffsetX 2", 100, 50, {"10", "10", "1", "1", "2", "0"}, ""},
      {"odd OffsetX before a width of 300", 100, 50, {"300", "10", "1", "1", "1", "0"}, kOddOffset},
      {"FontWidth 255 on a wide bitmap", 300, 300, {"255", "255", "1", "1", "0", "0"}, ""},
      {"FontWidth 256 on a wide bitmap", 300, 300, {"256", "10", "1", "1", "0", "0"}, kTooBig},
      {"FontHeight 256", 300, 300, {"10", "256", "1", "1", "0", "0"}, kTooBig},
      {"FontWidth 120 wider than 100", 100, 50, {"120", "10", "1", "1", "0", "0"}, kOutside100x50},
      {"FontHeight 51 higher than 50", 100, 50, {"10", "51", "1", "1", "0", "0"}, kOutside100x50},
      {"OffsetY 52 below 50", 100, 50, {"10", "10", "1", "1", "0", "52"}, kOutside100x50},
      {"grid one column too wide", 100, 50, {"10", "10", "10", "1", "2", "0"}, kGrid100x50},
      {"OffsetX equal to the width", 100, 50, {"10", "10", "1", "1", "100", "0"}, kGrid100x50},
      {"OffsetY equal to the height", 100, 50, {"10", "10", "1", "1", "0", "50"}, kGrid100x50},
      {"one row too many", 100, 50, {"10", "10", "1", "6", "0", "0"}, kGrid100x50},
      {"top-down bitmap", 100, -50, {"10", "10", "1", "1", "0", "0"},
       "Please input valid num:\n FontWidth<= 100,FontHeight<=-50\n OffsetX<=100,OffsetY<=-50"},
      // 128 x 2^24 = 2^31 would wrap to a negative sum in 32 bits and pass.
      {"FontWidth x ColNum beyond 32 bits", 300, 300, {"128", "10", "16777216", "1", "0", "0"},
       "Please input valid num:\n (FontWidth * XNUM+OffsetX)<= 300,(FontHeight * YNUM+OffsetY)<=300"},
      {"FontHeight x RowNum + OffsetY beyond 32 bits", 300, 300, {"10", "2", "1", "1073741824", "0", "2"},
       "Please input valid num:\n (FontWidth * XNUM+OffsetX)<= 300,(FontHeight * YNUM+OffsetY)<=300"},
      {"256000 glyphs", 1000, 256, {"1", "1", "1000", "256", "0", "0"}, ""},
      {"257000 glyphs", 1000, 257, {"1", "1", "1000", "257", "0", "0"}, kTooManyGlyphs},
  };
  // All cases share one fixture, so every piece of per-case window state is reset inside the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(source, Bitmap(c.width, c.height));  // the headers are read anew at every command
    Type(c.boxes);
    window.messages.clear();
    window.status.clear();
    window.answers.push_back(MessageAnswer::Yes);  // split a large grid
    EXPECT_EQ(RunCutImage(state), c.message.empty());
    // Only the accepted grid with 1000 columns is large enough to ask whether to split. Every
    // other accepted case expects no message at all.
    const std::vector<std::string> asked =
        c.message.empty() && c.boxes[2] == "1000" ? std::vector<std::string>{kSplitQuestion} : std::vector<std::string>{};
    EXPECT_EQ(window.messages, c.message.empty() ? asked : std::vector<std::string>{c.message});
    EXPECT_EQ(window.status, c.message.empty() ? "Cut ok" : "");  // a refusal writes no status
    // An unused Yes is dropped so that it cannot answer a later case's question.
    window.answers.clear();
    // The state's header follows the rewritten file whether the cut is refused or not. This shows
    // the headers are read before any check.
    EXPECT_EQ(state.InfoHeader.biWidth, c.width);
    EXPECT_EQ(state.InfoHeader.biHeight, c.height);
  }
}

TEST_F(Validation, TheSixNumbersAreKeptInTheStateAlsoWhenRefused) {
  // Leading spaces are skipped and digits are read up to the first non-digit. A number beyond 32
  // bits reads 0.
  Type({"12abc", "  7", "3", "2", "-4", "99999999999"});
  EXPECT_FALSE(RunCutImage(state));
  EXPECT_EQ(state.FontWidth, 12);
  EXPECT_EQ(state.FontHeight, 7);
  EXPECT_EQ(state.ColNum, 3);
  EXPECT_EQ(state.RowNum, 2);
  EXPECT_EQ(state.OffsetX, -4);
  EXPECT_EQ(state.OffsetY, 0);  // beyond 32 bits reads 0
}

TEST_F(Validation, ASourceThatCannotBeReadRefusesTheCommand) {
  Type({"10", "10", "1", "1", "0", "0"});
  ASSERT_TRUE(RunCutImage(state));

  std::vector<uint8_t> shortFile = Bitmap(100, 50);
  // 40 bytes is shorter than the 14-byte file header plus the 40-byte info header.
  shortFile.resize(40);
  WriteBytes(source, shortFile);
  EXPECT_FALSE(RunCutImage(state));

  ASSERT_TRUE(std::filesystem::remove(source));
  EXPECT_FALSE(RunCutImage(state));

  state.SourcePath.clear();  // after a refused choice
  EXPECT_FALSE(RunCutImage(state));
  // The truncated file is reported as not a bitmap. The deleted file and the empty path are both
  // reported as unopenable.
  EXPECT_EQ(window.messages, (std::vector<std::string>{"Your select is not a bmp file,Please select another one",
                                                       "Can not open file", "Can not open file"}));
}

}  // namespace
}  // namespace cutimage
