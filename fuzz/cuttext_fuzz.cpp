// The C text drawer (decoder/cuttext.h): the input is a text. Its characters are
// compared with a reference that takes a sequence as valid exactly when it is the
// encoding of its value, and a malformed one as its longest start that some valid
// sequence begins with; the drawer's pen, counts and pixels with the same
// characters looked up in a small map.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/cuttext.h"
#include "fuzz/fuzz_support.h"

namespace {

using cutimage::fuzz::EncodeUtf8;

constexpr uint32_t kMalformed = CUTTEXT_MALFORMED;

// The value of a sequence of the length its lead byte announces, if it is its encoding.
bool Valid(std::string_view bytes, uint32_t& value) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  uint32_t c = bytes.size() == 1 ? lead : bytes.size() == 2 ? lead & 0x1F : bytes.size() == 3 ? lead & 0x0F : lead & 0x07;
  for (size_t i = 1; i < bytes.size(); ++i) c = c << 6 | (static_cast<uint8_t>(bytes[i]) & 0x3F);
  value = c;
  return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF) && EncodeUtf8(c) == bytes;
}

struct Character {
  uint32_t codePoint;  // or kMalformed
  size_t length;
};

std::vector<Character> Reference(std::string_view text) {
  std::vector<Character> characters;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<uint8_t>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    uint32_t value = 0;
    if (at + length <= text.size() && Valid(text.substr(at, length), value)) {
      characters.push_back({value, length});
      at += length;
      continue;
    }
    // The longest start that a valid sequence begins with: the rest of a valid
    // start can always be continuation bytes 0x80.
    size_t start = 1;
    for (size_t k = 2; k < length && at + k <= text.size(); ++k) {
      if (Valid(std::string(text.substr(at, k)) + std::string(length - k, '\x80'), value)) start = k;
    }
    characters.push_back({kMalformed, start});
    at += start;
  }
  return characters;
}

// A map of 'A' (glyph 0, advance 2), 'B' (1, 3) and U+00E9 (2, 4); with U+FFFD
// (3, 5) and '?' (4, 1) when the input asks for them.
bool withReplacement = true;
int32_t Find(uint32_t c) {
  switch (c) {
    case 'A': return 0;
    case 'B': return 1;
    case 0xE9: return 2;
    case 0xFFFD: return withReplacement ? 3 : -1;
    case '?': return 4;
    default: return -1;
  }
}
uint8_t Advance(uint32_t glyph) {
  static const uint8_t advances[] = {2, 3, 4, 5, 1};
  return glyph < 5 ? advances[glyph] : 0;
}

// Five glyphs of 2 x 1 at 4 bits: codes 1 1, 2 2, ... 5 5.
const uint8_t kFont[16 + 5] = {5, 0, 2, 1, 'K', 'V', 0, 1, 0, 2, 0, 0, 5, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55};

struct Bounds {
  int32_t right = 0;
  uint64_t pixels = 0;
  static void Pixel(void* context, int32_t x, int32_t y, uint8_t code) {
    auto* self = static_cast<Bounds*>(context);
    FUZZ_CHECK(y == 7 && x >= 3 && code >= 1 && code <= 5, "a pixel of code 1 to 5 in the line");
    self->right = std::max(self->right, x + 1);
    ++self->pixels;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<Character> expected = Reference(text);
  size_t at = 0;
  for (const Character& c : expected) {
    const size_t before = at;
    const uint32_t got = cuttext_utf8_next(text.data(), text.size(), &at);
    FUZZ_CHECK(got == c.codePoint && at - before == c.length,
               "the character at byte " + std::to_string(before) + ": " + std::to_string(got) + " of " +
                   std::to_string(at - before) + " bytes, the reference " + std::to_string(c.codePoint) + " of " +
                   std::to_string(c.length));
  }

  withReplacement = size > 0 && data[0] % 2 == 0;
  uint32_t width = 0, replaced = 0, drawn = 0;
  for (const Character& c : expected) {
    int32_t glyph = c.codePoint == kMalformed ? -1 : Find(c.codePoint);
    if (glyph < 0) {
      ++replaced;
      glyph = withReplacement ? 3 : 4;
    }
    width += Advance(uint32_t(glyph));
    ++drawn;
  }
  const cuttext_file files[] = {{kFont, sizeof kFont}};
  const cuttext_font font = {{Find, Advance, nullptr}, files, 1, 2, 1};
  Bounds bounds;
  cuttext_result result{};
  const int code = cuttext_draw(&font, text.data(), text.size(), 3, 7, CUTTEXT_PROPORTIONAL, &Bounds::Pixel, &bounds,
                                &result);
  FUZZ_CHECK(code == CUTFONT_OK, cuttext_error_text(code));
  FUZZ_CHECK(result.width == width && result.pen_x == int32_t(3 + width), "the pen moves by the advances");
  FUZZ_CHECK(result.characters == drawn && result.replaced == replaced, "every character counted");
  FUZZ_CHECK(bounds.pixels == 2u * drawn, "each glyph's two pixels drawn");
  // Every advance is at least 1: the last glyph starts at most a pixel before the pen's end.
  FUZZ_CHECK(bounds.right <= int32_t(3 + width + 1), "no pixel past the last glyph's cell");
  return 0;
}
