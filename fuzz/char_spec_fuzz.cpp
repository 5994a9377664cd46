// The character lists of cutimage-cli sheet: the input is both a UTF-8 text
// (--chars-file) and a --chars spec. An accepted text gives distinct characters,
// none of them a control, each of which the input holds in UTF-8 and in the order
// of first appearance; an invalid text is refused at the first sequence a
// byte-by-byte reference finds invalid. An accepted spec gives only characters.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fontsheet/char_spec.h"
#include "fuzz/fuzz_support.h"

using namespace cutimage;

namespace {

using cutimage::fuzz::EncodeUtf8;

// Every text's code points in order, trying each character's own encoding at
// each place; nothing when no encoding fits at some offset (set in badOffset).
std::optional<std::vector<char32_t>> ReferenceDecode(std::string_view text, size_t& badOffset) {
  std::vector<char32_t> all;
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<uint8_t>(text[at]);
    const size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    char32_t c = 0;
    bool found = false;
    if (at + length <= text.size()) {
      c = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
      for (size_t i = 1; i < length; ++i) c = c << 6 | (static_cast<uint8_t>(text[at + i]) & 0x3F);
      // A byte sequence is valid exactly when it is the encoding of its value.
      found = c <= kMaxCodePoint && !(c >= kFirstSurrogate && c <= kLastSurrogate) &&
              EncodeUtf8(c) == text.substr(at, length);
    }
    if (!found) {
      badOffset = at;
      return std::nullopt;
    }
    all.push_back(c);
    at += length;
  }
  return all;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Result<std::vector<char32_t>> chars = DistinctCharsOfUtf8(text);
  size_t badOffset = 0;
  const std::optional<std::vector<char32_t>> all = ReferenceDecode(text, badOffset);
  FUZZ_CHECK(chars.ok() == all.has_value(),
             chars ? "an invalid text was accepted" : "a valid text was refused: " + chars.error());
  if (!chars) {
    const size_t line = 1 + std::count(text.begin(), text.begin() + badOffset, '\n');
    FUZZ_CHECK(chars.error() == "not UTF-8 text: an invalid byte sequence at byte offset " +
                                    std::to_string(badOffset) + " (line " + std::to_string(line) + ")",
               "the refusal names the first invalid sequence: " + chars.error());
  } else {
    std::vector<char32_t> expected;
    std::set<char32_t> seen;
    for (char32_t c : *all) {
      if (!IsControl(c) && c != kByteOrderMark && seen.insert(c).second) expected.push_back(c);
    }
    FUZZ_CHECK(*chars == expected, "the distinct characters in the order of first appearance");
  }

  // A spec gives only characters, never a surrogate or a value past U+10FFFF.
  const Result<std::vector<char32_t>> spec = ParseCharSpec(text);
  if (spec) {
    for (char32_t c : *spec) {
      FUZZ_CHECK(c <= kMaxCodePoint && !(c >= kFirstSurrogate && c <= kLastSurrogate), "a spec names characters only");
    }
  } else {
    FUZZ_CHECK(spec.error().starts_with("The list of code points"), "a refusal names the list: " + spec.error());
  }
  return 0;
}
