/*
 * Reads numbers typed into dialog boxes: ReadDialogInt turns leading decimal text into a signed
 * 32-bit value with 0 standing for every failure, and ParseHexNumber reads hexadecimal text the
 * way "%x" does, keeping the 32 bits as a signed number. HexDigitValue does the digit test for the
 * hex loop.
 */
#include "platform/text_fields.h"

namespace cutimage {

int32_t ReadDialogInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  int64_t value = 0;
  bool anyDigit = false;
  for (; i < text.size() && IsDecimalDigit(text[i]); ++i) {
    anyDigit = true;
    value = value * 10 + (text[i] - '0');
    // The check sits inside the loop so that a long run of digits cannot overflow the int64. One
    // step past INT32_MAX is allowed so that "-2147483648" still reads: 2147483648 passes here and
    // becomes INT32_MIN after negation. Without the minus sign, the check below turns that same
    // value into 0.
    if (value > int64_t{INT32_MAX} + 1) return 0;  // beyond signed 32 bits
  }
  if (!anyDigit) return 0;
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  return static_cast<int32_t>(value);
}

int HexDigitValue(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int32_t> ParseHexNumber(std::string_view text) {
  // Only truly empty text gives 0. Text that is all white space reaches the digit loop with no
  // digit and gives nothing.
  if (text.empty()) return 0;
  size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // "0x" counts as a prefix only when a digit follows; "0xg" reads 0, like "%x".
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      HexDigitValue(text[i + 2]) >= 0) {
    i += 2;
  }
  uint64_t value = 0;
  bool anyDigit = false;
  for (int digit = 0; i < text.size() && (digit = HexDigitValue(text[i])) >= 0; ++i) {
    anyDigit = true;
    value = value * 16 + static_cast<uint64_t>(digit);
    if (value > UINT32_MAX) return std::nullopt;  // its low bits would name another number
  }
  if (!anyDigit) return std::nullopt;
  uint32_t bits = static_cast<uint32_t>(value);
  // The negation is done in unsigned arithmetic, so it wraps modulo 2^32 with no signed overflow.
  // For example, "-1" becomes FFFFFFFF and is read back as -1, and "-80000000" stays INT32_MIN.
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

}  // namespace cutimage
