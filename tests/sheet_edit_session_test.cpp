// The editor as every window drives it: presses, drags and releases of each tool,
// the commands on the selection or the cell pressed last, the clipboard as text,
// and what the canvas draws while editing.
#include "pipeline/preview/sheet_edit_session.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/sheet_rows.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::RowsOf;
using testing::TempDir;

// A sheet of two 4 x 4 cells side by side, written as the cut reads it.
class SheetEditSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Palette16 greys;  // entry i: grey 16 i
    for (int entry = 0; entry < kPaletteEntries; ++entry) greys.Set(entry, uint8_t(16 * entry), uint8_t(16 * entry), uint8_t(16 * entry));
    testing::WriteBytes(dir / "sheet.bmp", testing::MakeBmp16(8, 4, [](int, int) { return uint8_t(0); }, greys));
    CutRequest boxes;
    boxes.Grid = {4, 4, 2, 1};
    Result<SheetEditSession> opened = SheetEditSession::Open(dir / "sheet.bmp", boxes);
    ASSERT_TRUE(opened) << opened.error();
    session.emplace(std::move(*opened));
  }

  std::vector<std::string> Rows() const { return RowsOf(session->Editor().Edit()); }
  void Drag(PixelPoint from, PixelPoint to, PointerButton button = PointerButton::Left) {
    session->PointerDown(from, button);
    session->PointerMove(to);
    session->PointerUp(to);
  }

  TempDir dir;
  std::optional<SheetEditSession> session;
};

TEST_F(SheetEditSessionTest, EachToolDrawsFromThePressToTheRelease) {
  struct Case {
    EditTool tool;
    PixelPoint from, to;
    std::vector<std::string> expected;
  } cases[] = {
      // The pencil stays in the cell it began in.
      {EditTool::Pencil, {0, 0}, {7, 0}, {"11110000", "00000000", "00000000", "00000000"}},
      {EditTool::Line, {0, 0}, {3, 3}, {"10000000", "01000000", "00100000", "00010000"}},
      {EditTool::Rectangle, {4, 0}, {6, 2}, {"00001110", "00001010", "00001110", "00000000"}},
      {EditTool::FilledRectangle, {5, 1}, {6, 2}, {"00000000", "00000110", "00000110", "00000000"}},
      {EditTool::Fill, {1, 1}, {1, 1}, {"11110000", "11110000", "11110000", "11110000"}},
  };
  for (const Case& c : cases) {
    SetUp();
    session->SetTool(c.tool);
    session->SetIndex(1);
    Drag(c.from, c.to);
    EXPECT_EQ(Rows(), c.expected) << int(c.tool);
    EXPECT_EQ(session->ChangedMark(), "*");
    // One undo takes the whole drawing back.
    EXPECT_TRUE(session->Run(EditCommand::Undo).problem.empty());
    EXPECT_EQ(Rows(), (std::vector<std::string>(4, "00000000"))) << int(c.tool);
    EXPECT_EQ(session->ChangedMark(), "");
  }
}

TEST_F(SheetEditSessionTest, TheRightButtonDrawsTheBackground) {
  session->SetTool(EditTool::Fill);
  session->SetIndex(3);
  Drag({0, 0}, {0, 0});
  session->SetTool(EditTool::Pencil);
  Drag({0, 0}, {3, 0}, PointerButton::Right);
  EXPECT_EQ(Rows()[0], "00000000");
  EXPECT_EQ(Rows()[1], "33330000");
}

TEST_F(SheetEditSessionTest, CommandsActOnTheSelectionOrTheCellPressedLast) {
  session->SetTool(EditTool::Pencil);
  Drag({0, 0}, {1, 0});  // "1100" in the first cell's top row
  // No selection: the cell pressed last.
  EXPECT_TRUE(session->Run(EditCommand::FlipHorizontal).problem.empty());
  EXPECT_EQ(Rows()[0], "00110000");
  // Copy the first cell, select the second with a click, paste into it.
  session->SetTool(EditTool::Select);
  Drag({0, 0}, {0, 0});
  ASSERT_TRUE(session->CurrentSelection());
  EXPECT_EQ(session->CurrentSelection()->kind, Selection::Kind::Cells);
  session->Run(EditCommand::Copy);
  EXPECT_EQ(session->ClipboardText().rfind("cutimage-clipboard 1\n", 0), 0u) << session->ClipboardText();
  Drag({5, 1}, {5, 1});
  EXPECT_TRUE(session->Paste(session->ClipboardText()).problem.empty());
  EXPECT_EQ(Rows()[0], "00110011");
  // A drag over both cells selects both: one clear empties them.
  Drag({0, 0}, {7, 3});
  session->Run(EditCommand::Clear);
  EXPECT_EQ(Rows(), (std::vector<std::string>(4, "00000000")));
  // What is no clipboard of ours is refused, and nothing changes.
  EXPECT_EQ(session->Paste("hello").problem.rfind("The clipboard holds no pixels of CutImage: ", 0), 0u);
  // Rotating a cell that is not square is refused with a message.
  session->SetGrid([] { CutRequest r; r.Grid = {4, 2, 2, 2}; return r; }());
  Drag({0, 0}, {0, 0});
  EXPECT_FALSE(session->Run(EditCommand::Rotate90).problem.empty());
}

TEST_F(SheetEditSessionTest, TheCanvasShowsTheEditsTheGridAndTheDevicesIndices) {
  session->SetTool(EditTool::Pencil);
  session->SetIndex(2);
  Drag({1, 1}, {1, 1});
  const SourcePreview& view = session->View();
  auto numberAt = [&view](int64_t x, int64_t y) {
    uint8_t number = 0;
    view.Draw({1, 1}, {x, y, 1, 1}, &number, 1);
    return number;
  };
  EXPECT_EQ(numberAt(1, 1), 2);
  EXPECT_EQ(numberAt(0, 0), SourcePreview::kGridNumber);  // the grid is drawn while editing
  // A configured palette with the greys of entries 2 and 7 swapped, matched colour to
  // colour (Flag 1): the device gets entry 7 where the sheet has 2, in its colour.
  std::string ini = "[PALETTE]\nFlag=1\n";
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    const int grey = 16 * (entry == 2 ? 7 : entry == 7 ? 2 : entry);
    ini += "COLOR" + std::string(entry < 10 ? "0" : "") + std::to_string(entry) + "=" +
           std::to_string(grey + grey * 256 + grey * 65536) + "\n";
  }
  testing::WriteText(dir / "CutImage.ini", ini);
  session->ShowDevicePixels(true, dir.path());
  EXPECT_EQ(numberAt(1, 1), 7);
  EXPECT_EQ(view.Colours()[7], (PictureColour{32, 32, 32}));
  session->ShowDevicePixels(false, dir.path());
  EXPECT_EQ(numberAt(1, 1), 2);
  EXPECT_EQ(view.Colours()[2], (PictureColour{32, 32, 32}));
  // A row of cells added: the canvas grows with the sheet.
  EXPECT_EQ(view.Height({1, 1}), 5);  // 4 rows and the grid's closing line
  EXPECT_TRUE(session->Run(EditCommand::AddRow).problem.empty());
  EXPECT_EQ(session->Editor().Edit().Height(), 8);
  EXPECT_EQ(session->Editor().Request().Grid.RowNum, 2);
  EXPECT_EQ(view.Height({1, 1}), 9);
  EXPECT_EQ(session->PointerText({5, 5}), "Glyph 3");
  EXPECT_EQ(session->PointerText({9, 9}), "");
}

TEST(EditShortcuts, EveryKeyIsTakenOnce) {
  std::set<std::string> keys;
  for (const EditShortcut& shortcut : EditShortcuts()) {
    EXPECT_TRUE(keys.insert(shortcut.keys).second) << shortcut.keys;
    EXPECT_NE(shortcut.tool.has_value(), shortcut.command.has_value()) << shortcut.keys;
  }
  for (const char* front : {"Ctrl+S", "Ctrl+V", "E"}) EXPECT_EQ(keys.count(front), 0u) << front;
}

}  // namespace
}  // namespace cutimage
