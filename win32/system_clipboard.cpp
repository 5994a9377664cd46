/*
 * Moves UTF-8 text to and from the platform clipboard as CF_UNICODETEXT. Writing widens the text,
 * gives each bare LF a CR, copies it with its ending zero into movable global memory and only then
 * opens, empties and fills the clipboard. Reading checks the format first, then copies the locked
 * block up to its first zero. The scoped OpenedClipboard closes the clipboard on every return
 * path.
 */
#include "win32/system_clipboard.h"

#include <cstring>

#include "platform/wide_text.h"

namespace cutimage::win32 {
namespace {

// Open while it lives; another program may hold the clipboard for a moment.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool Open() const { return open_; }

 private:
  bool open_;
};

std::wstring WithCarriageReturns(const std::wstring& text) {
  std::wstring lines;
  // An eighth more is only a first guess at the room the added CRs need; push_back grows past it.
  lines.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    // An LF that already follows a CR is left alone, so "a\r\nb" stays as it is while "a\nb"
    // becomes "a\r\nb".
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) lines.push_back(L'\r');
    lines.push_back(text[i]);
  }
  return lines;
}

}  // namespace

bool PutClipboardText(HWND owner, const std::string& text) {
  const std::wstring wide = WithCarriageReturns(WideText(text));
  // The count takes in the ending zero, which c_str supplies, so the copy is terminated.
  const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  void* locked = GlobalLock(memory);
  if (locked == nullptr) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(locked, wide.c_str(), bytes);
  GlobalUnlock(memory);
  // The memory is filled before the clipboard is opened, so the clipboard is held only for the
  // handover.
  const OpenedClipboard clipboard(owner);
  if (!clipboard.Open() || !EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
    GlobalFree(memory);  // still ours: the clipboard took it only on success
    return false;
  }
  return true;
}

std::optional<std::string> ClipboardText(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
  const OpenedClipboard clipboard(owner);
  if (!clipboard.Open()) return std::nullopt;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return std::nullopt;
  const auto* locked = static_cast<const wchar_t*>(GlobalLock(data));
  if (locked == nullptr) return std::nullopt;
  // Up to its end or its first zero, whichever comes first.
  const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
  const std::wstring text(locked, wcsnlen(locked, capacity));
  GlobalUnlock(data);
  return Utf8Text(text);
}

}  // namespace cutimage::win32
