// The native preview window under test: it opens with the source, its grid follows
// the boxes as they are typed, a cut fills the Glyphs tab, and the zoom follows its
// buttons and Ctrl with the wheel. What a canvas shows is read back from its own
// painting code, drawn into a bitmap in memory.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "fontdata/glyph_picture.h"
#include "image/palette.h"
#include "image/png_writer.h"
#include "platform/controls.h"
#include "platform/wide_text.h"
#include "tests/support/test_files.h"
#include "win32/dialog_window.h"
#include "win32/tests/dialog_fixture.h"

namespace cutimage::win32::testing {
namespace {

using cutimage::testing::MakeBmp16;
using cutimage::testing::TempDir;
using cutimage::testing::WriteBytes;
using cutimage::testing::WriteText;

// The sheets' pixels and their own colour table, every entry a colour of its own.
uint8_t SheetPixel(int x, int y) { return static_cast<uint8_t>((x * 5 + y * 3) % 16); }
Palette16 SheetPalette() {
  Palette16 palette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) palette.Set(entry, uint8_t(16 * entry), uint8_t(255 - 16 * entry), 7);
  return palette;
}
COLORREF Colour(const PictureColour& colour) { return RGB(colour[0], colour[1], colour[2]); }
COLORREF Entry(int entry) {
  const Palette16 palette = SheetPalette();
  return RGB(palette.Red(entry), palette.Green(entry), palette.Blue(entry));
}

PreviewWindow& PreviewOf(OpenDialog& dialog) { return *dialog.dialog().Preview(); }

TEST(PreviewWindow, OpensWithTheSourceAndItsGridFollowsTheBoxes) {
  OpenDialog dialog;
  PreviewWindow& preview = PreviewOf(dialog);
  EXPECT_FALSE(IsWindowVisible(preview.Handle()));  // nothing to show before a source
  TempDir sources;
  WriteBytes(sources / "sheet.bmp", MakeBmp16(40, 24, SheetPixel, SheetPalette()));
  dialog.ChooseSource(sources / "sheet.bmp");
  EXPECT_TRUE(IsWindowVisible(preview.Handle()));
  EXPECT_EQ(WindowText(preview.Handle()), "Preview: sheet.bmp");
  EXPECT_EQ(GetWindow(preview.Handle(), GW_OWNER), dialog.window());
  EXPECT_FALSE(preview.ShowingGlyphs());

  dialog.TypeNumbers(8, 8, 4, 2, 4, 4);
  EXPECT_EQ(preview.Summary(), "4 x 2 cells of 8 x 8 pixels from 4, 4 over 40 x 24: all inside the picture");
  PreviewCanvas& canvas = preview.SourceCanvas();
  canvas.SetZoom({2, 1});
  canvas.ScrollTo(0, 0);
  const Painted painted(canvas);
  ASSERT_GE(painted.Width(), 2 * 41);
  ASSERT_GE(painted.Height(), 2 * 25);
  // At 200 %: a line of one display pixel at the left and top of each cell.
  EXPECT_EQ(painted.At(2 * 4, 2 * 4 + 3), Colour(kPreviewGridColour));
  EXPECT_EQ(painted.At(2 * 12, 2 * 4 + 3), Colour(kPreviewGridColour));
  EXPECT_EQ(painted.At(2 * 4 + 3, 2 * 12), Colour(kPreviewGridColour));
  // Elsewhere the picture in its own colours, and beyond it the outside.
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{2 * 5 + 1, 2 * 6 + 1}, std::pair{2 * 39, 2 * 23 + 1}}) {
    EXPECT_EQ(painted.At(x, y), Entry(SheetPixel(x / 2, y / 2))) << x << ", " << y;
  }
  EXPECT_EQ(painted.At(2 * 40 + 1, 1), Colour(kPreviewOutsideColour));

  // Typing a box moves the grid at once.
  dialog.Type(control::kOffsetXBox, "6");
  EXPECT_EQ(preview.Summary(), "4 x 2 cells of 8 x 8 pixels from 6, 4 over 40 x 24: all inside the picture");
  const Painted moved(canvas);
  EXPECT_EQ(moved.At(2 * 6, 2 * 4 + 3), Colour(kPreviewGridColour));
  EXPECT_EQ(moved.At(2 * 4, 2 * 4 + 3), Entry(SheetPixel(4, 5)));
}

TEST(PreviewWindow, ACutFillsTheGlyphsTabAndTheZoomFollowsButtonsAndWheel) {
  OpenDialog dialog;
  TempDir sources;
  WriteBytes(sources / "sheet.bmp", MakeBmp16(40, 24, SheetPixel, SheetPalette()));
  dialog.ChooseSource(sources / "sheet.bmp");
  dialog.TypeNumbers(8, 8, 4, 2, 4, 4);
  dialog.Click(control::kCutImageButton);
  ASSERT_EQ(dialog.Text(control::kStatusLine), "Cut ok");

  PreviewWindow& preview = PreviewOf(dialog);
  EXPECT_TRUE(preview.ShowingGlyphs());
  EXPECT_TRUE(IsWindowVisible(preview.GlyphCanvas().Handle()));
  EXPECT_FALSE(IsWindowVisible(preview.SourceCanvas().Handle()));
  // No CutImage.ini: the glyphs are drawn in greys, and the line says so.
  EXPECT_EQ(preview.Summary(), "sheet000.bin: 8 glyphs of 8 x 8 pixels at 4 bits\nColours: no palette in " +
                                   (dialog / "CutImage.ini") +
                                   ": codes are drawn as greys from black (0) to white (15)");
  EXPECT_EQ(preview.ZoomText(), "400 %");
  PreviewCanvas& canvas = preview.GlyphCanvas();
  canvas.ScrollTo(0, 0);
  {
    // Glyph 0 is the sheet's cell at (4, 4): each pixel a square of 4 x 4, in greys.
    const Painted painted(canvas);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{3, 5}, std::pair{7, 7}}) {
      const int grey = 17 * SheetPixel(4 + x, 4 + y);
      EXPECT_EQ(painted.At(4 * x + 2, 4 * y + 1), RGB(grey, grey, grey)) << x << ", " << y;
    }
    EXPECT_EQ(painted.At(4 * 8, 0), Colour(kPictureGridColour));  // the line after the first cell
  }

  SendMessageW(GetDlgItem(preview.Handle(), PreviewWindow::kZoomInId), BM_CLICK, 0, 0);
  EXPECT_EQ(preview.ZoomText(), "600 %");
  SendMessageW(GetDlgItem(preview.Handle(), PreviewWindow::kZoomOutId), BM_CLICK, 0, 0);
  SendMessageW(GetDlgItem(preview.Handle(), PreviewWindow::kZoomOutId), BM_CLICK, 0, 0);
  EXPECT_EQ(preview.ZoomText(), "300 %");
  // Ctrl and the wheel: two notches towards the user, around the pointer.
  POINT pointer{10, 10};
  ClientToScreen(canvas.Handle(), &pointer);
  SendMessageW(canvas.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(-2 * WHEEL_DELTA)),
               MAKELPARAM(pointer.x, pointer.y));
  EXPECT_EQ(preview.ZoomText(), "100 %");
  // Without Ctrl the wheel scrolls and leaves the zoom.
  SendMessageW(canvas.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), MAKELPARAM(pointer.x, pointer.y));
  EXPECT_EQ(preview.ZoomText(), "100 %");
  SendMessageW(GetDlgItem(preview.Handle(), PreviewWindow::kFitId), BM_CLICK, 0, 0);
  EXPECT_EQ(preview.ZoomText(), "400 %");  // 4 glyphs of 8 pixels fit well: at most 400 %

  // The tab control shows the source again.
  TabCtrl_SetCurSel(GetDlgItem(preview.Handle(), PreviewWindow::kTabsId), 0);
  NMHDR change{GetDlgItem(preview.Handle(), PreviewWindow::kTabsId), UINT_PTR(PreviewWindow::kTabsId), UINT(TCN_SELCHANGE)};
  SendMessageW(preview.Handle(), WM_NOTIFY, PreviewWindow::kTabsId, reinterpret_cast<LPARAM>(&change));
  EXPECT_FALSE(preview.ShowingGlyphs());
  EXPECT_TRUE(IsWindowVisible(preview.SourceCanvas().Handle()));
}

TEST(PreviewWindow, ADroppedOrNamedSourceIsChosenAsTheChooserWould) {
  OpenDialog dialog;
  TempDir sources;
  WriteBytes(sources / "sheet.bmp", MakeBmp16(40, 24, SheetPixel, SheetPalette()));
  WriteText(sources / "notes.bmp", "not a bitmap");
  dialog.dialog().OpenSource(sources / "notes.bmp");
  EXPECT_EQ(dialog.prompter().messages.size(), 1u);
  EXPECT_EQ(dialog.Text(control::kSourceFileBox), "");
  EXPECT_FALSE(IsWindowVisible(PreviewOf(dialog).Handle()));

  dialog.dialog().OpenSource(sources / "sheet.bmp");
  EXPECT_EQ(dialog.prompter().messages.size(), 1u);
  EXPECT_EQ(dialog.Text(control::kSourceFileBox), "sheet.bmp");
  EXPECT_TRUE(dialog.Enabled(control::kCutImageButton));
  EXPECT_EQ(WindowText(PreviewOf(dialog).Handle()), "Preview: sheet.bmp");
}

TEST(PreviewWindow, TheFontTabMakesASheetThatTheNextCutCuts) {
  OpenDialog dialog;
  PreviewWindow& preview = PreviewOf(dialog);
  SendMessageW(dialog.window(), WM_SYSCOMMAND, CCutImageDlg::kFontTabCommandId, 0);
  EXPECT_TRUE(IsWindowVisible(preview.Handle()));
  ASSERT_TRUE(preview.ShowingFont());
  FontTab& font = preview.Font();
  HWND tab = font.Handle();

  dialog.prompter().chosenFiles.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  SendMessageW(GetDlgItem(tab, FontTab::kChooseFontId), BM_CLICK, 0, 0);
  SetDlgItemTextW(tab, FontTab::kTextId, L"Hi\u6E29");  // 温: not in DejaVu Sans
  auto waitForGlyphs = [&font] {
    for (int waited = 0; waited < 200 && font.Rendering(); ++waited) {
      PumpMessages();
      Sleep(50);
    }
    return !font.Rendering();
  };
  ASSERT_TRUE(waitForGlyphs());
  EXPECT_EQ(font.FontDescription(), "DejaVu Sans Book: any size");
  EXPECT_EQ(preview.Summary().substr(0, 12), "3 glyphs of ");
  EXPECT_NE(preview.Summary().find("No font has 1 of the characters: U+6E29"), std::string::npos) << preview.Summary();
  ASSERT_NE(font.Canvas().View(), nullptr);

  // A raw 16 x 16 dot matrix of all 94 zones of GB 2312 (blank glyphs), read through the encoding, raw
  // size and bit order boxes: it has the Chinese character and not the Latin ones.
  TempDir sources;
  WriteBytes(sources / "song16.bin", std::vector<uint8_t>(94 * 94 * 32));
  SetDlgItemTextW(tab, FontTab::kFontId, WideText(sources / "song16.bin").c_str());
  SetDlgItemTextW(tab, FontTab::kEncodingId, L"GB2312");
  SetDlgItemTextW(tab, FontTab::kRawId, L"16x16");
  SendDlgItemMessageW(tab, FontTab::kRawOrderId, CB_SETCURSEL, 2, 0);  // column-msb
  SendMessageW(tab, WM_COMMAND, MAKEWPARAM(FontTab::kRawOrderId, CBN_SELCHANGE), 0);
  ASSERT_TRUE(waitForGlyphs());
  EXPECT_EQ(font.Boxes().rawOrder, "column-msb");
  EXPECT_EQ(preview.Summary().substr(0, 12), "3 glyphs of ") << preview.Summary();
  EXPECT_NE(preview.Summary().find("No font has 2 of the characters: U+0048"), std::string::npos) << preview.Summary();
  for (int box : {FontTab::kEncodingId, FontTab::kRawId}) SetDlgItemTextW(tab, box, L"");
  SetDlgItemTextW(tab, FontTab::kFontId, L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(waitForGlyphs());

  SendDlgItemMessageW(tab, FontTab::kBitsId, CB_SETCURSEL, 1, 0);  // 2 bits
  dialog.prompter().chosenFiles.push_back(sources / "hi.bmp");
  SendMessageW(GetDlgItem(tab, FontTab::kMakeSheetId), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_EQ(dialog.Text(control::kStatusLine), "Sheet written: hi.bmp, hi.txt, hi_map.c, hi_map.h. Ready to cut!");
  EXPECT_EQ(dialog.Text(control::kSourceFileBox), "hi.bmp");
  EXPECT_EQ(dialog.Text(control::kColNumBox), "16");
  EXPECT_EQ(dialog.Text(control::kRowNumBox), "1");
  EXPECT_TRUE(dialog.Checked(control::k2BitsRadio));
  EXPECT_EQ(WindowText(preview.Handle()), "Preview: hi.bmp");
  dialog.Click(control::kCutImageButton);
  EXPECT_EQ(dialog.Text(control::kStatusLine), "Cut ok");
  EXPECT_TRUE(preview.ShowingGlyphs());
}

TEST(PreviewWindow, TheFontTabDrawsTheSampleLineWithSeveralFonts) {
  OpenDialog dialog;  // no CutImage.ini: greys, paper black
  PreviewWindow& preview = PreviewOf(dialog);
  SendMessageW(dialog.window(), WM_SYSCOMMAND, CCutImageDlg::kFontTabCommandId, 0);
  FontTab& font = preview.Font();
  HWND tab = font.Handle();
  auto waitForGlyphs = [&font] {
    for (int waited = 0; waited < 200 && font.Rendering(); ++waited) {
      PumpMessages();
      Sleep(50);
    }
    return !font.Rendering();
  };
  SetDlgItemTextW(tab, FontTab::kFontId,
                  L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf;/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  SetDlgItemTextW(tab, FontTab::kRangesId, L"0x20-0x7E");
  ASSERT_TRUE(waitForGlyphs());
  EXPECT_EQ(font.FontDescription(), "DejaVu Sans Book: any size\nWenQuanYi Micro Hei Regular: any size");
  EXPECT_EQ(font.SampleBitmap(), nullptr);  // no sample typed: none shown
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(tab, FontTab::kSampleViewId)));

  SetDlgItemTextW(tab, FontTab::kSampleId, L"Hi\u6E29");  // 温: not in the sheet's characters
  ASSERT_TRUE(waitForGlyphs());
  ASSERT_NE(font.SampleBitmap(), nullptr);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(tab, FontTab::kSampleViewId)));
  BITMAP line{};
  ASSERT_NE(GetObjectW(font.SampleBitmap(), sizeof line, &line), 0);
  EXPECT_GT(line.bmWidth, line.bmHeight);
  EXPECT_NE(preview.Summary().find("Sample line: 1 character of the text is not in the sheet (U+6E29): drawn as '?'"),
            std::string::npos)
      << preview.Summary();

  // Over a frame of the camera: the picture's size, its colour where the text has no ink.
  TempDir pictures;
  RgbaPicture frame{64, 30, {}};
  for (int pixel = 0; pixel < 64 * 30; ++pixel) frame.pixels.insert(frame.pixels.end(), {0x20, 0x80, 0x40, 0xFF});
  std::string error;
  ASSERT_TRUE(WriteRgbaPng(pictures / "frame.png", frame, error)) << error;
  dialog.prompter().chosenFiles.push_back(pictures / "frame.png");
  SendMessageW(GetDlgItem(tab, FontTab::kChooseSamplePictureId), BM_CLICK, 0, 0);
  ASSERT_TRUE(waitForGlyphs());
  DIBSECTION over{};
  ASSERT_NE(GetObjectW(font.SampleBitmap(), sizeof over, &over), 0);
  EXPECT_EQ(over.dsBm.bmWidth, 64);
  EXPECT_EQ(over.dsBm.bmHeight, 30);
  const auto* corner = static_cast<const uint8_t*>(over.dsBm.bmBits) + 63 * 3;  // bottom-up: the last row first
  EXPECT_EQ(RGB(corner[2], corner[1], corner[0]), RGB(0x20, 0x80, 0x40));

  // No picture, then no text: the sample line goes.
  SendMessageW(GetDlgItem(tab, FontTab::kNoSamplePictureId), BM_CLICK, 0, 0);
  EXPECT_EQ(font.Boxes().samplePicture, "");
  SetDlgItemTextW(tab, FontTab::kSampleId, L"");
  ASSERT_TRUE(waitForGlyphs());
  EXPECT_EQ(font.SampleBitmap(), nullptr);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(tab, FontTab::kSampleViewId)));
  EXPECT_EQ(preview.Summary().find("Sample line"), std::string::npos);
}

}  // namespace
}  // namespace cutimage::win32::testing
