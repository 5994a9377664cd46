// The legacy encodings bitmap fonts index their glyphs by (GB 2312, JIS X 0208,
// KS X 1001, Big5, ISO 8859, KOI8, ...), mapped to Unicode through the compiled-in
// tables of legacy_encoding_tables.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fontsheet/legacy_encoding_tables.h"
#include "platform/result.h"

namespace cutimage {

inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

class LegacyEncoding {
 public:
  explicit LegacyEncoding(const EncodingTable& table) : table_(&table) {}

  const char* Name() const { return table_->name; }
  EncodingShape Shape() const { return table_->shape; }

  // The character of a code as fonts index it (0x41, 0x3021, 0xA440), or
  // kNoCharacter.
  char32_t ToUnicode(uint32_t code) const;

  // The codes in the order a raw file of glyphs holds them: every code of the
  // encoding's code space, mapped or not (GB 2312: 0x2121, 0x2122, ... 0x217E,
  // 0x2221, ...).
  uint32_t CodeSpaceSize() const;
  uint32_t CodeAt(uint32_t position) const;

  bool operator==(const LegacyEncoding& other) const { return table_ == other.table_; }

 private:
  const EncodingTable* table_;
};

// The encoding a name means: the registry and encoding of a BDF or PCF font
// ("GB2312.1980-0", "ISO8859-5", "KOI8-R"), or a name as users write it ("gb2312",
// "iso-8859-5", "KS X 1001", "ASCII", "EUC-KR"); case, blanks, dots and dashes do
// not matter. The refusal names the known encodings.
Result<LegacyEncoding> FindLegacyEncoding(std::string_view name);

// "ISO646-IRV, JISX0201, ISO8859-1, ...": every known encoding's name.
std::string KnownEncodingNames();

}  // namespace cutimage
