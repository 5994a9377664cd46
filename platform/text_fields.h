// Reading numbers typed into the window's boxes.
#pragma once

#include <cstdint>
#include <string_view>

namespace cutimage {

// The dialog's integer read: leading blanks, an optional minus sign, decimal
// digits; the text after them is ignored ("12abc" reads 12). No number, an empty
// box or a value beyond signed 32 bits reads 0.
int32_t ReadDialogInt(std::string_view text);

// The value of a hexadecimal digit, either case; -1 for any other character.
int HexDigitValue(char c);

// White space as C's isspace sees it in the "C" locale.
constexpr bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace cutimage
