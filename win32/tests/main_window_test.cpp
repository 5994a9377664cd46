// The native main window under test: its opening, whole runs of its commands, and
// its keys, driven through window messages. The file choosers and message boxes
// are answered by a scripted prompter, except in the tests of the platform's own
// message box and About box.
#include <gtest/gtest.h>
#include <windows.h>

#include <dlgs.h>

#include <algorithm>
#include <vector>

#include "cutimage_version.h"
#include "device/simulated_flash.h"
#include "image/bmp16.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/paths.h"
#include "platform/wide_text.h"
#include "tests/support/test_files.h"
#include "win32/dialog_window.h"
#include "win32/label_fit.h"
#include "win32/prompter.h"
#include "win32/tests/dialog_fixture.h"

namespace cutimage::win32::testing {
namespace {

using cutimage::testing::MakeBmp16;
using cutimage::testing::ReadBytes;
using cutimage::testing::ReadText;
using cutimage::testing::TempDir;
using cutimage::testing::WriteBytes;
using cutimage::testing::WriteText;

// The program file of this test, without extension: the caption of every message box.
constexpr const char* kProgramName = "cutimage_window_test";

// Every sheet of these tests: pixel (x, y), y counted from the top, is (x + 3y) mod 16.
uint8_t SheetPixel(int x, int y) { return static_cast<uint8_t>((x + 3 * y) % 16); }
void WriteSheet(const std::string& path, int width, int height) { WriteBytes(path, MakeBmp16(width, height, SheetPixel)); }

int GlyphCount(const std::vector<uint8_t>& fontFile) { return fontFile[0] | fontFile[1] << 8; }

std::string ClassName(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return Utf8Text(name);
}

LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

// The texts of a dialog's children, in creation order.
std::vector<std::string> ChildTexts(HWND dialog) {
  std::vector<std::string> texts;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    texts.push_back(WindowText(child));
  }
  return texts;
}

// ---- Opening ----

TEST(MainWindowOpening, CaptionAndControlsOfTheTemplate) {
  OpenDialog window;
  EXPECT_EQ(WindowText(window.window()), "Morvane字库工具Image V1.1.3");
  EXPECT_TRUE(IsWindowVisible(window.window()));
  EXPECT_EQ(Style(window.window()) & WS_SYSMENU, 0) << "no system menu, so no close box";

  const struct {
    int id;
    const char* className;
    const char* text;
    bool enabled;
  } controls[] = {
      {control::kSourceFileBox, "Edit", "", false},
      {control::kSelectSourceButton, "Button", "...", true},
      {control::kFontWidthBox, "Edit", "", true},
      {control::kCutImageButton, "Button", "CutImage", false},
      {control::kTargetBinFileBox, "Edit", "", false},
      {control::kDownToFlashButton, "Button", "DownToFlash", true},
      {control::kExitButton, "Button", "Exit", true},
      {control::SwatchId(0), "Edit", "        ", false},
      {control::SwatchId(15), "Edit", "        ", false},
      {control::k1BitRadio, "Button", "1Bit", true},
      {control::k4BitsRadio, "Button", "4Bits", true},
      {control::kCompressCheck, "Button", "Compress", true},
      {control::kDeCompressButton, "Button", "DeCompress", true},
      {control::kGetFromIniCheck, "Button", "GetFromIni", true},
  };
  for (const auto& expected : controls) {
    SCOPED_TRACE(expected.id);
    HWND control = window.Control(expected.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(ClassName(control), expected.className);
    EXPECT_EQ(WindowText(control), expected.text);
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, expected.enabled);
  }
  // No push button is the default: Enter belongs to the focused control. The
  // radio buttons are no Tab stops (but the platform makes the checked one its
  // group's); boxes and the other buttons are.
  for (int id : {control::kSelectSourceButton, control::kCutImageButton, control::kDownToFlashButton,
                 control::kExitButton, control::kDeCompressButton}) {
    EXPECT_EQ(Style(window.Control(id)) & BS_TYPEMASK, BS_PUSHBUTTON) << id;
  }
  for (int id : {control::k1BitRadio, control::k2BitsRadio}) {
    EXPECT_EQ(Style(window.Control(id)) & WS_TABSTOP, 0) << id;
  }
  for (int id : {control::kFontWidthBox, control::kSectorBox, control::kCompressCheck}) {
    EXPECT_NE(Style(window.Control(id)) & WS_TABSTOP, 0) << id;
  }
}

// Every control lies where the template puts it, converted with the dialog's font, and
// is as large, but for a text the system's font needs more room for.
TEST(MainWindowOpening, LayoutInDialogUnits) {
  OpenDialog window;
  const DialogTemplate& layout = MainWindowTemplate();
  RECT client;
  GetClientRect(window.window(), &client);
  RECT size{0, 0, layout.width, layout.height};
  MapDialogRect(window.window(), &size);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);

  int placed = 0;
  for (const ControlTemplate& control : layout.controls) {
    if (control.id == kNoControlId) continue;
    SCOPED_TRACE(control.id);
    // Position and size convert each on its own, as the platform makes the controls.
    RECT expected{control.rect.x, control.rect.y, control.rect.width, control.rect.height};
    MapDialogRect(window.window(), &expected);
    RECT actual;
    GetWindowRect(window.Control(control.id), &actual);
    MapWindowPoints(nullptr, window.window(), reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.bottom - actual.top, expected.bottom);
    // A label, check box or radio button is widened only where the system's font cuts
    // its text at the template's width (that font differs between systems).
    const int width = actual.right - actual.left;
    if (width == expected.right) {
      ++placed;
      continue;
    }
    EXPECT_GT(width, expected.right);
    HWND widened = window.Control(control.id);
    SetWindowPos(widened, nullptr, 0, 0, expected.right, expected.bottom, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(ShowsWholeText(widened)) << "widened, though its text fits the template's width";
    SetWindowPos(widened, nullptr, 0, 0, width, expected.bottom, SWP_NOMOVE | SWP_NOZORDER);
    ++placed;
  }
  EXPECT_EQ(placed, 40);  // 24 controls and 16 swatches
}

class MainWindowState : public ::testing::TestWithParam<bool> {};

TEST_P(MainWindowState, AfterOpening) {
  const bool deviceIni = GetParam();
  std::map<std::string, std::string> startFiles;
  if (deviceIni) startFiles["usb_cam770.ini"] = kDeviceIni;
  OpenDialog window(startFiles);

  EXPECT_EQ(window.Text(control::kStatusLine),
            deviceIni ? "Load ini file ok!  Please select a file to cut." : "Load ini file Error!");
  EXPECT_FALSE(window.Enabled(control::kCutImageButton));
  EXPECT_TRUE(window.Checked(control::k4BitsRadio));
  for (int id : {control::k2BitsRadio, control::k1BitRadio, control::kCompressCheck, control::kGetFromIniCheck}) {
    EXPECT_FALSE(window.Checked(id)) << id;
  }
  for (int box : {1006, 1007, 1016, 1017, 1037, 1057, 1002, 1003, 1004, 1010, 1034, 1035}) {
    EXPECT_EQ(window.Text(box), "") << box;
  }
  EXPECT_EQ(window.dialog().State().StartDir, window.startDir());
  // The focus starts on the first control that can take it: 1002 is disabled.
  EXPECT_EQ(GetFocus(), window.Control(control::kSelectSourceButton));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutDeviceIni, MainWindowState, ::testing::Bool());

// Swatch n is drawn on entry n of the configured palette; other controls keep the
// platform's colours.
TEST(MainWindowOpening, SwatchesShowTheConfiguredPalette) {
  std::string ini = "[PALETTE]\n";
  for (int entry = 0; entry < 16; ++entry) {
    // Red in bits 0-7, green in 8-15, blue in 16-23.
    ini += "COLOR" + std::string(entry < 10 ? "0" : "") + std::to_string(entry) + "=" +
           std::to_string(entry * 16 | (255 - entry) << 8 | (entry * 5) << 16) + "\n";
  }
  OpenDialog window({{"CutImage.ini", ini}});
  HDC drawing = CreateCompatibleDC(nullptr);
  for (int entry = 0; entry < 16; ++entry) {
    SCOPED_TRACE(entry);
    HWND swatch = window.Control(control::SwatchId(entry));
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(window.window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(drawing), reinterpret_cast<LPARAM>(swatch)));
    const COLORREF expected = RGB(entry * 16, 255 - entry, entry * 5);
    EXPECT_EQ(GetBkColor(drawing), expected);
    LOGBRUSH fill{};
    ASSERT_NE(brush, nullptr);
    GetObjectW(brush, sizeof(fill), &fill);
    EXPECT_EQ(fill.lbColor, expected);
  }
  SetBkColor(drawing, RGB(1, 2, 3));
  SendMessageW(window.window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(drawing),
               reinterpret_cast<LPARAM>(window.Control(control::kStatusLine)));
  EXPECT_NE(GetBkColor(drawing), RGB(1, 2, 3)) << "the status line gets the platform's colours";
  DeleteDC(drawing);
}

TEST(MainWindowOpening, AboutBoxFromTheSystemCommand) {
  OpenDialog window;
  std::vector<std::string> texts;
  HWND owner = nullptr;
  AnswerModal(
      "关于 Vandrel",
      [&](HWND about) {
        texts = ChildTexts(about);
        owner = GetWindow(about, GW_OWNER);
        SendMessageW(GetDlgItem(about, kAboutOkId), BM_CLICK, 0, 0);
      },
      [&] { SendMessageW(window.window(), WM_SYSCOMMAND, kAboutCommandId, 0); });
  EXPECT_EQ(texts, (std::vector<std::string>{"", std::string("Vandrel ") + kVersion + " 版", "确定"}));
  EXPECT_EQ(owner, window.window());
  EXPECT_TRUE(IsWindowEnabled(window.window())) << "the window takes input again once the box is closed";
}

// The seam checks a radio button as a click does: the others of its group clear.
TEST(MainWindowOpening, SeamChecksOneBitDepthAtATime) {
  OpenDialog window;
  ScriptedPrompter unused;
  DialogWindow seam(window.window(), unused);
  seam.SetChecked(control::k1BitRadio, true);
  EXPECT_TRUE(seam.IsChecked(control::k1BitRadio));
  EXPECT_FALSE(seam.IsChecked(control::k4BitsRadio));
  EXPECT_FALSE(seam.IsChecked(control::k2BitsRadio));
  seam.SetChecked(control::kCompressCheck, true);
  EXPECT_TRUE(seam.IsChecked(control::k1BitRadio)) << "a check box is no member of the group";
  EXPECT_TRUE(window.Checked(control::kCompressCheck));
}

// ---- Commands ----

TEST(MainWindowCommands, CutFromChoiceToFiles) {
  OpenDialog window;
  TempDir sources;
  WriteSheet(sources / "sheet.bmp", 68, 36);

  window.ChooseSource(sources / "sheet.bmp");
  EXPECT_EQ(window.prompter().filters, std::vector<std::string>{"*.bmp|*.bmp|"});
  EXPECT_EQ(window.Text(control::kSourceFileBox), "sheet.bmp");
  EXPECT_EQ(window.Text(control::kTargetBmpFileBox), "Tarsheet.bmp");
  EXPECT_EQ(window.Text(control::kTargetBinFileBox), "sheet*.bin");
  EXPECT_EQ(window.Text(control::kTargetCCodeBox), "sheet*.c");
  EXPECT_TRUE(window.Enabled(control::kCutImageButton));
  EXPECT_EQ(window.Text(control::kStatusLine), "Bmp width:68,height:36,Ready to cut!");

  // 8 x 4 glyphs of 8 x 8 pixels, starting 2 pixels right and 4 down, at 2 bits.
  window.TypeNumbers(8, 8, 8, 4, 2, 4);
  window.Click(control::k2BitsRadio);
  EXPECT_TRUE(window.Checked(control::k2BitsRadio));
  EXPECT_FALSE(window.Checked(control::k4BitsRadio)) << "one bit depth at a time";
  window.Click(control::kCutImageButton);
  EXPECT_EQ(window.Text(control::kStatusLine), "Cut ok");
  EXPECT_TRUE(window.prompter().messages.empty());
  EXPECT_EQ(sources.FileNames(), (std::vector<std::string>{"Tarsheet.bmp", "sheet.bmp", "sheet000.bin", "sheet000.c"}));

  // The target holds the grid alone: its pixel (x, y) is the source's (x + 2, y + 4).
  Result<Bmp16Image> target = DecodeBmp16(ReadBytes(sources / "Tarsheet.bmp"), "");
  ASSERT_TRUE(target.ok()) << target.error();
  ASSERT_EQ(target->InfoHeader.biWidth, 64);
  ASSERT_EQ(target->InfoHeader.biHeight, 32);
  const int stride = RowStride(64);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint8_t packed = target->Pixels[(31 - y) * stride + x / 2];  // rows bottom-up
      ASSERT_EQ(x % 2 == 0 ? packed >> 4 : packed & 0x0F, SheetPixel(x + 2, y + 4)) << x << "," << y;
    }
  }
  const std::vector<uint8_t> font = ReadBytes(sources / "sheet000.bin");
  ASSERT_EQ(font.size(), size_t{16 + 32 * 8 * 2});  // header, 32 glyphs of 8 lines of 2 bytes
  EXPECT_EQ(GlyphCount(font), 32);
  EXPECT_EQ(font[2], 8);  // glyph width
  EXPECT_EQ(font[3], 8);  // glyph height
  EXPECT_EQ(font[8], 0);  // not compressed
  EXPECT_EQ(font[9], 1);  // log2 of 2 bits per pixel
  EXPECT_EQ(ReadText(sources / "sheet000.c").rfind("unsigned char UserFont8x8_2[]= {", 0), 0u);
}

TEST(MainWindowCommands, RefusedSourceIsReportedInAMessageOwnedByTheWindow) {
  OpenDialog window;
  TempDir sources;
  WriteText(sources / "notes.bmp", "glyphs, honestly\n");
  window.ChooseSource(sources / "notes.bmp");
  ASSERT_EQ(window.prompter().messages.size(), 1u);
  const ShownMessage& shown = window.prompter().messages.front();
  EXPECT_EQ(shown.text, "Your select is not a bmp file,Please select another one");
  EXPECT_EQ(shown.caption, kProgramName);
  EXPECT_EQ(shown.owner, window.window());
  EXPECT_EQ(shown.buttons, MessageButtons::Ok);
  EXPECT_FALSE(window.Enabled(control::kCutImageButton));
}

class MoreThan256Glyphs : public ::testing::TestWithParam<MessageAnswer> {};

// 272 glyphs: the question decides between one file and files of at most 256.
TEST_P(MoreThan256Glyphs, AnswerDecidesTheFiles) {
  const bool split = GetParam() == MessageAnswer::Yes;
  OpenDialog window;
  TempDir sources;
  WriteSheet(sources / "sheet.bmp", 68, 64);
  WriteText(sources / "sheet007.bin", "left by an earlier run");
  window.ChooseSource(sources / "sheet.bmp");

  window.TypeNumbers(4, 4, 17, 16, 0, 0);
  window.Click(control::k1BitRadio);
  window.Click(control::kCompressCheck);
  window.prompter().answers.push_back(GetParam());
  window.Click(control::kCutImageButton);

  ASSERT_EQ(window.prompter().messages.size(), 1u);
  const ShownMessage& question = window.prompter().messages.front();
  EXPECT_EQ(question.text, "Is the length of the target bin file limited in 256 ?");
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(window.Text(control::kStatusLine), "Cut ok");

  std::vector<std::string> expected = {"Tarsheet.bmp", "sheet.bmp", "sheet000.bin", "sheet000.c"};
  if (split) expected.insert(expected.end(), {"sheet001.bin", "sheet001.c"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sources.FileNames(), expected);  // sheet007.bin is gone
  const std::vector<uint8_t> first = ReadBytes(sources / "sheet000.bin");
  EXPECT_EQ(GlyphCount(first), split ? 256 : 272);
  EXPECT_EQ(first[8], 0x44);  // compressed
  EXPECT_EQ(first[9], 0);     // 1 bit per pixel
  if (split) {
    EXPECT_EQ(GlyphCount(ReadBytes(sources / "sheet001.bin")), 16);
  }
}

INSTANTIATE_TEST_SUITE_P(NoAndYes, MoreThan256Glyphs, ::testing::Values(MessageAnswer::No, MessageAnswer::Yes));

TEST(MainWindowCommands, DecompressRestoresTheUncompressedFile) {
  OpenDialog window;
  TempDir sources;
  WriteSheet(sources / "sheet.bmp", 64, 32);
  window.ChooseSource(sources / "sheet.bmp");
  window.TypeNumbers(16, 16, 4, 2, 0, 0);
  window.Click(control::kCutImageButton);
  const std::vector<uint8_t> plain = ReadBytes(sources / "sheet000.bin");
  const std::string plainSource = ReadText(sources / "sheet000.c");

  window.Click(control::kCompressCheck);
  window.Click(control::kCutImageButton);
  const std::vector<uint8_t> compressed = ReadBytes(sources / "sheet000.bin");
  ASSERT_EQ(compressed[8], 0x44);  // the compressed marker
  ASSERT_NE(compressed, plain);

  window.prompter().chosenFiles.push_back(sources / "sheet000.bin");
  window.Click(control::kDeCompressButton);
  EXPECT_EQ(window.prompter().filters.back(), "*.bin|*.bin|");
  EXPECT_EQ(ReadBytes(sources / "sheet000.bin"), plain);
  EXPECT_EQ(ReadText(sources / "sheet000.c"), plainSource);
  EXPECT_TRUE(window.prompter().messages.empty());
}

TEST(MainWindowCommands, DownToFlash) {
  TempDir elsewhere;
  std::vector<uint8_t> logo(700), menu(300);
  for (size_t i = 0; i < logo.size(); ++i) logo[i] = static_cast<uint8_t>(i * 7);
  for (size_t i = 0; i < menu.size(); ++i) menu[i] = static_cast<uint8_t>(i ^ 0x5A);
  WriteBytes(elsewhere / "logo.bin", logo);
  WriteBytes(elsewhere / "menu.bin", menu);
  OpenDialog window({{"usb_cam770.ini", kDeviceIni},
                     {"CutImage.ini", "[DownLoad]\nFile26=" + (elsewhere / "menu.bin") + "\nAdd26=8\n"}});

  // A file chosen with "...", at sector 2 typed in hexadecimal: byte address 0x400.
  window.prompter().chosenFiles.push_back(elsewhere / "logo.bin");
  window.Click(control::kSelectDownloadButton);
  EXPECT_EQ(window.prompter().filters.back(), "*.*|*.*|");
  EXPECT_EQ(window.Text(control::kDownloadFileNameBox), "logo.bin");
  window.Type(control::kSectorBox, "2");
  window.Click(control::kDownToFlashButton);
  EXPECT_EQ(window.Text(control::kStatusLine), "Download file to Flash OK!");

  // File and sector from CutImage.ini: the FileName box holds the number in hexadecimal.
  window.Click(control::kGetFromIniCheck);
  EXPECT_TRUE(window.Checked(control::kGetFromIniCheck));
  window.Type(control::kDownloadFileNameBox, "1A");
  window.Click(control::kDownToFlashButton);
  EXPECT_EQ(window.Text(control::kStatusLine), "Download file to Flash OK!");
  EXPECT_TRUE(window.prompter().messages.empty());

  std::vector<uint8_t> expected(0x4000, kErasedByte);
  std::copy(logo.begin(), logo.end(), expected.begin() + 0x400);
  std::copy(menu.begin(), menu.end(), expected.begin() + 8 * 512);
  EXPECT_EQ(ReadBytes(window / "flash.img"), expected);
}

// A device that records the status line the download hands it.
class RecordingDevice final : public DeviceLibrary {
 public:
  explicit RecordingDevice(void** statusLine) : statusLine_(statusLine) {}
  int32_t Load_IniFile(const std::string&) override { return kDeviceOk; }
  int32_t DnloadBuffer2Flash(uint8_t*, uint32_t, uint32_t, Window& statusWindow) override {
    *statusLine_ = statusWindow.StatusLineHandle();
    return kDeviceOk;
  }

 private:
  void** statusLine_;
};

// The maker's library gets the status line's HWND, where it shows its progress.
TEST(MainWindowCommands, DeviceGetsTheStatusLine) {
  void* statusLine = nullptr;
  OpenDialog window({}, std::make_unique<RecordingDevice>(&statusLine));
  WriteText(window / "logo.bin", "logo");
  window.Type(control::kDownloadFileNameBox, "logo.bin");
  window.Click(control::kDownToFlashButton);
  EXPECT_EQ(window.Text(control::kStatusLine), "Download file to Flash OK!");
  EXPECT_EQ(statusLine, window.Control(control::kStatusLine));
}

// ---- Keys ----

TEST(MainWindowKeys, EnterInANumberBoxClosesTheWindowAndKeepsTheBoxes) {
  OpenDialog window;
  TempDir sources;
  WriteSheet(sources / "sheet.bmp", 32, 16);
  window.ChooseSource(sources / "sheet.bmp");
  window.Type(control::kDownloadFileNameBox, "logo.bin");
  window.Type(control::kFontWidthBox, "8");
  window.Press(control::kFontWidthBox, VK_RETURN);
  EXPECT_EQ(window.window(), nullptr) << "the window is closed";
  EXPECT_EQ(window.dialog().State().SourceName, "sheet.bmp");
  EXPECT_EQ(window.dialog().State().BinPattern, "sheet*.bin");
  EXPECT_EQ(window.dialog().State().DownloadFileName, "logo.bin");
}

TEST(MainWindowKeys, EscapeClosesTheWindow) {
  OpenDialog window;
  window.Press(control::kSectorBox, VK_ESCAPE);
  EXPECT_EQ(window.window(), nullptr);
}

TEST(MainWindowKeys, EnterOnAPushButtonClicksIt) {
  OpenDialog window;
  TempDir sources;
  WriteSheet(sources / "sheet.bmp", 32, 16);
  window.ChooseSource(sources / "sheet.bmp");
  window.TypeNumbers(8, 8, 4, 2, 0, 0);
  window.Press(control::kCutImageButton, VK_RETURN);
  ASSERT_NE(window.window(), nullptr) << "the window stays open";
  EXPECT_EQ(window.Text(control::kStatusLine), "Cut ok");
  EXPECT_EQ(GlyphCount(ReadBytes(sources / "sheet000.bin")), 8);
}

// ---- The platform's own message box ----

struct MessageBoxCase {
  MessageButtons buttons;
  int pressed;  // the id of the box's button clicked
  MessageAnswer answer;
};

class SystemMessageBox : public ::testing::TestWithParam<MessageBoxCase> {};

TEST_P(SystemMessageBox, ShowsTheTextUnderTheCaptionAndAnswers) {
  const MessageBoxCase& shown = GetParam();
  OpenDialog window;
  SystemPrompter prompter;
  std::string text;
  HWND owner = nullptr;
  bool hasCancel = false;
  MessageAnswer answer = MessageAnswer::Ok;
  AnswerModal(
      kProgramName,
      [&](HWND box) {
        text = WindowText(GetDlgItem(box, 0xFFFF));  // the platform's id of a message box's text
        owner = GetWindow(box, GW_OWNER);
        hasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
        SendMessageW(GetDlgItem(box, shown.pressed), BM_CLICK, 0, 0);
      },
      [&] {
        answer = prompter.ShowMessage(window.window(), ApplicationName(), "Is the length of the target bin file limited in 256 ?",
                                      shown.buttons);
      });
  EXPECT_EQ(text, "Is the length of the target bin file limited in 256 ?");
  EXPECT_EQ(owner, window.window());
  EXPECT_EQ(hasCancel, shown.buttons == MessageButtons::YesNoCancel);
  EXPECT_EQ(answer, shown.answer);
}

INSTANTIATE_TEST_SUITE_P(OkYesNoCancel, SystemMessageBox,
                         ::testing::Values(MessageBoxCase{MessageButtons::Ok, IDOK, MessageAnswer::Ok},
                                           MessageBoxCase{MessageButtons::YesNo, IDYES, MessageAnswer::Yes},
                                           MessageBoxCase{MessageButtons::YesNo, IDNO, MessageAnswer::No},
                                           MessageBoxCase{MessageButtons::YesNoCancel, IDYES, MessageAnswer::Yes},
                                           MessageBoxCase{MessageButtons::YesNoCancel, IDNO, MessageAnswer::No},
                                           MessageBoxCase{MessageButtons::YesNoCancel, IDCANCEL, MessageAnswer::Cancel}));

// The platform's open-file dialog behind "...": it shows the filter, is owned by
// the window, and the file typed into it becomes the source; its folder becomes
// the current directory.
TEST(SystemChooser, ChoosesTheSource) {
  TempDir start, sources;
  cutimage::testing::CurrentDirectoryGuard restoreDirectory;
  WriteSheet(sources / "sheet.bmp", 32, 16);
  ASSERT_TRUE(EnterDirectory(start.path()));
  CCutImageDlg dialog(std::make_unique<SimulatedFlash>(), std::make_unique<SystemPrompter>());
  HWND window = dialog.Open();
  ASSERT_NE(window, nullptr);

  std::string filter;
  HWND owner = nullptr;
  AnswerModal(
      "Open",
      [&](HWND chooser) {
        filter = WindowText(GetDlgItem(chooser, cmb1));  // "Files of type"
        owner = GetWindow(chooser, GW_OWNER);
        SetDlgItemTextW(chooser, cmb13, WideText(sources / "sheet.bmp").c_str());  // "File name"
        SendMessageW(GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
      },
      [&] { SendMessageW(GetDlgItem(window, control::kSelectSourceButton), BM_CLICK, 0, 0); });
  EXPECT_EQ(filter, "*.bmp");
  EXPECT_EQ(owner, window);
  EXPECT_EQ(WindowText(GetDlgItem(window, control::kSourceFileBox)), "sheet.bmp");
  EXPECT_EQ(WindowText(GetDlgItem(window, control::kStatusLine)), "Bmp width:32,height:16,Ready to cut!");
  EXPECT_EQ(CurrentDirectory(), sources.path());
}

TEST(OpenFileFilter, BarsBecomeZeros) {
  EXPECT_EQ(OpenFileFilter("*.bmp|*.bmp|"), std::wstring(L"*.bmp\0*.bmp\0\0", 13));
  EXPECT_EQ(OpenFileFilter("Bitmaps|*.bmp;*.dib|All|*.*|"), std::wstring(L"Bitmaps\0*.bmp;*.dib\0All\0*.*\0\0", 29));
}

}  // namespace
}  // namespace cutimage::win32::testing
