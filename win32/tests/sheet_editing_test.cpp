// The pixel editor of the native preview's "Source and grid" tab, driven as a user
// drives it: the tool bar's buttons clicked, the mouse pressed, dragged and released
// on the canvas at the display pixels of picture pixels, keys pressed there, the
// questions answered by the scripted prompter. What it did is read back from the
// files written (the sheet, the recovery file, the cut's font data) and from what
// the canvas paints.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "image/bmp16.h"
#include "image/png_writer.h"
#include "pipeline/sheet_recovery.h"
#include "platform/controls.h"
#include "platform/file_io.h"
#include "tests/support/test_files.h"
#include "win32/dialog_window.h"
#include "win32/edit_strip.h"
#include "win32/system_clipboard.h"
#include "win32/tests/dialog_fixture.h"

namespace cutimage::win32::testing {
namespace {

using cutimage::testing::MakeBmp16;
using cutimage::testing::ReadBytes;
using cutimage::testing::TempDir;
using cutimage::testing::WriteBytes;
using cutimage::testing::WriteText;

// The sheet: 2 x 2 cells of 8 x 8 pixels, the first three empty, the last (bottom
// right) holding a pattern.
constexpr int kCell = 8;
constexpr int kSide = 2 * kCell;
constexpr int kZoom = 4;
uint8_t StartPixel(int x, int y) { return x >= kCell && y >= kCell ? uint8_t((x + 2 * y) % 16) : 0; }
// Its colour table: every entry a colour of its own, none a grey.
Palette16 SheetPalette() {
  Palette16 palette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) palette.Set(entry, uint8_t(16 * entry), uint8_t(255 - 16 * entry), 7);
  return palette;
}
COLORREF Entry(int entry) {
  const Palette16 palette = SheetPalette();
  return RGB(palette.Red(entry), palette.Green(entry), palette.Blue(entry));
}

using Pixels = std::vector<std::vector<uint8_t>>;  // [y][x], rows from the top

Pixels StartPixels() {
  Pixels pixels(kSide, std::vector<uint8_t>(kSide));
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) pixels[y][x] = StartPixel(x, y);
  }
  return pixels;
}

void FillCell(Pixels& pixels, int column, int row, uint8_t index) {
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) pixels[row * kCell + y][column * kCell + x] = index;
  }
}

// The pixels of the bitmap at path, rows from the top.
Pixels PixelsOf(const std::string& path) {
  Result<Bmp16Image> sheet = DecodeBmp16(ReadBytes(path), path);
  if (!sheet) {
    ADD_FAILURE() << sheet.error();
    return {};
  }
  const int width = sheet->InfoHeader.biWidth;
  const int height = sheet->InfoHeader.biHeight;  // bottom-up, as the editor saves
  const int stride = RowStride(width);
  Pixels pixels(height, std::vector<uint8_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t packed = sheet->Pixels[size_t(height - 1 - y) * stride + x / 2];
      pixels[y][x] = x % 2 == 0 ? packed >> 4 : packed & 0x0F;
    }
  }
  return pixels;
}

// Pixel (x, y) of glyph n of a plain 4-bit font data file of 8 x 8 glyphs: after the
// 16 header bytes, 32 bytes a glyph, lines of 4 bytes, the left pixel in the high nibble.
uint8_t GlyphPixel(const std::vector<uint8_t>& font, int glyph, int x, int y) {
  const uint8_t packed = font.at(16 + glyph * 32 + y * 4 + x / 2);
  return x % 2 == 0 ? packed >> 4 : packed & 0x0F;
}

// The main window with sheet.bmp of folder as its source, the six numbers typed, and
// the preview's source canvas at 400 % from its top left corner.
class SheetEditing {
 public:
  explicit SheetEditing(const std::string& folder, const std::map<std::string, std::string>& startFiles = {})
      : sheet_(folder + "/sheet.bmp"), dialog_(startFiles) {
    if (!FileExists(sheet_)) WriteBytes(sheet_, MakeBmp16(kSide, kSide, StartPixel, SheetPalette()));
    dialog_.ChooseSource(sheet_);
    dialog_.TypeNumbers(kCell, kCell, 2, 2, 0, 0);
    Canvas().SetZoom({kZoom, 1});
    Canvas().ScrollTo(0, 0);
  }

  OpenDialog& Dialog() { return dialog_; }
  ScriptedPrompter& Prompter() { return dialog_.prompter(); }
  const std::string& Sheet() const { return sheet_; }
  PreviewWindow& Preview() { return *dialog_.dialog().Preview(); }
  SourceTab& Tab() { return Preview().Source(); }
  PreviewCanvas& Canvas() { return Preview().SourceCanvas(); }
  std::string Title() { return WindowText(Preview().Handle()); }

  HWND Button(int stripId) { return GetDlgItem(Tab().Strip().Handle(), stripId); }
  bool Checked(int stripId) { return SendMessageW(Button(stripId), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void Click(int stripId) {
    SendMessageW(Button(stripId), BM_CLICK, 0, 0);
    PumpMessages();
  }

  // The client point in the middle of picture pixel (x, y) at the canvas's zoom and scroll.
  POINT DisplayOf(int x, int y) {
    const Zoom zoom = Canvas().CurrentZoom();
    return {LONG(DisplayPixel(x, zoom) - Canvas().ScrollX() + kZoom / 2),
            LONG(DisplayPixel(y, zoom) - Canvas().ScrollY() + kZoom / 2)};
  }
  void Mouse(UINT message, std::pair<int, int> pixel, WPARAM buttons) {
    const POINT at = DisplayOf(pixel.first, pixel.second);
    SendMessageW(Canvas().Handle(), message, buttons, MAKELPARAM(at.x, at.y));
  }
  // Pressed at the first pixel, moved through the others, released at the last.
  void Drag(const std::vector<std::pair<int, int>>& pixels, bool right = false) {
    const WPARAM held = right ? MK_RBUTTON : MK_LBUTTON;
    Mouse(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, pixels.front(), held);
    for (size_t i = 1; i < pixels.size(); ++i) Mouse(WM_MOUSEMOVE, pixels[i], held);
    Mouse(right ? WM_RBUTTONUP : WM_LBUTTONUP, pixels.back(), 0);
    PumpMessages();
  }
  // key pressed on the canvas with Ctrl and Shift held as given.
  void Key(UINT key, bool ctrl = false, bool shift = false) {
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE heldCtrl = keys[VK_CONTROL];
    const BYTE heldShift = keys[VK_SHIFT];
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageW(Canvas().Handle(), WM_KEYDOWN, key, 0);
    keys[VK_CONTROL] = heldCtrl;
    keys[VK_SHIFT] = heldShift;
    SetKeyboardState(keys);
    PumpMessages();
  }
  // The colour the canvas paints in the middle of picture pixel (x, y).
  COLORREF PaintedAt(int x, int y) {
    const Painted painted(Canvas());
    const POINT at = DisplayOf(x, y);
    return painted.At(at.x, at.y);
  }

 private:
  std::string sheet_;
  OpenDialog dialog_;
};

TEST(SheetEditing, AStrokeAFillAPasteAndAnUndoAreWhatTheSaveAndTheCutWrite) {
  TempDir sources;
  SheetEditing editing(sources.path());
  EXPECT_FALSE(editing.Tab().Editing());
  EXPECT_FALSE(IsWindowEnabled(editing.Button(EditStrip::ToolId(EditTool::Pencil))));
  editing.Click(EditStrip::kEditId);
  ASSERT_TRUE(editing.Tab().Editing());
  EXPECT_TRUE(editing.Checked(EditStrip::kEditId));
  EXPECT_TRUE(IsWindowEnabled(editing.Button(EditStrip::ToolId(EditTool::Pencil))));
  EXPECT_EQ(editing.Title(), "Preview: sheet.bmp");
  Pixels expected = StartPixels();

  // A stroke of index 5 along a drag whose moves skip pixels; the right button draws 0.
  editing.Click(EditStrip::SwatchId(5));
  editing.Drag({{1, 1}, {4, 1}, {4, 3}});
  for (int x = 1; x <= 4; ++x) expected[1][x] = 5;
  for (int y = 1; y <= 3; ++y) expected[y][4] = 5;
  editing.Drag({{1, 1}}, true);
  expected[1][1] = 0;
  EXPECT_EQ(editing.Title(), "Preview: sheet.bmp*");
  EXPECT_EQ(editing.PaintedAt(2, 1), Entry(5));
  EXPECT_EQ(editing.PaintedAt(4, 2), Entry(5));
  EXPECT_EQ(editing.PaintedAt(1, 1), Entry(0));

  // The empty cell 1 filled with index 3 (the key F).
  editing.Key('F');
  editing.Click(EditStrip::SwatchId(3));
  editing.Drag({{12, 4}});
  FillCell(expected, 1, 0, 3);
  EXPECT_EQ(editing.PaintedAt(9, 6), Entry(3));

  // Cell 1 copied to the platform's clipboard, pasted into cell 2 (S selects a cell by a click).
  editing.Key('S');
  editing.Drag({{12, 4}});
  editing.Key('C', true);
  const std::optional<std::string> copied = ClipboardText(nullptr);
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->substr(0, copied->find('\n')), "cutimage-clipboard 1\r");
  editing.Drag({{4, 12}});
  editing.Key('V', true);
  FillCell(expected, 0, 1, 3);
  EXPECT_EQ(editing.PaintedAt(3, 12), Entry(3));

  // A dot in cell 3 redraws its own display pixels alone; undone, redone, undone.
  editing.Key('P');
  editing.Click(EditStrip::SwatchId(9));
  ValidateRect(editing.Canvas().Handle(), nullptr);
  editing.Mouse(WM_LBUTTONDOWN, {12, 12}, MK_LBUTTON);
  editing.Mouse(WM_LBUTTONUP, {12, 12}, 0);
  RECT dirty{};
  GetUpdateRect(editing.Canvas().Handle(), &dirty, FALSE);
  EXPECT_EQ(dirty.left, 12 * kZoom);
  EXPECT_EQ(dirty.top, 12 * kZoom);
  EXPECT_EQ(dirty.right, 13 * kZoom);
  EXPECT_EQ(dirty.bottom, 13 * kZoom);
  PumpMessages();
  EXPECT_EQ(editing.PaintedAt(12, 12), Entry(9));
  editing.Key('Z', true);
  EXPECT_EQ(editing.PaintedAt(12, 12), Entry(StartPixel(12, 12)));
  editing.Key('Y', true);
  EXPECT_EQ(editing.PaintedAt(12, 12), Entry(9));
  editing.Key('Z', true);
  editing.Key('Z', true, true);  // Ctrl+Shift+Z redoes too
  EXPECT_EQ(editing.PaintedAt(12, 12), Entry(9));
  editing.Click(EditStrip::CommandId(EditCommand::Undo));
  EXPECT_EQ(editing.PaintedAt(12, 12), Entry(StartPixel(12, 12)));

  // Ctrl+S saves: the file holds what was drawn, and the title loses its mark.
  editing.Key('S', true);
  EXPECT_EQ(editing.Title(), "Preview: sheet.bmp");
  EXPECT_EQ(PixelsOf(editing.Sheet()), expected);

  // The cut reads the saved sheet: each glyph holds its cell's new pixels.
  const size_t asked = editing.Prompter().messages.size();
  editing.Dialog().Click(control::kCutImageButton);
  ASSERT_EQ(editing.Dialog().Text(control::kStatusLine), "Cut ok");
  EXPECT_EQ(editing.Prompter().messages.size(), asked);  // nothing unsaved: no question
  const std::vector<uint8_t> font = ReadBytes(sources / "sheet000.bin");
  ASSERT_EQ(font.size(), size_t{16 + 4 * 32});
  for (int glyph = 0; glyph < 4; ++glyph) {
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        ASSERT_EQ(GlyphPixel(font, glyph, x, y), expected[glyph / 2 * kCell + y][glyph % 2 * kCell + x])
            << "glyph " << glyph << " at " << x << ", " << y;
      }
    }
  }
  EXPECT_TRUE(editing.Tab().Editing());  // the cut leaves the sheet open
}

class ClosingThePreview : public ::testing::TestWithParam<MessageAnswer> {};

// Yes saves, No gives the changes up, Cancel keeps the window, the sheet and its changes.
TEST_P(ClosingThePreview, AsksWhetherToSaveTheChanges) {
  const MessageAnswer answer = GetParam();
  TempDir sources;
  SheetEditing editing(sources.path());
  editing.Click(EditStrip::kEditId);
  editing.Drag({{2, 2}});  // index 1, the first chosen
  editing.Prompter().answers.push_back(answer);
  SendMessageW(editing.Preview().Handle(), WM_CLOSE, 0, 0);
  PumpMessages();

  ASSERT_FALSE(editing.Prompter().messages.empty());
  const ShownMessage& asked = editing.Prompter().messages.back();
  EXPECT_EQ(asked.text, "Save the changes to sheet.bmp?");
  EXPECT_EQ(asked.buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(asked.owner, editing.Preview().Handle());
  const bool kept = answer == MessageAnswer::Cancel;
  EXPECT_EQ(IsWindowVisible(editing.Preview().Handle()) != FALSE, kept);
  EXPECT_EQ(editing.Tab().Editing(), kept);
  EXPECT_EQ(editing.Title(), kept ? "Preview: sheet.bmp*" : "Preview: sheet.bmp");
  EXPECT_EQ(PixelsOf(editing.Sheet())[2][2], answer == MessageAnswer::Yes ? 1 : 0);
  if (!kept) {
    // The file's picture is shown again, as saved or as it was.
    EXPECT_EQ(editing.PaintedAt(2, 2), Entry(answer == MessageAnswer::Yes ? 1 : 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosingThePreview,
                         ::testing::Values(MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel));

// Another source, a sheet made, Escape: each asks first, and Cancel leaves all as it was.
TEST(SheetEditing, LeavingTheSheetAnotherWayAsksFirstAndCancelKeepsIt) {
  TempDir sources;
  WriteBytes(sources / "other.bmp", MakeBmp16(kSide, kSide, StartPixel, SheetPalette()));
  const struct {
    const char* way;
    std::function<void(SheetEditing&)> leave;
  } ways[] = {
      {"another source",
       [&](SheetEditing& editing) {
         editing.Prompter().chosenFiles.push_back(sources / "other.bmp");
         editing.Dialog().Click(control::kSelectSourceButton);
         editing.Prompter().chosenFiles.clear();
       }},
      {"a dropped file", [&](SheetEditing& editing) { editing.Dialog().dialog().OpenSource(sources / "other.bmp"); }},
      {"Escape", [](SheetEditing& editing) { editing.Dialog().Press(control::kFontWidthBox, VK_ESCAPE); }},
      {"the Edit toggle", [](SheetEditing& editing) { editing.Click(EditStrip::kEditId); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    SheetEditing editing(sources.path());
    editing.Click(EditStrip::kEditId);
    editing.Drag({{2, 2}});
    const size_t asked = editing.Prompter().messages.size();
    way.leave(editing);
    ASSERT_EQ(editing.Prompter().messages.size(), asked + 1);
    EXPECT_EQ(editing.Prompter().messages.back().text, "Save the changes to sheet.bmp?");
    ASSERT_TRUE(IsWindow(editing.Dialog().window()));
    EXPECT_EQ(editing.Dialog().Text(control::kSourceFileBox), "sheet.bmp");
    EXPECT_TRUE(editing.Tab().Editing());
    EXPECT_TRUE(editing.Checked(EditStrip::kEditId));
    EXPECT_EQ(editing.Title(), "Preview: sheet.bmp*");
    EXPECT_EQ(editing.PaintedAt(2, 2), Entry(1));
  }
  // Answered No, another source is chosen and the sheet's file stays as it was.
  SheetEditing editing(sources.path());
  editing.Click(EditStrip::kEditId);
  editing.Drag({{2, 2}});
  editing.Prompter().answers.push_back(MessageAnswer::No);
  editing.Dialog().dialog().OpenSource(sources / "other.bmp");
  EXPECT_EQ(editing.Dialog().Text(control::kSourceFileBox), "other.bmp");
  EXPECT_FALSE(editing.Tab().Editing());
  EXPECT_EQ(editing.Title(), "Preview: other.bmp");
  EXPECT_EQ(PixelsOf(editing.Sheet()), StartPixels());
}

// Unsaved changes before a cut: Yes saves and cuts them, No cuts the file as saved,
// Cancel cuts nothing.
TEST(SheetEditing, ACutWithUnsavedChangesAsksWhetherToSaveThemFirst) {
  const struct {
    MessageAnswer answer;
    bool cut;
    uint8_t glyphPixel;  // of the dot drawn, as the cut wrote it
  } cases[] = {
      {MessageAnswer::Yes, true, 1},
      {MessageAnswer::No, true, 0},
      {MessageAnswer::Cancel, false, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(int(each.answer));
    TempDir sources;
    SheetEditing editing(sources.path());
    editing.Click(EditStrip::kEditId);
    editing.Drag({{2, 2}});
    editing.Prompter().answers.push_back(each.answer);
    editing.Dialog().Click(control::kCutImageButton);
    ASSERT_FALSE(editing.Prompter().messages.empty());
    const ShownMessage& asked = editing.Prompter().messages.back();
    EXPECT_EQ(asked.text, "Save the changes to sheet.bmp before the cut?");
    EXPECT_EQ(asked.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(asked.owner, editing.Dialog().window());
    EXPECT_EQ(FileExists(sources / "sheet000.bin"), each.cut);
    if (each.cut) {
      EXPECT_EQ(GlyphPixel(ReadBytes(sources / "sheet000.bin"), 0, 2, 2), each.glyphPixel);
    }
    EXPECT_EQ(editing.Title(), each.answer == MessageAnswer::Yes ? "Preview: sheet.bmp" : "Preview: sheet.bmp*");
    EXPECT_TRUE(editing.Tab().Editing());
  }
}

// Pumps messages until ready() or a few seconds have passed.
bool WaitFor(const std::function<bool()>& ready) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (!ready() && std::chrono::steady_clock::now() < end) {
    PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ready();
}

// Unsaved changes reach the recovery file within a second or so; a window that goes
// without a question (a crash, a kill) leaves it, and the next opening offers it.
TEST(SheetEditing, TheRecoveryFileKeepsUnsavedChangesForTheNextOpening) {
  for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
    SCOPED_TRACE(answer == MessageAnswer::Yes ? "restored" : "declined");
    TempDir sources;
    const std::string recovery = RecoveryPathBeside(sources / "sheet.bmp");
    {
      SheetEditing editing(sources.path());
      editing.Click(EditStrip::kEditId);
      editing.Drag({{3, 3}});
      ASSERT_TRUE(WaitFor([&] { return FileExists(recovery); }));
    }
    SheetEditing editing(sources.path());
    editing.Prompter().answers.push_back(answer);
    editing.Click(EditStrip::kEditId);
    ASSERT_TRUE(editing.Tab().Editing());
    ASSERT_FALSE(editing.Prompter().messages.empty());
    const ShownMessage& asked = editing.Prompter().messages.back();
    EXPECT_EQ(asked.text.rfind("Restore the unsaved changes of sheet.bmp from ", 0), 0u) << asked.text;
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    const bool restored = answer == MessageAnswer::Yes;
    EXPECT_EQ(editing.PaintedAt(3, 3), Entry(restored ? 1 : 0));
    EXPECT_EQ(editing.Title(), restored ? "Preview: sheet.bmp*" : "Preview: sheet.bmp");
    EXPECT_EQ(FileExists(recovery), restored);
    // Given up on closing: the recovery file goes, the sheet's file stays as it was.
    editing.Prompter().answers.push_back(MessageAnswer::No);
    SendMessageW(editing.Preview().Handle(), WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_FALSE(editing.Tab().Editing());
    EXPECT_FALSE(FileExists(recovery));
    EXPECT_EQ(PixelsOf(editing.Sheet()), StartPixels());
  }
}

// The character map beside a sheet gives its grid, bit depth and glyph names; a row
// of cells added shows in the boxes, so that the cut takes it.
TEST(SheetEditing, TheGridOfTheCharacterMapAndTheRowsAddedGoIntoTheBoxes) {
  TempDir sources;
  WriteText(sources / "sheet.txt", "# cutimage sheet: cell 8x8, 2 a row, 1 bit\n0 U+0041\n1 U+0042\n2 U+0043\n3 U+0044\n");
  SheetEditing editing(sources.path());
  editing.Dialog().TypeNumbers(4, 4, 1, 1, 2, 2);
  editing.Click(EditStrip::kEditId);
  ASSERT_TRUE(editing.Tab().Editing());
  for (const auto& [box, text] : {std::pair{control::kFontWidthBox, "8"}, std::pair{control::kFontHeightBox, "8"},
                                  std::pair{control::kColNumBox, "2"}, std::pair{control::kRowNumBox, "2"},
                                  std::pair{control::kOffsetXBox, "0"}, std::pair{control::kOffsetYBox, "0"}}) {
    EXPECT_EQ(editing.Dialog().Text(box), text) << box;
  }
  EXPECT_TRUE(editing.Dialog().Checked(control::k1BitRadio));

  // The line below the canvas names the glyph under the pointer.
  editing.Mouse(WM_MOUSEMOVE, {12, 3}, 0);
  EXPECT_NE(editing.Preview().Summary().find("\nGlyph 1: U+0042 B"), std::string::npos) << editing.Preview().Summary();

  editing.Click(EditStrip::CommandId(EditCommand::AddRow));
  EXPECT_EQ(editing.Dialog().Text(control::kRowNumBox), "3");
  EXPECT_TRUE(editing.Dialog().Checked(control::k1BitRadio));
  editing.Key('S', true);
  EXPECT_EQ(PixelsOf(editing.Sheet()).size(), size_t{3 * kCell});
  // The line below speaks of the file saved, which the cut reads.
  EXPECT_EQ(editing.Preview().Summary().rfind("2 x 3 cells of 8 x 8 pixels from 0, 0 over 16 x 24: all inside", 0), 0u)
      << editing.Preview().Summary();
  editing.Key('Z', true);
  EXPECT_EQ(editing.Dialog().Text(control::kRowNumBox), "2");
  EXPECT_EQ(editing.Title(), "Preview: sheet.bmp*");
}

// Save As writes the sheet to the file chosen, which becomes the main window's
// source; the file it came from stays as it was.
TEST(SheetEditing, SaveAsMakesTheNewFileTheSource) {
  TempDir sources;
  SheetEditing editing(sources.path());
  editing.Click(EditStrip::kEditId);
  editing.Drag({{2, 2}});
  editing.Prompter().chosenFiles.push_back(sources / "copy.bmp");
  editing.Key('S', true, true);
  EXPECT_EQ(editing.Prompter().filters.back(), "*.bmp|*.bmp|");
  EXPECT_EQ(editing.Dialog().Text(control::kSourceFileBox), "copy.bmp");
  EXPECT_EQ(editing.Dialog().Text(control::kTargetBinFileBox), "copy*.bin");
  EXPECT_EQ(editing.Title(), "Preview: copy.bmp");
  EXPECT_EQ(PixelsOf(sources / "copy.bmp")[2][2], 1);
  EXPECT_EQ(PixelsOf(editing.Sheet()), StartPixels());
  editing.Dialog().Click(control::kCutImageButton);
  EXPECT_EQ(GlyphPixel(ReadBytes(sources / "copy000.bin"), 0, 2, 2), 1);
}

// The tools follow their keys and buttons; the toggle "as the device gets them" draws
// each pixel at the index the cut's remapping (CutImage.ini's palette and Flag) gives it.
TEST(SheetEditing, ToolsFollowKeysAndButtonsAndTheDeviceToggleShowsTheRemapping) {
  // The configured palette is the sheet's backwards: with Flag 1 index i becomes 15 - i.
  std::string ini = "[PALETTE]\nFlag=1\n";
  const Palette16 sheetPalette = SheetPalette();
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    const int from = 15 - entry;
    const int colour = sheetPalette.Red(from) | sheetPalette.Green(from) << 8 | sheetPalette.Blue(from) << 16;
    ini += "COLOR" + std::string(entry < 10 ? "0" : "") + std::to_string(entry) + "=" + std::to_string(colour) + "\n";
  }
  TempDir sources;
  SheetEditing editing(sources.path(), {{"CutImage.ini", ini}});
  editing.Click(EditStrip::kEditId);
  ASSERT_TRUE(editing.Tab().Editing());

  const struct {
    UINT key;
    bool shift;
    EditTool tool;
  } keys[] = {{'L', false, EditTool::Line},     {'R', false, EditTool::Rectangle},
              {'R', true, EditTool::FilledRectangle}, {'F', false, EditTool::Fill},
              {'S', false, EditTool::Select},   {'P', false, EditTool::Pencil}};
  for (const auto& key : keys) {
    editing.Key(key.key, false, key.shift);
    EXPECT_EQ(editing.Tab().Session()->Tool(), key.tool) << char(key.key);
    for (int tool = 0; tool <= int(EditTool::Select); ++tool) {
      EXPECT_EQ(editing.Checked(EditStrip::ToolId(EditTool(tool))), EditTool(tool) == key.tool) << char(key.key);
    }
  }
  editing.Click(EditStrip::ToolId(EditTool::Line));
  EXPECT_EQ(editing.Tab().Session()->Tool(), EditTool::Line);
  editing.Drag({{8, 9}, {15, 9}});  // a line across cell 3, drawn on release
  EXPECT_EQ(editing.PaintedAt(12, 9), Entry(1));

  const uint8_t index = StartPixel(12, 12);
  EXPECT_EQ(editing.PaintedAt(12, 12), Entry(index));
  editing.Click(EditStrip::kDeviceId);
  EXPECT_TRUE(editing.Checked(EditStrip::kDeviceId));
  const std::vector<PictureColour> colours = editing.Canvas().View()->Colours();
  const PictureColour& device = colours.at(15 - index);
  EXPECT_EQ(editing.PaintedAt(12, 12), RGB(device[0], device[1], device[2]));
  editing.Click(EditStrip::kDeviceId);
  EXPECT_FALSE(editing.Checked(EditStrip::kDeviceId));
  EXPECT_EQ(editing.PaintedAt(12, 12), Entry(index));
}

// A file dropped from Explorer on the canvas at client point at: the HDROP that
// WM_DROPFILES carries, which its receiver frees.
void DropFile(HWND canvas, POINT at, const std::string& path) {
  const std::wstring wide(path.begin(), path.end());  // the test's paths are ASCII
  const size_t bytes = sizeof(DROPFILES) + (wide.size() + 2) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = at;
  drop->fWide = TRUE;
  std::copy(wide.begin(), wide.end(), reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES)));
  GlobalUnlock(memory);
  SendMessageW(canvas, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  PumpMessages();
}

// "Import picture into cell..." draws the picture chosen into the selected cell as
// place draws it, a file dropped on a cell goes into that one, each one undo step;
// a picture larger than the cell is refused in a message box and changes nothing.
TEST(SheetEditing, PicturesGoIntoTheSelectedCellOrTheOneDroppedOn) {
  TempDir sources;
  // The left half in the colour of entry 5, the right half transparent: entries 5 and 0.
  WriteText(sources / "bar.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                                 "<rect width='4' height='8' fill='#50af07'/></svg>");
  SheetEditing editing(sources.path());
  editing.Click(EditStrip::kEditId);
  ASSERT_TRUE(editing.Tab().Editing());
  ASSERT_EQ(Entry(5), RGB(0x50, 0xAF, 0x07));
  const auto withBar = [](int column, int row) {
    Pixels pixels = StartPixels();
    FillCell(pixels, column, row, 0);
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell / 2; ++x) pixels[row * kCell + y][column * kCell + x] = 5;
    }
    return pixels;
  };

  editing.Key('S');
  editing.Drag({{12, 3}});  // cell 1 selected
  editing.Prompter().chosenFiles.push_back(sources / "bar.svg");
  editing.Click(EditStrip::kImportPictureId);
  EXPECT_EQ(editing.Prompter().filters.back(), "*.png;*.bmp;*.svg|*.png;*.bmp;*.svg|");
  EXPECT_EQ(editing.PaintedAt(9, 2), Entry(5));
  EXPECT_EQ(editing.Title(), "Preview: sheet.bmp*");
  editing.Key('Z', true);
  EXPECT_EQ(editing.PaintedAt(9, 2), Entry(0));

  // Dropped on the pattern of cell 3, which it replaces whole.
  DropFile(editing.Canvas().Handle(), editing.DisplayOf(13, 13), sources / "bar.svg");
  EXPECT_EQ(editing.PaintedAt(9, 9), Entry(5));
  EXPECT_EQ(editing.PaintedAt(14, 14), Entry(0));

  // Larger than the cell: refused with place's message; nothing changes.
  RgbaPicture big;
  big.width = big.height = kCell + 1;
  big.pixels.assign(size_t(big.width * big.height * 4), 255);
  std::string error;
  ASSERT_TRUE(WriteRgbaPng(sources / "big.png", big, error)) << error;
  const size_t shown = editing.Prompter().messages.size();
  editing.Prompter().chosenFiles.push_back(sources / "big.png");
  editing.Click(EditStrip::kImportPictureId);
  ASSERT_EQ(editing.Prompter().messages.size(), shown + 1);
  EXPECT_EQ(editing.Prompter().messages.back().text,
            sources / "big.png" + ": a picture of 9 x 9 pixels does not fit a cell of 8 x 8; shrink it with --fit or "
                                  "--stretch");
  EXPECT_EQ(editing.PaintedAt(9, 9), Entry(5));

  editing.Key('S', true);
  EXPECT_EQ(PixelsOf(editing.Sheet()), withBar(1, 1));
}

}  // namespace
}  // namespace cutimage::win32::testing
