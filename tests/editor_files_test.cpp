// The sheet editor's files (pipeline/sheet_editor.h): a sheet opened with the grid
// of the boxes or of its character map and its glyphs named from the map; Save and
// Save As as the standard bitmap, a failure at each step of the write leaving the
// file as it was; the recovery file written, offered, restored and removed; and the
// question before a cut.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "edit/drawing.h"
#include "image/bmp16.h"
#include "pipeline/sheet_editor.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "tests/support/fake_window.h"
#include "tests/support/sheet_rows.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::FakeWindow;
using testing::ReadBytes;
using testing::RowsOf;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

// 12 x 4 pixels: three cells of 4 x 4, glyph 1 with a diagonal.
const std::vector<std::string> kSheetRows = {"000010000000", "000001000000", "000000100000", "000000010000"};
// Three 4 x 4 cells in one row, laid over the 12 x 4 sheet with no offset.
constexpr SheetGrid kGrid = {4, 4, 3, 1, 0, 0};

// Gives each of the 16 entries its own colour: red is entry * 16 and blue is 255 - entry.
// Comparing palettes therefore catches any entry that was moved or lost.
Palette16 SheetPalette() {
  Palette16 palette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    palette.Set(entry, uint8_t(entry * 16), 0, uint8_t(255 - entry));
  }
  return palette;
}

// Builds the 16-colour bitmap of kSheetRows, turning each digit character into its colour index.
std::vector<uint8_t> SheetFile() {
  return testing::MakeBmp16(
      12, 4, [](int x, int y) { return uint8_t(kSheetRows[size_t(y)][size_t(x)] - '0'); }, SheetPalette());
}

// The cut request of the boxes. Unless a test asks otherwise, it uses 4 bits.
CutRequest Boxes(const SheetGrid& grid, int bits = 4) { return RequestOfGrid(grid, bits); }

// Opens the sheet with the given boxes. A refusal is reported with its message as a test failure.
SheetEditor OpenOrFail(const std::string& path, const CutRequest& boxes = Boxes(kGrid)) {
  Result<SheetEditor> editor = SheetEditor::Open(path, boxes);
  EXPECT_TRUE(editor) << editor.error();
  return std::move(*editor);
}

// A line from a point to itself paints a single pixel as one undo step, which sets the sheet's
// Changed flag.
void Paint(SheetEditor& editor, PixelPoint point, uint8_t index) {
  ASSERT_TRUE(DrawLine(editor.Edit(), point, point, index));
}

// The user's state folder in the test's folder.
#ifdef _WIN32
constexpr const char* kStateVariable = "LOCALAPPDATA";
// The folder name that the test at the state folder expects under the state variable's path.
constexpr const char* kStateFolderName = "CutImage";
#else
// On other systems, the variable and folder name that RecoveryPathInStateFolder is expected to
// use.
constexpr const char* kStateVariable = "XDG_STATE_HOME";
constexpr const char* kStateFolderName = "cutimage";
#endif

// Each test gets a temporary folder holding glyphs.bmp, with the state variable pointed at the
// folder's "state". Recovery files that fall back to the state folder therefore stay inside the
// test's folder.
class EditorFiles : public ::testing::Test {
 protected:
  // The variable's old value is kept before it is replaced, so that TearDown can put it back.
  void SetUp() override {
    const char* state = std::getenv(kStateVariable);
    savedState = state == nullptr ? std::nullopt : std::optional<std::string>(state);
    testing::SetEnvironment(kStateVariable, dir / "state");
    sheetPath = dir / "glyphs.bmp";
    WriteBytes(sheetPath, SheetFile());
  }
  void TearDown() override {
    // The fault hook is global, so it is cleared after every test. A test that stopped early then
    // cannot make a later test's file writes fail.
    SetFileFaultHook(nullptr);
    if (savedState) {
      testing::SetEnvironment(kStateVariable, *savedState);
    } else {
      testing::ClearEnvironment(kStateVariable);
    }
  }

  // Empty when the variable was not set. TearDown then removes the variable instead of setting it
  // to an empty value.
  std::optional<std::string> savedState;

  TempDir dir;
  std::string sheetPath;
  // A fixed starting time, so that whether a recovery write is due depends only on the offsets the
  // tests add to it.
  const WallTime start = WallTime(std::chrono::seconds(1714564800));  // 2024-05-01 12:00 UTC
};

TEST_F(EditorFiles, TheGridComesFromTheBoxesOrFromTheCharacterMap) {
  SheetEditor plain = OpenOrFail(sheetPath, Boxes(kGrid, 2));
  EXPECT_FALSE(plain.GridFromMap());
  EXPECT_EQ(plain.Request().Grid.FontWidth, 4);
  EXPECT_EQ(plain.Request().Grid.ColNum, 3);
  EXPECT_EQ(plain.Request().Bits, 2);
  EXPECT_EQ(RowsOf(plain.Edit()), kSheetRows);
  EXPECT_EQ(plain.Edit().Palette(), SheetPalette());
  EXPECT_EQ(plain.GlyphName(1), "Glyph 1");
  EXPECT_TRUE(plain.Warnings().empty());

  // The map's header gives cells of 6 x 2, 2 to a row, and 1 bit, overriding the boxes' grid and
  // bits. On the 12 x 4 sheet this makes 2 columns, and 4 / 2 = 2 rows fill the height.
  WriteText(dir / "glyphs.txt",
            "# cutimage sheet: cell 6x2, 2 a row, 1 bit\n0 U+0045 4 0 0 1 1\n1 U+0020 4 0 0 0 0\n3 U+4E2D 6 0 0 6 2\n");
  SheetEditor mapped = OpenOrFail(sheetPath, Boxes(kGrid, 4));
  EXPECT_TRUE(mapped.GridFromMap());
  EXPECT_EQ(mapped.Edit().Grid(), (SheetGrid{6, 2, 2, 2, 0, 0})) << "the rows that fill the sheet";
  EXPECT_EQ(mapped.Request().Bits, 1);
  // A mapped glyph is named by its number, its code point and the character. U+0020 gets no
  // character after it, and glyph 2, absent from the map, keeps its number alone.
  EXPECT_EQ(mapped.GlyphName(0), "Glyph 0: U+0045 E");
  EXPECT_EQ(mapped.GlyphName(1), "Glyph 1: U+0020");
  EXPECT_EQ(mapped.GlyphName(2), "Glyph 2");
  EXPECT_EQ(mapped.GlyphName(3), "Glyph 3: U+4E2D \xE4\xB8\xAD");
  // Rows added through the editor's sheet also change its request's grid: RowNum goes from 2 to 3.
  ASSERT_TRUE(mapped.Edit().AddCellRows(1));
  EXPECT_EQ(mapped.Request().Grid.RowNum, 3);

  // A map written by hand names the glyphs; the grid stays the boxes'.
  WriteText(dir / "glyphs.txt", "0 U+0041\n2 U+00E9\n");
  // Without the header line, the map only names glyphs, and the grid stays the one from the boxes.
  SheetEditor handMade = OpenOrFail(sheetPath, Boxes(kGrid));
  EXPECT_FALSE(handMade.GridFromMap());
  EXPECT_EQ(handMade.Edit().Grid(), kGrid);
  EXPECT_EQ(handMade.GlyphName(2), "Glyph 2: U+00E9 \xC3\xA9");

  // The header still sets the grid, but a 3-field line damages the map. Every glyph then goes
  // unnamed and a single warning is given. The header line with its newline is 43 bytes, so the
  // bad line starts at byte offset 43.
  WriteText(dir / "glyphs.txt", "# cutimage sheet: cell 6x2, 2 a row, 1 bit\n0 U+0041 4\n");
  SheetEditor damaged = OpenOrFail(sheetPath, Boxes(kGrid));
  EXPECT_TRUE(damaged.GridFromMap());
  EXPECT_EQ(damaged.GlyphName(0), "Glyph 0");
  ASSERT_EQ(damaged.Warnings().size(), 1u);
  EXPECT_EQ(damaged.Warnings()[0], dir / "glyphs.txt" +
                                       ": damaged at byte offset 43 (line 2): a line of 3 fields; a map line is "
                                       "\"N U+XXXX\" or \"N U+XXXX ADVANCE X Y W H\"; the glyphs are named by their "
                                       "numbers alone");

  // A file that is not a bitmap is refused with kNotABmpFile instead of being opened.
  WriteText(dir / "note.bmp", "not a bitmap");
  Result<SheetEditor> refused = SheetEditor::Open(dir / "note.bmp", Boxes(kGrid));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), kNotABmpFile);
}

TEST_F(EditorFiles, SaveWritesTheStandardBitmapAndSaveAsAnotherFile) {
  // The file stored top-down: the save writes it as the cut's standard bitmap.
  std::vector<uint8_t> topDown = SheetFile();
  // In the bitmap standard, the height is stored at byte 22, and a negative height means the rows
  // are stored top-down.
  const int32_t negativeHeight = -4;
  std::memcpy(topDown.data() + 22, &negativeHeight, 4);
  // The pixel rows follow the 14-byte file header, the 40-byte info header and 16 four-byte
  // palette entries, so they start at byte 118. Twelve 4-bit pixels make 6 bytes, padded to 8 per
  // row. The loop reverses the order of the 4 rows.
  std::vector<uint8_t> rows(topDown.begin() + 118, topDown.end());
  for (size_t row = 0; row < 4; ++row) {  // 8 bytes a row
    std::copy_n(rows.begin() + ptrdiff_t((3 - row) * 8), 8, topDown.begin() + ptrdiff_t(118 + row * 8));
  }
  WriteBytes(sheetPath, topDown);

  SheetEditor editor = OpenOrFail(sheetPath);
  EXPECT_EQ(RowsOf(editor.Edit()), kSheetRows);
  // Saving the sheet opened top-down must give exactly the bytes of SheetFile, which stores its
  // rows bottom-up.
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(ReadBytes(sheetPath), SheetFile()) << "the same pixels, stored bottom-up";

  Paint(editor, {0, 0}, 0xA);
  ASSERT_TRUE(editor.Edit().AddCellRows(1));
  ASSERT_TRUE(editor.Save());
  EXPECT_FALSE(editor.Edit().Changed());
  std::vector<std::string> expected = kSheetRows;
  expected[0][0] = 'A';
  // Adding one row of 4 x 4 cells grows the sheet from 4 to 8 pixel rows, and the 4 new rows are
  // blank.
  expected.insert(expected.end(), 4, "000000000000");
  const std::vector<uint8_t> saved = ReadBytes(sheetPath);
  auto expectedAt = [&](int x, int y) {
    // Each character is one hex digit, so 'A' is colour index 10.
    return uint8_t(std::stoi(expected[size_t(y)].substr(size_t(x), 1), nullptr, 16));
  };
  EXPECT_EQ(saved, testing::MakeBmp16(12, 8, expectedAt, SheetPalette()));

  Paint(editor, {1, 0}, 0xB);
  // Save As writes the new file, makes it the editor's path, and clears Changed. The earlier save
  // in glyphs.bmp stays as it was.
  ASSERT_TRUE(editor.SaveAs(dir / "copy.bmp"));
  EXPECT_EQ(ReadBytes(sheetPath), saved) << "Save As leaves the old file";
  EXPECT_EQ(editor.Path(), dir / "copy.bmp");
  EXPECT_FALSE(editor.Edit().Changed());
  // The copy has both painted pixels: A from the first save and B painted after it.
  EXPECT_EQ(RowsOf(OpenOrFail(dir / "copy.bmp").Edit())[0], "AB0010000000");

  // A folder that does not exist: the system's reason, and nothing changes.
  Paint(editor, {2, 0}, 0xC);
  // Saving into a folder that does not exist fails with the system's reason. The editor keeps its
  // old path and its unsaved changes.
  Status refused = editor.SaveAs(JoinPath(dir / "absent", "x.bmp"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Can not write file " + JoinPath(dir / "absent", "x.bmp") + ": No such file or directory");
  EXPECT_EQ(editor.Path(), dir / "copy.bmp");
  EXPECT_TRUE(editor.Edit().Changed());
}

// For each step of the save (create, write, close, rename), a fault injected on the sheet's path
// must leave the original bytes in place and no scratch file in the folder. The message names the
// sheet and gives the step's reason, and the changes stay unsaved.
TEST_F(EditorFiles, AFailureAtEachStepOfTheSaveLeavesTheFileAsItWas) {
  const struct {
    FileStep step;
    FaultAction action;
    std::string reason;
  } faults[] = {
      {FileStep::Create, FaultAction::Fail, "cannot create it"},
      {FileStep::Write, FaultAction::Fail, "Input/output error"},
      {FileStep::Write, FaultAction::ShortWrite, "short write"},
      {FileStep::Write, FaultAction::NoSpace, "No space left on device"},
      {FileStep::Close, FaultAction::Fail, "Input/output error"},
      {FileStep::Rename, FaultAction::Fail, "cannot rename the scratch file over it"},
  };
  const std::vector<uint8_t> original = ReadBytes(sheetPath);
  SheetEditor editor = OpenOrFail(sheetPath);
  Paint(editor, {0, 0}, 7);
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.reason);
    // The hook is called with the step and the path, and fails only the chosen step on the sheet's
    // own path.
    SetFileFaultHook([&](FileStep step, const std::string& path) {
      return step == fault.step && path == sheetPath ? fault.action : FaultAction::None;
    });
    Status saved = editor.Save();
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Can not write file " + sheetPath + ": " + fault.reason);
    EXPECT_EQ(ReadBytes(sheetPath), original);
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"glyphs.bmp"}) << "no scratch file left";
    EXPECT_TRUE(editor.Edit().Changed());
  }
  // With the hook gone, the same changes save, which shows the failed attempts left the editor
  // able to save.
  SetFileFaultHook(nullptr);
  ASSERT_TRUE(editor.Save());
  EXPECT_NE(ReadBytes(sheetPath), original);

#ifndef _WIN32
  // Running as the administrator, the process could write to a folder without write permission, so
  // this part is skipped there.
  if (geteuid() != 0) {  // a folder without write permission stops no administrator
    Paint(editor, {1, 0}, 7);
    const std::vector<uint8_t> before = ReadBytes(sheetPath);
    // Removing write permission from the folder stops the save. Permission is restored before the
    // assertions, so a failure here cannot leave the folder unwritable for its removal.
    chmod(dir.path().c_str(), 0555);
    Status saved = editor.Save();
    chmod(dir.path().c_str(), 0755);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Can not write file " + sheetPath + ": Permission denied");
    EXPECT_EQ(ReadBytes(sheetPath), before);
  }
#endif
}

TEST_F(EditorFiles, TheRecoveryFileIsWrittenOfferedRestoredAndRemoved) {
  // The first place tried for the recovery file is beside the sheet, under a dot-led name.
  const std::string beside = dir / ".glyphs.bmp.cutimage-recovery";
  SheetEditor editor = OpenOrFail(sheetPath);
  EXPECT_FALSE(editor.Recovery());
  EXPECT_FALSE(editor.RecoveryDue(start)) << "nothing to recover";

  Paint(editor, {0, 0}, 9);
  // After the first change with no recovery written yet, a write is due at once.
  EXPECT_TRUE(editor.RecoveryDue(start));
  ASSERT_TRUE(editor.WriteRecovery(start));
  EXPECT_EQ(editor.RecoveryPath(), beside);
  EXPECT_TRUE(FileExists(beside));
  // After a write, no write is due while no new change has been made, however much time passes.
  EXPECT_FALSE(editor.RecoveryDue(start + std::chrono::seconds(10))) << "nothing new since";
  Paint(editor, {1, 1}, 9);
  // After a new change, a write becomes due only once kRecoveryInterval has passed since the last
  // write. Four seconds is not enough.
  EXPECT_FALSE(editor.RecoveryDue(start + std::chrono::seconds(4)));
  EXPECT_TRUE(editor.RecoveryDue(start + kRecoveryInterval));
  ASSERT_TRUE(editor.Edit().AddCellRows(1));
  ASSERT_TRUE(editor.WriteRecovery(start + kRecoveryInterval));
  const std::vector<std::string> unsaved = RowsOf(editor.Edit());

  // The program is gone; the sheet opened again offers its unsaved changes.
  SheetEditor reopened = OpenOrFail(sheetPath);
  ASSERT_TRUE(reopened.Recovery());
  EXPECT_EQ(reopened.Recovery()->path, beside);
  EXPECT_EQ(reopened.Recovery()->written, start + kRecoveryInterval);
  EXPECT_EQ(reopened.RecoveryQuestion(), "Restore the unsaved changes of glyphs.bmp from " +
                                             LocalTimeText(start + kRecoveryInterval) + "?");
  // Opening only offers the recovery. The sheet shows the file's pixels until RestoreRecovery.
  EXPECT_EQ(RowsOf(reopened.Edit()), kSheetRows) << "not restored before the answer";
  ASSERT_TRUE(reopened.RestoreRecovery());
  EXPECT_EQ(RowsOf(reopened.Edit()), unsaved);
  // The recovery keeps the grid with its added row, so RowNum is 2.
  EXPECT_EQ(reopened.Edit().Grid(), (SheetGrid{4, 4, 3, 2, 0, 0}));
  EXPECT_EQ(reopened.Edit().Palette(), SheetPalette());
  EXPECT_TRUE(reopened.Edit().Changed());
  // The recovery file already holds the restored pixels, so no write is due.
  EXPECT_FALSE(reopened.RecoveryDue(start + std::chrono::hours(1))) << "the file holds these pixels";
  EXPECT_TRUE(FileExists(beside)) << "kept until saved";
  ASSERT_TRUE(reopened.Save());
  EXPECT_FALSE(FileExists(beside));
  EXPECT_FALSE(OpenOrFail(sheetPath).Recovery());

  // Given up: closing without saving, or No to the question.
  SheetEditor discarded = OpenOrFail(sheetPath);
  Paint(discarded, {2, 2}, 3);
  ASSERT_TRUE(discarded.WriteRecovery(start));
  // Discard removes the recovery file of an editor whose changes are given up.
  discarded.Discard();
  EXPECT_FALSE(FileExists(beside));
  SheetEditor declining = OpenOrFail(sheetPath);
  Paint(declining, {2, 2}, 3);
  ASSERT_TRUE(declining.WriteRecovery(start));
  SheetEditor declined = OpenOrFail(sheetPath);
  ASSERT_TRUE(declined.Recovery());
  // Declining removes the file and leaves the sheet as saved, with nothing to save.
  declined.DeclineRecovery();
  EXPECT_FALSE(FileExists(beside));
  EXPECT_FALSE(declined.Edit().Changed());

  // Undone back to the saved point: the next due write removes it.
  SheetEditor undone = OpenOrFail(sheetPath);
  Paint(undone, {3, 3}, 4);
  ASSERT_TRUE(undone.WriteRecovery(start));
  // Undo returns the sheet to its saved point, but the recovery file still holds the change. The
  // next due write removes the file and clears RecoveryPath instead of writing.
  undone.Edit().Undo();
  EXPECT_TRUE(undone.RecoveryDue(start + kRecoveryInterval));
  ASSERT_TRUE(undone.WriteRecovery(start + kRecoveryInterval));
  EXPECT_FALSE(FileExists(beside));
  EXPECT_EQ(undone.RecoveryPath(), "");
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"glyphs.bmp"});
}

TEST_F(EditorFiles, WhereTheSheetsFolderTakesNoFileTheRecoveryGoesToTheStateFolder) {
  // Every file whose name starts with a dot fails at creation, so the recovery beside the sheet
  // cannot be made.
  SetFileFaultHook([](FileStep step, const std::string& path) {
    return step == FileStep::Create && FileNamePart(path).starts_with(".") ? FaultAction::Fail : FaultAction::None;
  });
  SheetEditor editor = OpenOrFail(sheetPath);
  Paint(editor, {0, 0}, 9);
  ASSERT_TRUE(editor.WriteRecovery(start));
  // The fallback name starts with the sheet's file name. It differs for a sheet of the same name
  // in another folder, so two such sheets never share a recovery file.
  const std::string inState = RecoveryPathInStateFolder(sheetPath);
  EXPECT_EQ(editor.RecoveryPath(), inState);
  EXPECT_EQ(FolderPart(inState), JoinPath(dir / "state", kStateFolderName));
  EXPECT_TRUE(FileNamePart(inState).starts_with("glyphs.bmp-")) << inState;
  EXPECT_TRUE(FileExists(inState));
  EXPECT_NE(RecoveryPathInStateFolder(JoinPath(dir / "other", "glyphs.bmp")), inState) << "one name, two folders";
  SetFileFaultHook(nullptr);

  SheetEditor reopened = OpenOrFail(sheetPath);
  ASSERT_TRUE(reopened.Recovery());
  EXPECT_EQ(reopened.Recovery()->path, inState);
  ASSERT_TRUE(reopened.RestoreRecovery());
  EXPECT_EQ(reopened.Edit().At(0, 0), 9);
  ASSERT_TRUE(reopened.Save());
  EXPECT_FALSE(FileExists(inState));
}

TEST_F(EditorFiles, AFailedRecoveryWriteLeavesTheLastCompleteOne) {
  const std::string beside = dir / ".glyphs.bmp.cutimage-recovery";
  SheetEditor editor = OpenOrFail(sheetPath);
  Paint(editor, {0, 0}, 9);
  ASSERT_TRUE(editor.WriteRecovery(start));
  const std::vector<uint8_t> complete = ReadBytes(beside);

  // A short write at the write step and at the rename step must both leave the last complete
  // recovery in place.
  for (FileStep failing : {FileStep::Write, FileStep::Rename}) {
    SetFileFaultHook([&](FileStep step, const std::string& path) {
      return step == failing && path.ends_with(kRecoverySuffix) ? FaultAction::ShortWrite : FaultAction::None;
    });
    // A different index on each pass makes a new change, so each pass has unsaved work to write.
    Paint(editor, {1, 0}, uint8_t(failing == FileStep::Write ? 5 : 6));
    Status written = editor.WriteRecovery(start + kRecoveryInterval);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().starts_with("Can not write file " + beside + ": ")) << written.error();
    EXPECT_EQ(ReadBytes(beside), complete);
    // A failed write does not count as written, so a write is due again at the next interval.
    EXPECT_TRUE(editor.RecoveryDue(start + 2 * kRecoveryInterval)) << "tried again";
  }
  // Besides the sheet, the last complete recovery and the state folder, nothing is left: neither
  // failure leaves a scratch file.
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{".glyphs.bmp.cutimage-recovery", "glyphs.bmp", "state"}));
  SetFileFaultHook(nullptr);

  // A header with no blank line to end it is not offered. It gives one warning instead.
  WriteText(beside, "cutimage-recovery 1\nwritten 12\n");
  SheetEditor damaged = OpenOrFail(sheetPath);
  EXPECT_FALSE(damaged.Recovery());
  ASSERT_EQ(damaged.Warnings().size(), 1u);
  EXPECT_EQ(damaged.Warnings()[0], beside + ": a damaged recovery file: its header does not end");
}

TEST(SheetRecovery, TheHeaderAndTheTimeOfTheQuestion) {
  const WallTime written = WallTime(std::chrono::seconds(1714564800));
  // The header is line-based: a version line, the time in seconds, the six grid numbers, and a
  // blank line to end it.
  EXPECT_EQ(EncodeRecoveryHeader(written, {16, 24, 16, 6, -2, 3}),
            "cutimage-recovery 1\nwritten 1714564800\ngrid 16 24 16 6 -2 3\n\n");
  const std::string header = EncodeRecoveryHeader(written, {16, 24, 16, 6, -2, 3});
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(header.data()), header.size());
  Result<RecoveryHeader> read = DecodeRecoveryHeader(bytes, "r");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->written, written);
  EXPECT_EQ(read->grid, (SheetGrid{16, 24, 16, 6, -2, 3}));
  // `bytes` is the header's length, so the pixels start right after it.
  EXPECT_EQ(read->bytes, header.size());
#ifndef _WIN32
  const char* zone = std::getenv("TZ");
  const std::string savedZone = zone == nullptr ? "" : zone;
  // POSIX time-zone strings: "UTC0" is UTC, and "CET-1" is one hour east of it, so the same
  // instant reads an hour later. TZ is restored afterwards.
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(LocalTimeText(written), "2024-05-01 12:00");
  setenv("TZ", "CET-1", 1);
  tzset();
  EXPECT_EQ(LocalTimeText(written), "2024-05-01 13:00");
  if (zone == nullptr) {
    unsetenv("TZ");
  } else {
    setenv("TZ", savedZone.c_str(), 1);
  }
  tzset();
#endif
}

TEST_F(EditorFiles, ACutWithUnsavedChangesFirstAsksToSaveThem) {
  const std::string question = "Save the changes to glyphs.bmp before the cut?";
  const std::vector<uint8_t> original = ReadBytes(sheetPath);
  FakeWindow window;
  SheetEditor editor = OpenOrFail(sheetPath);
  // With no unsaved changes, the cut goes ahead without a question.
  EXPECT_TRUE(SaveBeforeCut(window, editor));
  EXPECT_TRUE(window.messages.empty()) << "nothing to save, nothing asked";

  Paint(editor, {0, 0}, 5);
  window.answers = {MessageAnswer::Cancel};
  EXPECT_FALSE(SaveBeforeCut(window, editor));
  // A window that gives no answer counts as Cancel, and the cut does not go ahead.
  window.answers = {};
  EXPECT_FALSE(SaveBeforeCut(window, editor)) << "a question closed: Cancel";
  // No lets the cut go ahead. It neither saves nor drops the changes.
  window.answers = {MessageAnswer::No};
  EXPECT_TRUE(SaveBeforeCut(window, editor));
  EXPECT_EQ(ReadBytes(sheetPath), original);
  EXPECT_TRUE(editor.Edit().Changed());
  EXPECT_EQ(window.messages, std::vector<std::string>(3, question));

  window.messages.clear();
  SetFileFaultHook([](FileStep step, const std::string&) {
    return step == FileStep::Write ? FaultAction::NoSpace : FaultAction::None;
  });
  // Yes with a failing write: the save's message is shown after the question, and the cut is
  // stopped.
  window.answers = {MessageAnswer::Yes};
  EXPECT_FALSE(SaveBeforeCut(window, editor));
  EXPECT_EQ(window.messages,
            (std::vector<std::string>{question, "Can not write file " + sheetPath + ": No space left on device"}));
  EXPECT_EQ(ReadBytes(sheetPath), original);
  SetFileFaultHook(nullptr);

  window.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(SaveBeforeCut(window, editor));
  EXPECT_FALSE(editor.Edit().Changed());
  EXPECT_EQ(OpenOrFail(sheetPath).Edit().At(0, 0), 5);
}

TEST_F(EditorFiles, ClosingWithUnsavedChangesAsksToSaveDiscardOrKeepThem) {
  const std::string question = "Save the changes to glyphs.bmp?";
  const std::vector<uint8_t> original = ReadBytes(sheetPath);
  // The current time stands in as the time of the recovery write. Closing does not depend on
  // whether a write is due.
  const WallTime start = std::chrono::system_clock::now();
  FakeWindow window;
  // The answer to the question, whether closing goes ahead, the index left at (0, 0) in the file,
  // and whether the recovery file remains.
  struct Case {
    MessageAnswer answer;
    bool closes;
    uint8_t pixelInFile;
    bool recoveryLeft;
  } cases[] = {
      {MessageAnswer::Cancel, false, 0, true},  // everything kept: the changes and their recovery file
      {MessageAnswer::No, true, 0, false},      // given up, recovery file too
      {MessageAnswer::Yes, true, 7, false},     // saved
  };
  for (const Case& c : cases) {
    // The Yes case saves 7 into the file, so each case starts from the original bytes.
    WriteBytes(sheetPath, original);
    SheetEditor editor = OpenOrFail(sheetPath);
    Paint(editor, {0, 0}, 7);
    ASSERT_TRUE(editor.WriteRecovery(start));
    const std::string recovery = editor.RecoveryPath();
    window.messages.clear();
    window.answers = {c.answer};
    EXPECT_EQ(SaveBeforeClosing(window, editor), c.closes);
    EXPECT_EQ(window.messages, std::vector<std::string>{question});
    EXPECT_EQ(OpenOrFail(sheetPath).Edit().At(0, 0), c.pixelInFile);
    EXPECT_EQ(std::filesystem::exists(recovery), c.recoveryLeft);
    // Discard removes whatever the case left, such as the recovery file kept after Cancel.
    editor.Discard();
  }
  // Nothing changed: nothing asked.
  SheetEditor unchanged = OpenOrFail(sheetPath);
  window.messages.clear();
  EXPECT_TRUE(SaveBeforeClosing(window, unchanged));
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(EditorFiles, ARecoveryFileIsOfferedOnOpeningAndRestoredOrRemovedAsAnswered) {
  const WallTime start = std::chrono::system_clock::now();
  // Each pass writes a recovery and reopens the sheet while the first editor still exists, then
  // answers No and then Yes.
  for (const bool restore : {false, true}) {
    SheetEditor editor = OpenOrFail(sheetPath);
    Paint(editor, {1, 0}, 9);
    ASSERT_TRUE(editor.WriteRecovery(start));
    const std::string recovery = editor.RecoveryPath();
    SheetEditor reopened = OpenOrFail(sheetPath);  // as after a crash
    const std::string question = reopened.RecoveryQuestion();
    ASSERT_FALSE(question.empty());
    FakeWindow window;
    window.answers = {restore ? MessageAnswer::Yes : MessageAnswer::No};
    EXPECT_EQ(OfferRecovery(window, reopened), restore);
    EXPECT_EQ(window.messages, std::vector<std::string>{question});
    EXPECT_EQ(reopened.Edit().At(1, 0), restore ? 9 : 0);
    // A restored recovery is kept until a save, and a declined one is removed.
    EXPECT_EQ(std::filesystem::exists(recovery), restore) << "restored: kept until a save";
    reopened.Discard();
  }
  FakeWindow window;
  SheetEditor plain = OpenOrFail(sheetPath);
  // With no recovery file, nothing is asked and nothing is restored.
  EXPECT_FALSE(OfferRecovery(window, plain));
  EXPECT_TRUE(window.messages.empty());
}

}  // namespace
}  // namespace cutimage
