/*
 * Turns the bytes of a text into UTF-32 characters, taking the form from a byte order mark, else
 * from a given legacy encoding, else UTF-8. One loop calls the form's decoder at each offset,
 * advances by the bytes it used and counts line feeds, so the first undecodable sequence ends
 * decoding with a message naming its offset and line.
 */
#include "fontsheet/text_decoding.h"

#include <cstdio>
#include <optional>

#include "fontsheet/char_spec.h"

namespace cutimage {
namespace {

constexpr uint8_t kEucSingleShift2 = 0x8E;  // EUC-JP: a half-width katakana of JIS X 0201 follows
constexpr uint8_t kEucSingleShift3 = 0x8F;  // EUC-JP: a character of JIS X 0212 follows
// Clearing it turns EUC bytes into set coordinates: 0xB0 0xA1 becomes code 0x3021.
constexpr uint8_t kEucHigh = 0x80;          // set on both bytes of a 94 x 94 set's code in EUC

bool IsSurrogate(char32_t codePoint) { return codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate; }

// "at byte offset 7 (line 2)": where in text a fault lies, lines counted by the
// line feeds before it.
std::string Where(size_t offset, size_t line) {
  return "at byte offset " + std::to_string(offset) + " (line " + std::to_string(line) + ")";
}

// A character and the bytes it took, or nothing where the bytes are no character.
struct Decoded {
  char32_t codePoint;
  size_t length;
};

std::optional<Decoded> DecodeUtf8(std::span<const uint8_t> text, size_t at) {
  const uint8_t lead = text[at];
  if (lead < 0x80) return Decoded{lead, 1};
  size_t length = 0;
  char32_t codePoint = 0;
  // An overlong form decodes below it: 0xC0 0x80 gives 0, under 0x80, and is refused.
  char32_t smallest = 0;  // below it the form is overlong
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    // Leads 0xF5 to 0xF7 get through here and are refused by the cap on the decoded value.
    return std::nullopt;  // a continuation byte without a lead, or 0xF8 to 0xFF
  }
  // Callers keep at below the size, so the subtraction cannot wrap; a sequence cut off by the end
  // of the text is refused.
  if (text.size() - at < length) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if ((text[at + i] & 0xC0) != 0x80) return std::nullopt;
    codePoint = codePoint << 6 | (text[at + i] & 0x3F);
  }
  if (codePoint < smallest || codePoint > kMaxCodePoint || IsSurrogate(codePoint)) return std::nullopt;
  return Decoded{codePoint, length};
}

std::optional<Decoded> DecodeUtf16(std::span<const uint8_t> text, size_t at, bool bigEndian) {
  const auto unit = [&](size_t i) -> std::optional<char32_t> {
    if (text.size() - i < 2) return std::nullopt;
    return bigEndian ? char32_t{text[i]} << 8 | text[i + 1] : char32_t{text[i + 1]} << 8 | text[i];
  };
  const std::optional<char32_t> first = unit(at);
  if (!first) return std::nullopt;
  if (!IsSurrogate(*first)) return Decoded{*first, 2};
  // A unit from 0xDC00 up is a low surrogate with no high one before it.
  if (*first >= 0xDC00) return std::nullopt;  // a low surrogate first
  const std::optional<char32_t> second = unit(at + 2);
  if (!second || *second < 0xDC00 || *second > kLastSurrogate) return std::nullopt;
  // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
  return Decoded{0x10000 + ((*first - kFirstSurrogate) << 10) + (*second - 0xDC00), 4};
}

std::optional<Decoded> Found(const LegacyEncoding& encoding, uint32_t code, size_t length) {
  const char32_t character = encoding.ToUnicode(code);
  if (character == kNoCharacter) return std::nullopt;
  return Decoded{character, length};
}

std::optional<Decoded> DecodeLegacy(std::span<const uint8_t> text, size_t at, const LegacyEncoding& encoding) {
  const uint8_t lead = text[at];
  const size_t left = text.size() - at;
  switch (encoding.Shape()) {
    case EncodingShape::SingleByte: return Found(encoding, lead, 1);
    case EncodingShape::Set94x94: {
      if (lead < 0x80) return Decoded{lead, 1};
      // Only the Japanese sets take the EUC-JP single shifts; for other sets 0x8E and 0x8F are
      // refused below as leads under 0xA1.
      const bool japanese = encoding.Name() == std::string_view("JISX0208") ||
                            encoding.Name() == std::string_view("JISX0212");
      if (japanese && lead == kEucSingleShift2 && left >= 2) {
        // The byte after the shift is passed as the JIS X 0201 code itself; its mapping decides
        // whether it is a character.
        return Found(*FindLegacyEncoding("JISX0201"), text[at + 1], 2);
      }
      if (japanese && lead == kEucSingleShift3 && left >= 3 && text[at + 1] >= 0xA1 && text[at + 2] >= 0xA1) {
        return Found(*FindLegacyEncoding("JISX0212"), (text[at + 1] & ~kEucHigh) << 8 | (text[at + 2] & ~kEucHigh), 3);
      }
      if (lead < 0xA1 || left < 2 || text[at + 1] < 0xA1) return std::nullopt;
      // Plain two-byte codes under JIS X 0212 still decode as JIS X 0208, so JIS X 0212 characters
      // come only after the 0x8F shift.
      const LegacyEncoding twoBytes = japanese ? *FindLegacyEncoding("JISX0208") : encoding;
      return Found(twoBytes, (lead & ~kEucHigh) << 8 | (text[at + 1] & ~kEucHigh), 2);
    }
    case EncodingShape::Gbk:
    case EncodingShape::Big5:
      if (lead < 0x80) return Found(encoding, lead, 1);
      if (left < 2) return std::nullopt;
      // The code is both bytes as they stand, 0xB0 0xA1 giving 0xB0A1; which trail bytes are valid
      // is left to the mapping.
      return Found(encoding, uint32_t{lead} << 8 | text[at + 1], 2);
  }
  return std::nullopt;
}

// "0xB0 0xA1": the bytes where a fault begins, at most two.
std::string BytesAt(std::span<const uint8_t> text, size_t at) {
  std::string shown;
  for (size_t i = at; i < text.size() && i < at + 2; ++i) {
    char hex[8];
    // Each byte in two hex digits, a space before the second; at the end of the text only one is
    // shown.
    std::snprintf(hex, sizeof hex, "%s0x%02X", i > at ? " " : "", text[i]);
    shown += hex;
  }
  return shown;
}

enum class Form { Utf8, Utf16LittleEndian, Utf16BigEndian, Legacy };

// start skips a byte order mark, yet offsets in messages still count from the first byte of the
// file.
Result<std::u32string> Decode(std::span<const uint8_t> text, size_t start, Form form, const LegacyEncoding* legacy) {
  std::u32string chars;
  size_t line = 1;
  for (size_t at = start; at < text.size();) {
    std::optional<Decoded> decoded;
    switch (form) {
      case Form::Utf8: decoded = DecodeUtf8(text, at); break;
      case Form::Utf16LittleEndian: decoded = DecodeUtf16(text, at, false); break;
      case Form::Utf16BigEndian: decoded = DecodeUtf16(text, at, true); break;
      case Form::Legacy: decoded = DecodeLegacy(text, at, *legacy); break;
    }
    if (!decoded) {
      switch (form) {
        case Form::Utf8: return Fail("not UTF-8 text: an invalid byte sequence " + Where(at, line));
        case Form::Utf16LittleEndian:
        case Form::Utf16BigEndian: return Fail("not UTF-16 text: a broken surrogate pair or odd byte " + Where(at, line));
        case Form::Legacy:
          return Fail(std::string("not ") + legacy->Name() + " text: " + BytesAt(text, at) + " is no character " +
                      Where(at, line));
      }
    }
    // Counted after the character is taken, so a fault reports 1 plus the line feeds before it.
    if (decoded->codePoint == '\n') ++line;
    chars += decoded->codePoint;
    at += decoded->length;
  }
  return chars;
}

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> prefix) {
  if (bytes.size() < prefix.size()) return false;
  size_t i = 0;
  for (uint8_t byte : prefix) {
    if (bytes[i++] != byte) return false;
  }
  return true;
}

}  // namespace

// No byte order mark is skipped here: a leading U+FEFF comes back as a character.
Result<std::u32string> DecodeUtf8Text(std::string_view text) {
  return Decode({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, 0, Form::Utf8, nullptr);
}

Result<std::u32string> DecodeTextFile(std::span<const uint8_t> bytes, const LegacyEncoding* legacy) {
  // A byte order mark overrides legacy, and its bytes are not returned as a character.
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return Decode(bytes, 3, Form::Utf8, nullptr);
  if (StartsWith(bytes, {0xFF, 0xFE})) return Decode(bytes, 2, Form::Utf16LittleEndian, nullptr);
  if (StartsWith(bytes, {0xFE, 0xFF})) return Decode(bytes, 2, Form::Utf16BigEndian, nullptr);
  return Decode(bytes, 0, legacy != nullptr ? Form::Legacy : Form::Utf8, legacy);
}

}  // namespace cutimage
