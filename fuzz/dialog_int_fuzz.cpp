// The dialog's integer read: the input is the text of a box. The result must match
// the same rule read with strtoll: blanks, an optional minus, decimal digits, and 0
// for no number or one beyond signed 32 bits.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/text_fields.h"

using namespace cutimage;

namespace {

int32_t Reference(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  size_t end = start < text.size() && text[start] == '-' ? start + 1 : start;
  const size_t firstDigit = end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == firstDigit) return 0;
  errno = 0;
  const long long value = std::strtoll(text.substr(start, end - start).c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int32_t result = ReadDialogInt(text);
  FUZZ_CHECK(result == Reference(text), "\"" + text + "\" reads " + std::to_string(result));
  return 0;
}
