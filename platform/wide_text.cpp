/*
 * Converts between the program's UTF-8 and the UTF-16 used at Windows calls, and between UTF-8 and
 * the ANSI code page by going through UTF-16. Two helpers wrap MultiByteToWideChar and
 * WideCharToMultiByte. The whole file compiles only on Windows.
 */
#include "platform/wide_text.h"

#ifdef _WIN32

#include <windows.h>

namespace cutimage {
namespace {

// Each conversion is asked for its length first, then made.
std::wstring ToWide(UINT codePage, DWORD flags, std::string_view text) {
  const int size = static_cast<int>(text.size());
  // The first call asks only for the length. A failed conversion reports 0, which yields an empty
  // string. IsUtf8 relies on this.
  const int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length);
  return wide;
}

// lossy (null for UTF-8, which holds every character) tells whether a character was replaced.
std::string FromWide(UINT codePage, std::wstring_view wide, BOOL* lossy) {
  const int size = static_cast<int>(wide.size());
  // WC_NO_BEST_FIT_CHARS is set when lossy is asked for, so that a character with no exact form
  // sets lossy instead of turning into a look-alike.
  const DWORD flags = lossy != nullptr ? WC_NO_BEST_FIT_CHARS : 0;
  const int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, lossy);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), length, nullptr, lossy);
  return text;
}

}  // namespace

std::wstring WideText(std::string_view utf8) { return ToWide(CP_UTF8, 0, utf8); }

std::string Utf8Text(std::wstring_view wide) { return FromWide(CP_UTF8, wide, nullptr); }

bool IsUtf8(std::string_view text) {
  // Empty text also converts to an empty string, so it is answered before the emptiness test,
  // which otherwise means the conversion was refused as invalid.
  return text.empty() || !ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, text).empty();
}

std::string Utf8FromAnsi(std::string_view text) { return Utf8Text(ToWide(CP_ACP, 0, text)); }

std::optional<std::string> AnsiFromUtf8(std::string_view utf8) {
  BOOL lossy = FALSE;
  std::string ansi = FromWide(CP_ACP, WideText(utf8), &lossy);
  if (lossy) return std::nullopt;
  return ansi;
}

}  // namespace cutimage

#endif
