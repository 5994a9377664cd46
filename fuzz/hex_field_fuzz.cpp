// The hexadecimal boxes of the download command: the input is the text of the
// Sector box. The result must match strtoull's reading:
// white space, a sign, "0x" only before a digit, and nothing past 32 bits.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/text_fields.h"

using namespace cutimage;

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::optional<int32_t> Reference(const std::string& text) {
  if (text.empty()) return 0;
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // strtoull would also skip blanks and a sign here; the box allows neither.
  if (i >= text.size() || !IsHexDigit(text[i])) return std::nullopt;
  errno = 0;
  const unsigned long long magnitude = std::strtoull(text.c_str() + i, nullptr, 16);
  if (errno == ERANGE || magnitude > UINT32_MAX) return std::nullopt;
  const uint32_t bits = negative ? 0u - static_cast<uint32_t>(magnitude) : static_cast<uint32_t>(magnitude);
  return static_cast<int32_t>(bits);
}

std::string Show(const std::optional<int32_t>& value) { return value ? std::to_string(*value) : "nothing"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<int32_t> result = ParseHexNumber(text);
  const std::optional<int32_t> expected = Reference(text);
  FUZZ_CHECK(result == expected, "\"" + text + "\" reads " + Show(result) + ", strtoull reads " + Show(expected));
  return 0;
}
