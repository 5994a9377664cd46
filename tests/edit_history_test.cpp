// The sheet editor's history (edit/): the saved point, redo given up by a new edit,
// the oldest steps dropped past the limit, strokes as one step, and a memory of what
// changed rather than copies of the sheet. Beside it, the sheet as the device gets
// it and the sheet to and from a bitmap.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "edit/device_pixels.h"
#include "edit/drawing.h"
#include "edit/sheet_edit.h"
#include "edit/sheet_edit_bitmap.h"
#include "image/remap.h"
#include "tests/support/sheet_rows.h"

namespace cutimage {
namespace {

using testing::RowsOf;
using testing::SheetOfRows;

void Dot(SheetEdit& sheet, int32_t x, uint8_t index) { ASSERT_TRUE(DrawLine(sheet, {x, 0}, {x, 0}, index)); }

TEST(EditHistory, TheSavedPointIsUnchangedWhicheverWayItIsReached) {
  SheetEdit sheet = SheetOfRows({"0000"});
  EXPECT_FALSE(sheet.Changed());
  Dot(sheet, 0, 1);
  Dot(sheet, 1, 2);
  EXPECT_TRUE(sheet.Changed());
  sheet.MarkSaved();
  EXPECT_FALSE(sheet.Changed());
  sheet.Undo();
  EXPECT_TRUE(sheet.Changed());
  sheet.Redo();
  EXPECT_FALSE(sheet.Changed()) << "redone to the saved point";
  Dot(sheet, 2, 3);
  sheet.Undo();
  EXPECT_FALSE(sheet.Changed()) << "undone to the saved point";

  // A new edit after undoing past the saved point gives up the steps that led to it.
  sheet.Undo();
  Dot(sheet, 3, 4);
  EXPECT_FALSE(sheet.CanRedo());
  EXPECT_EQ(RowsOf(sheet), std::vector<std::string>{"1004"});
  sheet.Undo();
  EXPECT_TRUE(sheet.Changed()) << "the saved pixels are out of reach";
  sheet.Undo();
  EXPECT_TRUE(sheet.Changed());
  EXPECT_EQ(RowsOf(sheet), std::vector<std::string>{"0000"});

  // Pixels from elsewhere (a recovery file) differ from the file at every point.
  SheetEdit recovered = SheetOfRows({"0000"});
  recovered.MarkUnsaved();
  EXPECT_TRUE(recovered.Changed());
}

TEST(EditHistory, AnOperationThatChangesNothingIsNoStep) {
  SheetEdit sheet = SheetOfRows({"1100"});
  ASSERT_TRUE(FloodFill(sheet, {0, 0}, 1));
  ASSERT_TRUE(DrawLine(sheet, {0, 0}, {1, 0}, 1));
  ASSERT_TRUE(sheet.BeginStroke({0, 0}, 1));
  EXPECT_FALSE(sheet.Changed()) << "a stroke that has painted nothing new";
  sheet.EndStroke();
  EXPECT_FALSE(sheet.CanUndo());
  EXPECT_FALSE(sheet.Changed());
}

TEST(EditHistory, AStrokeUnderWayIsChangedAndUndoneWhole) {
  SheetEdit sheet = SheetOfRows({"0000", "0000"});
  const uint64_t revision = sheet.Revision();
  ASSERT_TRUE(sheet.BeginStroke({0, 0}, 5));
  sheet.ContinueStroke({3, 0});
  sheet.ContinueStroke({3, 1});
  EXPECT_TRUE(sheet.Stroking());
  EXPECT_TRUE(sheet.Changed());
  EXPECT_GT(sheet.Revision(), revision);
  EXPECT_EQ(sheet.Undo().area, (PixelRect{0, 0, 4, 2})) << "the undo ends the stroke and takes it back";
  EXPECT_FALSE(sheet.Stroking());
  EXPECT_EQ(RowsOf(sheet), (std::vector<std::string>{"0000", "0000"}));
  EXPECT_TRUE(sheet.ContinueStroke({0, 1}).Empty()) << "no stroke goes on after it";
  sheet.Redo();
  EXPECT_EQ(RowsOf(sheet), (std::vector<std::string>{"5555", "0005"}));
}

TEST(EditHistory, PastTheLimitTheOldestStepsAreDropped) {
  SheetEdit sheet = SheetOfRows({std::string(kUndoStepLimit + 5, '0')});
  for (size_t x = 0; x < kUndoStepLimit + 5; ++x) Dot(sheet, int32_t(x), 1);
  EXPECT_EQ(sheet.HistorySteps(), kUndoStepLimit);
  size_t undone = 0;
  while (sheet.CanUndo()) {
    sheet.Undo();
    ++undone;
  }
  EXPECT_EQ(undone, kUndoStepLimit);
  EXPECT_GE(kUndoStepLimit, 200u);
  EXPECT_EQ(RowsOf(sheet).front(), "11111" + std::string(kUndoStepLimit, '0')) << "the first five stay";
  EXPECT_TRUE(sheet.Changed()) << "the file's pixels are out of reach";
}

TEST(EditHistory, ItsMemoryIsWhatTheStrokesTouched) {
  constexpr int32_t kSide = 4096;
  Result<SheetEdit> made = SheetEdit::Make(kSide, kSide, std::vector<uint8_t>(size_t(kSide) * kSide, 0), Palette16{},
                                           {16, 16, kSide / 16, kSide / 16, 0, 0});
  ASSERT_TRUE(made);
  SheetEdit& sheet = *made;
  std::mt19937 random(7);
  size_t touched = 0;
  // Cells of 255 x 255: each stroke, a drag of 50 points, stays in one of them.
  sheet.SetGrid({255, 255, 16, 16, 0, 0});
  auto cellPixels = [&](int32_t left, int32_t top) {
    std::vector<uint8_t> pixels;
    for (int32_t y = top; y < top + 255; ++y) {
      for (int32_t x = left; x < left + 255; ++x) pixels.push_back(sheet.At(x, y));
    }
    return pixels;
  };
  for (int stroke = 0; stroke < 200; ++stroke) {
    const int32_t left = int32_t(random() % 16) * 255;
    const int32_t top = int32_t(random() % 16) * 255;
    const std::vector<uint8_t> before = cellPixels(left, top);
    ASSERT_TRUE(sheet.BeginStroke({left + 1, top + 1}, uint8_t(1 + stroke % 15)));
    for (int point = 0; point < 50; ++point) {
      sheet.ContinueStroke({left + int32_t(random() % 255), top + int32_t(random() % 255)});
    }
    sheet.EndStroke();
    const std::vector<uint8_t> after = cellPixels(left, top);
    for (size_t i = 0; i < before.size(); ++i) touched += before[i] != after[i];
  }
  ASSERT_EQ(sheet.HistorySteps(), 200u);
  // Five bytes a changed pixel (its number, its old and new index) and a little for
  // each step: far less than one copy of the 16 MiB sheet, never a copy a step.
  const size_t perPixel = sizeof(uint32_t) + sizeof(uint8_t);
  EXPECT_GE(sheet.HistoryBytes(), touched * perPixel);
  EXPECT_LE(sheet.HistoryBytes(), touched * perPixel + 200 * 256);
  EXPECT_LT(sheet.HistoryBytes(), size_t(kSide) * kSide / 2);

  std::vector<uint8_t> painted(sheet.Pixels().begin(), sheet.Pixels().end());
  while (sheet.CanUndo()) sheet.Undo();
  EXPECT_TRUE(std::all_of(sheet.Pixels().begin(), sheet.Pixels().end(), [](uint8_t p) { return p == 0; }));
  while (sheet.CanRedo()) sheet.Redo();
  EXPECT_TRUE(std::equal(painted.begin(), painted.end(), sheet.Pixels().begin()));
}

TEST(EditDevicePixels, TheIndicesTheCutSendsTheSheetTo) {
  std::mt19937 random(3);
  std::vector<std::string> rows(5, std::string(7, '0'));
  for (std::string& row : rows) {
    for (char& c : row) c = "0123456789ABCDEF"[random() % 16];
  }
  Palette16 sheetPalette, configured;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    sheetPalette.Set(entry, uint8_t(entry * 17), uint8_t(entry * 17), uint8_t(entry % 3 * 90));
    configured.Set(entry, uint8_t(255 - entry * 16), uint8_t(entry * 7), uint8_t(entry * 16));
  }
  const std::vector<uint8_t> pixels = [&] {
    std::vector<uint8_t> all;
    for (const std::string& row : rows) {
      for (char c : row) all.push_back(uint8_t(std::stoi(std::string(1, c), nullptr, 16)));
    }
    return all;
  }();
  Result<SheetEdit> sheet = SheetEdit::Make(7, 5, pixels, sheetPalette, {});
  ASSERT_TRUE(sheet);
  for (int32_t flag : {kFlagKeepIndices, kFlagOneToOne, kFlagEntryZeroReserved, 7}) {
    SCOPED_TRACE("Flag " + std::to_string(flag));
    // The cut's own remapping of the same sheet.
    Bmp16Image cut = BitmapOfSheet(*sheet, {});
    RemapPixels(cut, configured, flag);
    Result<SheetEdit> expected = SheetEditOfBitmap(cut, {});
    ASSERT_TRUE(expected);
    std::vector<uint8_t> device(7 * 5);
    DevicePixels(*sheet, CutColorMap(flag, sheetPalette, configured), sheet->Bounds(), device.data(), 7);
    EXPECT_TRUE(std::equal(device.begin(), device.end(), expected->Pixels().begin()));
  }
}

TEST(EditBitmap, ASheetFromABitmapAndBack) {
  // An odd width, stored bottom-up, then the same picture top-down.
  const std::vector<std::string> rows = {"12345", "6789A", "BCDEF"};
  SheetEdit sheet = SheetOfRows(rows, {1, 1, 5, 3, 0, 0});
  BmpInfoHeader like;
  like.biXPelsPerMeter = 3780;
  like.biYPelsPerMeter = 3779;
  like.biClrImportant = 3;
  const Bmp16Image bitmap = BitmapOfSheet(sheet, like);
  EXPECT_EQ(bitmap.FileHeader.bfOffBits, 118u);
  EXPECT_EQ(bitmap.FileHeader.bfSize, 118u + 12u);
  EXPECT_EQ(bitmap.InfoHeader.biHeight, 3);
  EXPECT_EQ(bitmap.InfoHeader.biSizeImage, 12u);
  EXPECT_EQ(bitmap.InfoHeader.biClrUsed, 16u);
  EXPECT_EQ(bitmap.InfoHeader.biXPelsPerMeter, 3780);
  EXPECT_EQ(bitmap.InfoHeader.biYPelsPerMeter, 3779);
  EXPECT_EQ(bitmap.InfoHeader.biClrImportant, 3u);
  // Rows bottom-up, 4 bytes each; the odd pixel's low nibble and the padding 0.
  EXPECT_EQ(bitmap.Pixels, (std::vector<uint8_t>{0xBC, 0xDE, 0xF0, 0, 0x67, 0x89, 0xA0, 0, 0x12, 0x34, 0x50, 0}));

  Result<SheetEdit> back = SheetEditOfBitmap(bitmap, sheet.Grid());
  ASSERT_TRUE(back);
  EXPECT_EQ(RowsOf(*back), rows);
  Bmp16Image topDown = bitmap;
  topDown.InfoHeader.biHeight = -3;
  topDown.Pixels = {0x12, 0x34, 0x50, 0, 0x67, 0x89, 0xA0, 0, 0xBC, 0xDE, 0xF0, 0};
  Result<SheetEdit> fromTopDown = SheetEditOfBitmap(topDown, {});
  ASSERT_TRUE(fromTopDown);
  EXPECT_EQ(RowsOf(*fromTopDown), rows);

  Bmp16Image huge = bitmap;
  huge.InfoHeader.biWidth = 1 << 25;
  Result<SheetEdit> refused = SheetEditOfBitmap(huge, {});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "A sheet of 33554432 x 3 pixels is not edited here; the largest has 1073741824 pixels, "
                             "at most 16777216 a side");
}

}  // namespace
}  // namespace cutimage
