// Reading numbers typed into the window's boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cutimage {

// The dialog's integer read: leading blanks, an optional minus sign, decimal
// digits; the text after them is ignored ("12abc" reads 12). No number, an empty
// box or a value beyond signed 32 bits reads 0.
int32_t ReadDialogInt(std::string_view text);

// A number read like "%x": leading white space, an optional sign, an optional
// "0x", hexadecimal digits up to the first other character, kept as signed 32 bits
// (FFFFFFFF is -1). Empty text is 0. Nothing when no digit follows, or when the
// digits need more than 32 bits.
std::optional<int32_t> ParseHexNumber(std::string_view text);

constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a hexadecimal digit, either case; -1 for any other character.
int HexDigitValue(char c);

// White space as C's isspace sees it in the "C" locale.
constexpr bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace cutimage
