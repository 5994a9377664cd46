/*
 * Reads the --chars list of code points and ranges into code points, refusing malformed items with
 * a message that quotes them. It also reduces a decoded text to its distinct visible characters,
 * and merges two lists without repeats. Membership is kept in a bitset with one bit per code
 * point, so each pass allocates a fixed table covering all of Unicode.
 */
#include "fontsheet/char_spec.h"

#include <cstdio>
#include <optional>

#include "fontsheet/text_decoding.h"
#include "platform/text_fields.h"

namespace cutimage {
namespace {

bool IsSurrogate(char32_t codePoint) { return codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate; }

// Whitespace here is whatever IsWhiteSpace accepts; the function trims both ends of the text.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

// One code point: 0x1F, U+1F or 31. Nothing when the text is not one of these
// forms or names a value above U+10FFFF.
std::optional<char32_t> ParseCodePoint(std::string_view text) {
  int base = 10;
  // The prefix is only taken when digits could follow it, so "0x" or "U+" alone is read as decimal
  // and fails on its second character.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    const int digit = base == 16 ? HexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    // Checking after every digit keeps value at most 0x10FFFF before the next step, so value × 16
    // + 15 cannot overflow 32 bits. Leading zeros are allowed.
    if (value > kMaxCodePoint) return std::nullopt;
  }
  return value;
}

// C0 controls, DEL and the C1 controls 0x80–0x9F.
bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0); }

// One bit per code point: which ones a list already holds.
class CodePointSet {
 public:
  // (0x10FFFF + 1) / 64 = 17408 words, about 136 KiB. A code point passed to Insert must be at
  // most U+10FFFF to stay inside it.
  CodePointSet() : bits_((kMaxCodePoint + 1) / 64) {}
  bool Insert(char32_t codePoint) {  // true when it was not there yet
    uint64_t& word = bits_[codePoint / 64];
    const uint64_t bit = uint64_t{1} << (codePoint % 64);
    const bool added = (word & bit) == 0;
    word |= bit;
    return added;
  }

 private:
  std::vector<uint64_t> bits_;
};

}  // namespace

std::string CodePointName(char32_t codePoint) {
  char name[16];
  // %04X pads to four digits without cutting longer values: 0x41 gives "U+0041" and 0x1F600 gives
  // "U+1F600".
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

Result<std::vector<char32_t>> ParseCharSpec(std::string_view spec) {
  if (Trimmed(spec).empty()) return Fail("The list of code points is empty: give code points and ranges such as 0x20-0x7E,U+3000,65");
  std::vector<char32_t> codePoints;
  size_t start = 0;
  // The <= lets a trailing comma produce a final empty item, which is then refused.
  while (start <= spec.size()) {
    size_t comma = spec.find(',', start);
    if (comma == std::string_view::npos) comma = spec.size();
    const std::string_view item = Trimmed(spec.substr(start, comma - start));
    start = comma + 1;
    const auto refuse = [](const std::string& why) { return Fail("The list of code points: " + why); };
    if (item.empty()) return refuse("an empty item (two commas in a row, or one at an end)");
    // The dash of a range: the first one after the first character.
    const size_t dash = item.find('-', 1);
    const std::string_view firstText = Trimmed(item.substr(0, dash));
    // An item without a dash is a range of one. "0x41-" gives an empty last part, which
    // ParseCodePoint refuses.
    const std::string_view lastText = dash == std::string_view::npos ? firstText : Trimmed(item.substr(dash + 1));
    const std::optional<char32_t> first = ParseCodePoint(firstText);
    const std::optional<char32_t> last = ParseCodePoint(lastText);
    std::string quoted = "\"";
    quoted.append(item).append("\"");
    if (!first || !last) {
      return refuse(quoted + " is not a code point (0x4E00, U+4E00 or 19968, at most U+10FFFF) or a range of two");
    }
    if (*first > *last) return refuse(quoted + " is a range that ends before it starts");
    // A range made only of surrogates, such as 0xD800-0xDFFF, is accepted and adds nothing.
    if (dash == std::string_view::npos && IsSurrogate(*first)) {
      return refuse(quoted + " is a surrogate code point, not a character");
    }
    // last is at most 0x10FFFF, so the increment past it cannot wrap and the loop ends.
    for (char32_t codePoint = *first; codePoint <= *last; ++codePoint) {
      if (!IsSurrogate(codePoint)) codePoints.push_back(codePoint);
    }
  }
  return codePoints;
}

Result<std::vector<char32_t>> DistinctCharsOfUtf8(std::string_view text) {
  Result<std::u32string> decoded = DecodeUtf8Text(text);
  if (!decoded) return Fail(decoded.error());
  return DistinctChars(*decoded);
}

std::vector<char32_t> DistinctChars(std::u32string_view text) {
  std::vector<char32_t> chars;
  CodePointSet seen;
  for (char32_t codePoint : text) {
    // Controls and the byte order mark are dropped before the set sees them, so they never take a
    // place in the order.
    if (IsControl(codePoint) || codePoint == kByteOrderMark) continue;
    if (seen.Insert(codePoint)) chars.push_back(codePoint);
  }
  return chars;
}

std::vector<char32_t> MergeDistinct(std::span<const char32_t> first, std::span<const char32_t> second) {
  std::vector<char32_t> merged;
  // Reserves for the case where the two lists share nothing.
  merged.reserve(first.size() + second.size());
  CodePointSet seen;
  for (std::span<const char32_t> list : {first, second}) {
    for (char32_t codePoint : list) {
      if (seen.Insert(codePoint)) merged.push_back(codePoint);
    }
  }
  return merged;
}

}  // namespace cutimage
