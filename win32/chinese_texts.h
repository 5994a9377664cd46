// The table of CutImage.exe's Chinese texts, generated at build time from
// i18n/cutimage_zh_CN.ts (win32/chinese_texts.py): pairs sorted by their English.
#pragma once

#include <cstddef>

namespace cutimage::win32 {

struct TextPair {
  const char* english;
  const char* chinese;  // UTF-8
};

extern const TextPair kChineseTexts[];
extern const size_t kChineseTextCount;

}  // namespace cutimage::win32
