/*
 * Looks up each English text in the compiled-in Chinese table and returns the Chinese only when
 * the texts are Chinese, otherwise the English. The language is a test's choice when one is set,
 * else Windows' UI language.
 */
#include "win32/texts.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "win32/chinese_texts.h"

namespace cutimage::win32 {
namespace {

// A test's choice; nullopt means follow Windows.
std::optional<bool>& ChosenLanguage() {
  static std::optional<bool> chinese;
  return chinese;
}

}  // namespace

bool ChineseTexts() {
  if (const std::optional<bool>& chosen = ChosenLanguage()) return *chosen;
  // Read once per process; later calls reuse it.
  static const bool chinese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE;
  return chinese;
}

void UseChineseTexts(std::optional<bool> chinese) { ChosenLanguage() = chinese; }

std::string ChineseText(const char* english) {
  const TextPair* end = kChineseTexts + kChineseTextCount;
  // lower_bound needs kChineseTexts sorted by english in strcmp order, or lookups miss.
  const TextPair* found = std::lower_bound(kChineseTexts, end, english, [](const TextPair& pair, const char* key) {
    return std::strcmp(pair.english, key) < 0;
  });
  return found != end && std::strcmp(found->english, english) == 0 ? found->chinese : "";
}

std::string translate(const char* /*context*/, const char* english) { return Translated(english); }

std::string Translated(const char* english) {
  std::string text = ChineseTexts() ? ChineseText(english) : "";
  // A missing translation falls back to the English.
  return text.empty() ? english : text;
}

std::string WithArgument(std::string text, const std::string& argument) {
  // Only the first "%1" is replaced: "Saved %1" with "a.bmp" gives "Saved a.bmp".
  if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

}  // namespace cutimage::win32
