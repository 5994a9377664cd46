// The characters of texts as users save them: UTF-8, UTF-16 with a byte order
// mark, or a legacy encoding (a menu saved as GBK by an old editor).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fontsheet/legacy_encoding.h"
#include "platform/result.h"

namespace cutimage {

// The characters of UTF-8 text. Refuses a stray or missing continuation byte, an
// overlong form, a surrogate and a code point above U+10FFFF, naming the byte
// offset and line of the fault: "not UTF-8 text: an invalid byte sequence at byte
// offset 7 (line 2)".
Result<std::u32string> DecodeUtf8Text(std::string_view text);

// The characters of a text file, byte order mark included: UTF-8 (with or without a
// byte order mark) or UTF-16 with one, little- or big-endian; or, when legacy is
// given and the file has no byte order mark, that encoding (single bytes; EUC for the
// 94 x 94 sets, EUC-JP for JIS X 0208 and 0212; the one- and two-byte codes of GBK
// and Big5). Malformed text is refused with the byte offset and line where it breaks.
Result<std::u32string> DecodeTextFile(std::span<const uint8_t> bytes, const LegacyEncoding* legacy);

}  // namespace cutimage
