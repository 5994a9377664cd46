// Which characters a glyph sheet holds: lists of code points and ranges typed on
// the command line (--chars), and the characters of a UTF-8 text (--chars-file).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace cutimage {

inline constexpr char32_t kMaxCodePoint = 0x10FFFF;
inline constexpr char32_t kFirstSurrogate = 0xD800;
inline constexpr char32_t kLastSurrogate = 0xDFFF;
inline constexpr char32_t kByteOrderMark = 0xFEFF;

// "0x20-0x7E,0x4E00-0x9FFF,U+3000,65": items separated by commas, each a code point
// or a range FIRST-LAST of them, written 0x and hexadecimal digits, U+ and
// hexadecimal digits, or decimal digits; blanks around an item are allowed. The code
// points come in the order written, repeats included. A range passes over the
// surrogates (they are no characters); a surrogate on its own is refused, with a message that
// names the faulty item.
Result<std::vector<char32_t>> ParseCharSpec(std::string_view spec);

// The distinct characters of a text in the order of their first appearance,
// without the control characters (line ends, tabs) and a byte order mark, which no
// display shows.
std::vector<char32_t> DistinctChars(std::u32string_view text);

// The same of a UTF-8 text. Refuses a text that is not UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, a code point above U+10FFFF),
// naming the byte offset and line of the fault.
Result<std::vector<char32_t>> DistinctCharsOfUtf8(std::string_view text);

// first, then second, each code point only at its first place.
std::vector<char32_t> MergeDistinct(std::span<const char32_t> first, std::span<const char32_t> second);

// "U+0041", "U+4E00", "U+1F600": at least four hexadecimal digits.
std::string CodePointName(char32_t codePoint);

}  // namespace cutimage
