// CutImage.exe's own texts (the preview, its tabs, the Font tab, the editor's strip,
// the system menu's item, the choosers' filters) in the user's language: English as
// written in the sources, Simplified Chinese when Windows' UI language is Chinese.
// The Chinese is the Qt window's catalogue (i18n/cutimage_zh_CN.ts, its context
// "CutImage.exe"), compiled in. The dialog's captions and the commands' messages
// never pass through here: they read the same in every language.
#pragma once

#include <optional>
#include <string>

namespace cutimage::win32 {

// The text in the user's language. The catalogue's update (lupdate) finds the texts
// by this call: give the context "CutImage.exe" and the English as literals, and no
// more arguments (a third would be taken for a comment, and the text left out).
std::string translate(const char* context, const char* english);

// The same for a text kept in a table, where QT_TRANSLATE_NOOP marks it for the update.
std::string Translated(const char* english);
#define QT_TRANSLATE_NOOP(context, english) english

// text with its "%1" replaced by argument: translate("CutImage.exe", "Saved %1") and a name.
std::string WithArgument(std::string text, const std::string& argument);

// Whether the texts are Chinese: Windows' UI language (GetUserDefaultUILanguage)
// unless a test has chosen (nullopt: Windows' again).
bool ChineseTexts();
void UseChineseTexts(std::optional<bool> chinese);

// The catalogue's Chinese for english, empty when it has none.
std::string ChineseText(const char* english);

}  // namespace cutimage::win32
