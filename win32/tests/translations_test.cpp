// CutImage.exe in the user's language: the preview, its tabs, the Font tab and its
// chooser's filter in Chinese when Windows' UI language is Chinese (under Wine,
// LANG=zh_CN.UTF-8), English otherwise; the dialog's captions the same in both.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/wide_text.h"
#include "win32/dialog_window.h"
#include "win32/edit_strip.h"
#include "win32/font_tab.h"
#include "win32/label_fit.h"
#include "win32/preview_window.h"
#include "win32/tests/dialog_fixture.h"
#include "win32/texts.h"

namespace cutimage::win32 {
namespace {

using testing::OpenDialog;

struct Shown {
  std::vector<std::string> tabs;
  std::vector<std::string> fontLabels;  // the Font tab's static texts and buttons
  std::string fit;
  std::string filter;
  std::vector<std::string> captions;    // the main window's
  std::vector<std::string> cut;         // texts that the main window's or the Font tab's controls cut
};

Shown ShownTexts() {
  OpenDialog dialog;
  PreviewWindow& preview = *dialog.dialog().Preview();
  SendMessageW(dialog.window(), WM_SYSCOMMAND, CCutImageDlg::kFontTabCommandId, 0);  // opens the Font tab
  Shown shown;
  HWND tabs = GetDlgItem(preview.Handle(), PreviewWindow::kTabsId);
  for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
    wchar_t text[128] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 128;
    TabCtrl_GetItem(tabs, i, &item);
    shown.tabs.push_back(Utf8Text(text));
  }
  HWND font = preview.Font().Handle();
  for (int id = 100; id <= 112; ++id) shown.fontLabels.push_back(WindowText(GetDlgItem(font, id)));
  for (int id : {117, FontTab::kMakeSheetId, FontTab::kChooseSamplePictureId, FontTab::kNoSamplePictureId}) {
    shown.fontLabels.push_back(WindowText(GetDlgItem(font, id)));
  }
  shown.fit = WindowText(GetDlgItem(preview.Handle(), PreviewWindow::kFitId));
  SendMessageW(GetDlgItem(font, FontTab::kChooseFontId), BM_CLICK, 0, 0);
  if (!dialog.prompter().filters.empty()) shown.filter = dialog.prompter().filters.back();
  for (int id : {control::kCutImageButton, control::kDeCompressButton, control::kDownToFlashButton,
                 control::kCompressCheck, control::k4BitsRadio, control::kExitButton}) {
    shown.captions.push_back(dialog.Text(id));
  }
  shown.captions.push_back(WindowText(dialog.window()));
  for (HWND parent : {dialog.window(), font}) {
    for (const std::string& text : CutTexts(parent)) shown.cut.push_back(text);
  }
  return shown;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& shown : texts) {
    if (shown == text) return true;
  }
  return false;
}

void ExpectChinese(const Shown& shown) {
  EXPECT_EQ(shown.tabs, (std::vector<std::string>{"源图与网格", "字形", "字体"}));
  for (const char* text :
       {"字体", "字号", "位数", "每行字数", "墨色", "描边", "描边宽", "阴影", "阴影偏移", "文本文件", "生成字模图",
        "示例文字", "图片...", "不用图片"}) {
    EXPECT_TRUE(Contains(shown.fontLabels, text)) << text;
  }
  for (const char* english : {"Glyphs a row", "Make sheet", "Shadow at"}) {
    EXPECT_FALSE(Contains(shown.fontLabels, english)) << english;
  }
  EXPECT_EQ(shown.fit, "适合");
  EXPECT_EQ(shown.cut, std::vector<std::string>{}) << "labels too narrow for their texts";
  EXPECT_EQ(shown.filter.rfind("字体|*.ttf;", 0), 0u) << shown.filter;
}

void ExpectEnglish(const Shown& shown) {
  EXPECT_EQ(shown.tabs, (std::vector<std::string>{"Source and grid", "Glyphs", "Font"}));
  for (const char* text : {"Font", "Size", "Glyphs a row", "Outline px", "Shadow at", "Make sheet", "Sample text",
                           "Picture...", "No picture"}) {
    EXPECT_TRUE(Contains(shown.fontLabels, text)) << text;
  }
  EXPECT_EQ(shown.fit, "Fit");
  EXPECT_EQ(shown.cut, std::vector<std::string>{}) << "labels too narrow for their texts";
  EXPECT_EQ(shown.filter.rfind("Fonts|*.ttf;", 0), 0u) << shown.filter;
}

class WindowLanguage : public ::testing::Test {
 protected:
  void TearDown() override { UseChineseTexts(std::nullopt); }
  const bool chineseUi_ = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE;
};

TEST_F(WindowLanguage, ChineseOrEnglishWithTheDialogsCaptionsTheSame) {
  UseChineseTexts(false);
  const Shown english = ShownTexts();
  ExpectEnglish(english);
  UseChineseTexts(true);
  const Shown chinese = ShownTexts();
  ExpectChinese(chinese);
  EXPECT_EQ(chinese.captions, english.captions);
  EXPECT_EQ(english.captions.front(), "CutImage");
}

// Run with LANG=zh_CN.UTF-8 by its own test (see CMakeLists.txt): Wine gives the
// program Chinese as the user's UI language, and the texts follow it.
TEST_F(WindowLanguage, FollowsTheUsersLanguage) {
  std::string lang;  // the first of them set, as the C library reads the messages' language
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      lang = value;
      break;
    }
  }
  const bool chineseLang = lang.rfind("zh", 0) == 0;
  EXPECT_EQ(chineseUi_, chineseLang) << "LANG=" << lang;
  EXPECT_EQ(ChineseTexts(), chineseLang);
  if (chineseLang) {
    ExpectChinese(ShownTexts());
  } else {
    ExpectEnglish(ShownTexts());
  }
}

TEST(ChineseTexts, EveryOneTranslatedAndFound) {
  for (const char* english : {"Font", "Glyphs a row", "Colour index %1 for the left button (the right one draws 0)",
                              "Another program holds the clipboard: nothing was put on it", "+ Row"}) {
    EXPECT_NE(ChineseText(english), "") << english;
  }
  EXPECT_EQ(ChineseText("CutImage"), "");  // the dialog's caption is not among them
  UseChineseTexts(true);
  EXPECT_EQ(WithArgument(translate("CutImage.exe", "Saved %1"), "a.bmp"), "已保存 a.bmp");
  UseChineseTexts(false);
  EXPECT_EQ(WithArgument(translate("CutImage.exe", "Saved %1"), "a.bmp"), "Saved a.bmp");
  UseChineseTexts(std::nullopt);
}

}  // namespace
}  // namespace cutimage::win32
