/*
 * Tests SelectSourceImage and ResetCutState against a FakeWindow. The fake's chosenFiles queue
 * answers the file chooser, and a Visible snapshot of the CutState names and the window's boxes,
 * status and CutImage button is compared before and after. An accepted bitmap sets the source
 * path, derives the "Tar" target name and the bin and C patterns, fills the boxes, writes the
 * status, enables cutting and enters the file's folder. A refused choice shows one message and
 * keeps the names, and a cancel changes nothing. BinBase and NumberedFileName give the font data
 * file names.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "pipeline/cut_state.h"
#include "pipeline/font_file_names.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::CurrentDirectoryGuard;
using testing::FakeWindow;
using testing::MakeBmp16;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// A small 16-colour bitmap file for the chooser to return.
std::vector<uint8_t> Bitmap(int width, int height) {
  return MakeBmp16(width, height, [](int x, int y) { return static_cast<uint8_t>(x + y); });
}

// What the user sees and what the next commands use, to compare before and after.
struct Visible {
  // The CutState fields the selection sets.
  std::string SourcePath, SourceName, TargetBmpPath, TargetBmpName, BinPattern, CPattern;
  // The window's box texts and status line for the same names.
  std::string sourceBox, targetBmpBox, binBox, cBox, status;
  bool cutImageEnabled = false;
  // The defaulted comparison lets one EXPECT_EQ check every field.
  bool operator==(const Visible&) const = default;
};

// The initialiser follows the member order of Visible.
Visible Snapshot(const CutState& state, FakeWindow& window) {
  return {state.SourcePath,
          state.SourceName,
          state.TargetBmpPath,
          state.TargetBmpName,
          state.BinPattern,
          state.CPattern,
          window.texts[control::kSourceFileBox],
          window.texts[control::kTargetBmpFileBox],
          window.texts[control::kTargetBinFileBox],
          window.texts[control::kTargetCCodeBox],
          window.status,
          window.enabled[control::kCutImageButton]};
}

class SourceSelection : public ::testing::Test {
 protected:
  // Each test starts from a state reset and bound to the fake window.
  void SetUp() override { ResetCutState(state, window); }

  // Chooses path in the file chooser and runs the command.
  bool Choose(const std::optional<std::string>& path) {
    // The queued answer is what the chooser returns; std::nullopt is a cancelled chooser.
    window.chosenFiles.push_back(path);
    return SelectSourceImage(state);
  }

  CurrentDirectoryGuard directoryGuard;  // choosing a file moves the current directory
  TempDir dir;
  FakeWindow window;
  CutState state;
};

TEST_F(SourceSelection, ResetRemembersTheWindowAndStartDirAndEmptiesTheNames) {
  CutState fresh;
  fresh.SourceName = fresh.BinPattern = fresh.CPattern = fresh.TargetBmpName = "old";
  fresh.SourcePath = fresh.TargetBmpPath = "/old/path";
  FakeWindow other;
  other.enabled[control::kCutImageButton] = true;
  // Entering the temp folder first shows that StartDir is the current directory at reset time.
  ASSERT_TRUE(EnterDirectory(dir.path()));
  // The reset binds the state to another window and must clear its stale names and its enabled
  // button.
  ResetCutState(fresh, other);
  EXPECT_EQ(fresh.MainWindow, &other);
  EXPECT_EQ(fresh.StartDir, std::filesystem::current_path().string());
  EXPECT_FALSE(other.enabled[control::kCutImageButton]);
  EXPECT_EQ(Snapshot(fresh, other), Visible{});
}

TEST_F(SourceSelection, AcceptedChoicesDeriveEveryName) {
  ASSERT_TRUE(std::filesystem::create_directory(dir / "my.fonts"));
  struct Case {
    std::string relativePath;
    int width, height;
    std::string sourceName, targetBmpName, binPattern, cPattern, binBase, status;
  } cases[] = {
      {"hz16.bmp", 256, 128, "hz16.bmp", "Tarhz16.bmp", "hz16*.bin", "hz16*.c", "hz16",
       "Bmp width:256,height:128,Ready to cut!"},
      {"big.font.bmp", 8, 4, "big.font.bmp", "Tarbig.font.bmp", "big.font*.bin", "big.font*.c", "big.font",
       "Bmp width:8,height:4,Ready to cut!"},
      {"glyphs", 5, 3, "glyphs", "Targlyphs", "glyphs*.bin", "glyphs*.c", "glyphs",
       "Bmp width:5,height:3,Ready to cut!"},
      // A dotted folder never sends the font data files into the parent folder.
      {JoinPath("my.fonts", "glyphs"), 5, 3, "glyphs", "Targlyphs", "glyphs*.bin", "glyphs*.c",
       JoinPath("my.fonts", "glyphs"),
       "Bmp width:5,height:3,Ready to cut!"},
      // Top-down: accepted here, refused when cutting.
      {"down.bmp", 5, -3, "down.bmp", "Tardown.bmp", "down*.bin", "down*.c", "down",
       "Bmp width:5,height:-3,Ready to cut!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relativePath);
    // Each case lies in the temp folder, some of them in the dotted subfolder.
    const std::string path = dir / c.relativePath;
    std::vector<uint8_t> bytes = Bitmap(c.width, std::abs(c.height));
    // Writes the signed height little-endian into biHeight at bytes 22 to 25, so -3 becomes a
    // top-down header.
    for (int i = 0; i < 4; ++i) bytes[22 + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.height) >> (8 * i));
    WriteBytes(path, bytes);
    // Resetting per case keeps one case's names from standing in for the next.
    ResetCutState(state, window);

    ASSERT_TRUE(Choose(path));
    const std::string folder = FolderPart(path);
    // The boxes show the same names as the state, and TargetBmpPath joins the source's folder to
    // the target name.
    const Visible expected{path,         c.sourceName,   JoinPath(folder, c.targetBmpName), c.targetBmpName,
                           c.binPattern, c.cPattern,     c.sourceName,                      c.targetBmpName,
                           c.binPattern, c.cPattern,     c.status,                          true};
    EXPECT_EQ(Snapshot(state, window), expected);
    // The bin base keeps the full folder: in my.fonts/glyphs the dot belongs to the folder, so
    // nothing is cut.
    EXPECT_EQ(BinBase(state.SourcePath), dir / c.binBase);
    EXPECT_EQ(state.InfoHeader.biWidth, c.width);
    EXPECT_EQ(std::filesystem::current_path().string(), folder);
  }
  EXPECT_TRUE(window.messages.empty());
  // Each choice opened the chooser once, with the bitmap filter.
  EXPECT_EQ(window.filters, std::vector<std::string>(std::size(cases), "*.bmp|*.bmp|"));
}

// BinBase drops only the last extension of the file name, never a dot in a folder.
TEST(BinBase, FolderSeparatorAndStemOfTheFileName) {
  const std::pair<std::string, std::string> cases[] = {
      {"/fonts/hz16.bmp", "/fonts/hz16"},         {"/fonts/big.font.bmp", "/fonts/big.font"},
      {"/fonts/glyphs", "/fonts/glyphs"},         {"/x/my.fonts/glyphs", "/x/my.fonts/glyphs"},
      {"/x/my.fonts/a.b.bmp", "/x/my.fonts/a.b"}, {"name.bmp", "name"},
      {"/hz16.bmp", "/hz16"},
#ifdef _WIN32
      // Drive letters, either separator, shares; a dotted folder stays a folder.
      {"C:\\fonts\\hz16.bmp", "C:\\fonts\\hz16"},   {"C:\\my.fonts\\glyphs", "C:\\my.fonts\\glyphs"},
      {"D:/x.y\\a.b.bmp", "D:/x.y\\a.b"},            {"C:\\x\\my.fonts/glyphs", "C:\\x\\my.fonts/glyphs"},
      {"C:\\hz16.bmp", "C:\\hz16"},                 {"\\\\server\\share\\hz16.bmp", "\\\\server\\share\\hz16"},
#endif
  };
  for (const auto& [path, base] : cases) EXPECT_EQ(BinBase(path), base) << path;
  // The number is padded to three digits; 255 is written as it is, giving hz16255.c.
  EXPECT_EQ(NumberedFileName("/x/my.fonts/glyphs", 7, ".bin"), "/x/my.fonts/glyphs007.bin");
  EXPECT_EQ(NumberedFileName("/fonts/hz16", 255, ".c"), "/fonts/hz16255.c");
#ifdef _WIN32
  EXPECT_EQ(NumberedFileName("C:\\my.fonts\\glyphs", 7, ".bin"), "C:\\my.fonts\\glyphs007.bin");
#endif
}

TEST_F(SourceSelection, RefusedChoiceAfterAnAcceptedOneKeepsTheNamesAndEmptiesSourcePath) {
  const std::string good = dir / "hz16.bmp";
  WriteBytes(good, Bitmap(16, 8));
  std::vector<uint8_t> truecolour = Bitmap(16, 8);
  // Offset 28 is biBitCount: 14 bytes of file header plus 14 into the info header.
  truecolour[28] = 24;  // biBitCount
  std::vector<uint8_t> damaged = Bitmap(16, 8);
  damaged.resize(damaged.size() - 1);
  std::vector<uint8_t> shortFile = Bitmap(16, 8);
  shortFile.resize(30);  // "BM" and part of the info header only
  WriteText(dir / "notes.bmp", "these are notes, not a bitmap\n");
  WriteBytes(dir / "photo.bmp", truecolour);
  WriteBytes(dir / "damaged.bmp", damaged);
  WriteBytes(dir / "short.bmp", shortFile);

  ASSERT_TRUE(Choose(good));
  const Visible accepted = Snapshot(state, window);
  ASSERT_EQ(accepted.status, "Bmp width:16,height:8,Ready to cut!");

  // A 16-pixel row at 4 bits is 8 bytes, so 8 rows need 64. Pixels start at 118, after 14 + 40
  // header bytes and 64 palette bytes, and the truncated file has 118 + 64 - 1 = 181 bytes.
  const std::pair<std::string, std::string> cases[] = {
      {"notes.bmp", "Your select is not a bmp file,Please select another one"},
      {"photo.bmp", "This is not a 16 colors bmp file ,Please select another one"},
      {"short.bmp", "Your select is not a bmp file,Please select another one"},
      {"damaged.bmp",
       dir / "damaged.bmp" + ": the file is too short for its pixel rows (64 bytes from offset 118, the file has 181 bytes)"},
  };
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    window.messages.clear();
    EXPECT_FALSE(Choose(dir / name));
    EXPECT_EQ(window.messages, std::vector<std::string>{message});
    Visible expected = accepted;
    // A refusal empties only SourcePath; the names from the accepted choice stay.
    expected.SourcePath.clear();
    EXPECT_EQ(Snapshot(state, window), expected);
  }
  // Only the accepted choice wrote the status line.
  EXPECT_EQ(window.statusHistory.size(), 1u);  // no failure writes the status line
}

TEST_F(SourceSelection, CancelChangesNothing) {
  const std::string good = dir / "hz16.bmp";
  WriteBytes(good, Bitmap(16, 8));
  ASSERT_TRUE(Choose(good));
  const Visible accepted = Snapshot(state, window);
  // Moving to the root first shows that a cancelled choice leaves the current directory alone.
  ASSERT_TRUE(EnterDirectory("/"));
  const std::string root = CurrentDirectory();  // "/", or the drive's root on Windows

  EXPECT_FALSE(Choose(std::nullopt));
  EXPECT_EQ(Snapshot(state, window), accepted);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(CurrentDirectory(), root);

  // Cancelled before any accepted choice: CutImage stays disabled.
  ResetCutState(state, window);
  EXPECT_FALSE(Choose(std::nullopt));
  EXPECT_FALSE(window.enabled[control::kCutImageButton]);
  EXPECT_TRUE(state.SourcePath.empty());
}

TEST_F(SourceSelection, UnopenableChoiceShowsCanNotOpenFileAndKeepsThePath) {
  const std::string good = dir / "hz16.bmp";
  WriteBytes(good, Bitmap(16, 8));
  ASSERT_TRUE(Choose(good));
  const Visible accepted = Snapshot(state, window);

  const std::string missing = dir / "missing.bmp";
  EXPECT_FALSE(Choose(missing));
  EXPECT_EQ(window.messages, std::vector<std::string>{"Can not open file"});
  Visible expected = accepted;
  // Unlike a refused file, a path that cannot be opened stays in SourcePath, while every name
  // stays from the accepted choice.
  expected.SourcePath = missing;
  EXPECT_EQ(Snapshot(state, window), expected);
}

}  // namespace
}  // namespace cutimage
