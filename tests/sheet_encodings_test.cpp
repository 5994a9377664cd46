// The legacy encodings: codes as fonts index them mapped to the characters every
// standard assigns them, the names fonts and users give the encodings, the order
// of a raw file's codes, and texts in these encodings and in UTF-8 and UTF-16.
#include <gtest/gtest.h>

#include <string>

#include "fontsheet/legacy_encoding.h"
#include "fontsheet/text_decoding.h"

namespace cutimage {
namespace {

// Looks the name up and records a non-fatal failure carrying the name and the lookup's error, so a
// table row with a bad encoding name reports which one it was.
LegacyEncoding Encoding(const char* name) {
  Result<LegacyEncoding> found = FindLegacyEncoding(name);
  EXPECT_TRUE(found) << name << ": " << found.error();
  return *found;
}

// Each row sends one code through ToUnicode and compares the character; a mismatch prints the
// encoding and the code in hex, and rows expecting kNoCharacter check that unassigned or
// out-of-range codes map to nothing.
TEST(LegacyEncodings, CodesMapToTheCharactersTheStandardsAssign) {
  struct Case {
    const char* encoding;
    uint32_t code;
    char32_t expected;  // kNoCharacter: the code has none
  };
  const Case cases[] = {
      {"GB2312", 0x2121, 0x3000},        // ideographic space
      {"GB2312", 0x3021, 0x554A},        // 啊, the first hanzi
      {"GB2312", 0x777E, 0x9F44},        // 齄, the last
      {"GB2312", 0xB0A1, kNoCharacter},  // fonts index the 94 x 94 sets from 0x21, not as EUC
      {"GB2312", 0x2A21, kNoCharacter},  // an empty row
      {"JISX0208", 0x2422, 0x3042},      // あ
      {"JISX0208", 0x3021, 0x4E9C},      // 亜
      {"JISX0212", 0x3021, 0x4E02},      // 丂
      {"KSC5601", 0x3021, 0xAC00},       // 가
      {"KSC5601", 0x4A21, 0x4F3D},       // 伽
      {"GBK", 0x8140, 0x4E02},           // 丂
      {"GBK", 0xB0A1, 0x554A},           // GB 2312's 啊 at its EUC code
      {"GBK", 0x0041, 0x0041},
      {"GBK", 0x817F, kNoCharacter},     // 0x7F is no trail byte
      {"BIG5", 0xA440, 0x4E00},          // 一
      {"BIG5", 0xA140, 0x3000},
      {"ISO8859-1", 0xE9, 0x00E9},
      {"ISO8859-3", 0xA5, kNoCharacter}, // unassigned
      {"ISO8859-5", 0xB0, 0x0410},       // А
      {"ISO8859-7", 0xC1, 0x0391},       // Α
      {"ISO8859-15", 0xA4, 0x20AC},      // €
      {"ISO8859-16", 0xAA, 0x0218},      // Ș
      {"KOI8-R", 0xC1, 0x0430},          // а
      {"KOI8-R", 0xE1, 0x0410},          // А
      {"KOI8-R", 0xA4, 0x2553},          // ╓
      {"KOI8-U", 0xA4, 0x0454},          // є
      {"JISX0201", 0x5C, 0x00A5},        // ¥
      {"JISX0201", 0x7E, 0x203E},        // ‾
      {"JISX0201", 0xB1, 0xFF71},        // ｱ
      {"ISO646-IRV", 0x7E, 0x007E},
      {"ISO646-IRV", 0x80, kNoCharacter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Encoding(c.encoding).ToUnicode(c.code), c.expected) << c.encoding << " " << std::hex << c.code;
  }
}

TEST(LegacyEncodings, SetsHoldTheirStandardsCharacterCounts) {
  struct Case {
    const char* encoding;
    size_t characters;
  };
  // GB 2312: 6763 hanzi and 682 other characters; JIS X 0208: 6355 kanji and 524 others.
  const Case cases[] = {{"GB2312", 7445}, {"JISX0208", 6879}, {"ISO8859-1", 256}, {"ISO646-IRV", 128}};
  // The counts come from walking every position of the code space, not from a stored total, so
  // CodeAt and ToUnicode have to agree with CodeSpaceSize.
  for (const Case& c : cases) {
    const LegacyEncoding encoding = Encoding(c.encoding);
    size_t mapped = 0;
    for (uint32_t position = 0; position < encoding.CodeSpaceSize(); ++position) {
      // The comparison adds one for each code that maps. For GB2312 the code space holds 94 x 94 =
      // 8836 positions, so 7445 mapped leaves 1391 positions that ToUnicode must reject.
      mapped += encoding.ToUnicode(encoding.CodeAt(position)) != kNoCharacter;
    }
    EXPECT_EQ(mapped, c.characters) << c.encoding;
  }
}

TEST(LegacyEncodings, NamesOfFontsAndUsersFindTheirEncoding) {
  struct Case {
    const char* name;
    const char* encoding;
  };
  const Case cases[] = {
      {"GB2312.1980-0", "GB2312"}, {"gb2312", "GB2312"},         {"JISX0208.1983-0", "JISX0208"},
      {"KSC5601.1987-0", "KSC5601"}, {"KS X 1001", "KSC5601"},   {"EUC-KR", "KSC5601"},
      {"ISO8859-5", "ISO8859-5"},  {"iso-8859-15", "ISO8859-15"}, {"ISO8859-1", "ISO8859-1"},
      {"KOI8-R", "KOI8-R"},        {"koi8u", "KOI8-U"},           {"ISO646.1991-IRV", "ISO646-IRV"},
      {"ASCII", "ISO646-IRV"},     {"JISX0201.1976-0", "JISX0201"}, {"Big5", "BIG5"},
      {"GBK", "GBK"},              {"JISX0212.1990-0", "JISX0212"},
  };
  // Name() returns the canonical name whichever alias or letter case found the encoding, as the
  // lower-case and hyphenless rows show.
  for (const Case& c : cases) EXPECT_STREQ(Encoding(c.name).Name(), c.encoding) << c.name;

  // Unknown names fail with an error that lists every known encoding in a fixed order; the text is
  // compared exactly, so adding an encoding changes this expected message.
  for (const char* unknown : {"ISO8859-12", "Shift_JIS", "DEC-DECtech", ""}) {
    const Result<LegacyEncoding> found = FindLegacyEncoding(unknown);
    ASSERT_FALSE(found) << unknown;
    EXPECT_EQ(found.error(), "unknown encoding \"" + std::string(unknown) +
                                 "\"; known: ISO646-IRV, JISX0201, ISO8859-1, ISO8859-2, ISO8859-3, ISO8859-4, "
                                 "ISO8859-5, ISO8859-6, ISO8859-7, ISO8859-8, ISO8859-9, ISO8859-10, ISO8859-11, "
                                 "ISO8859-13, ISO8859-14, ISO8859-15, ISO8859-16, KOI8-R, KOI8-U, GB2312, JISX0208, "
                                 "JISX0212, KSC5601, GBK, BIG5");
  }
}

TEST(LegacyEncodings, RawFilesHoldTheCodesInTheirOrder) {
  struct Case {
    const char* encoding;
    uint32_t position;
    uint32_t code;
  };
  // Positions run row by row. GB2312 rows hold 94 codes from 0x21 to 0x7E, so position 93 ends the
  // first row at 0x217E and 94 starts the next at 0x2221. GBK rows hold 190 codes and skip the
  // 0x7F trail byte, so position 62 is 0x817E and 63 is 0x8180. BIG5 rows hold 157 codes, so 62 is
  // 0xA17E and 63 jumps to 0xA1A1. KOI8-R positions equal their codes.
  const Case cases[] = {
      {"GB2312", 0, 0x2121},  {"GB2312", 93, 0x217E}, {"GB2312", 94, 0x2221},   {"GB2312", 8835, 0x7E7E},
      {"GBK", 0, 0x8140},     {"GBK", 62, 0x817E},    {"GBK", 63, 0x8180},      {"GBK", 190, 0x8240},
      {"BIG5", 62, 0xA17E},   {"BIG5", 63, 0xA1A1},   {"BIG5", 157, 0xA240},    {"KOI8-R", 200, 200},
  };
  for (const Case& c : cases) EXPECT_EQ(Encoding(c.encoding).CodeAt(c.position), c.code) << c.encoding << " " << c.position;
  // Each size is the number of rows times the codes in a row, matching the stride seen in the
  // positions above.
  EXPECT_EQ(Encoding("GB2312").CodeSpaceSize(), 94u * 94u);
  EXPECT_EQ(Encoding("GBK").CodeSpaceSize(), 126u * 190u);
  EXPECT_EQ(Encoding("BIG5").CodeSpaceSize(), 89u * 157u);
  EXPECT_EQ(Encoding("ISO8859-5").CodeSpaceSize(), 256u);
}

// Views the string's bytes without copying, so the span is only valid while the string lives. The
// table rows outlive each decode call.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(TextFiles, DecodeInTheFormTheirByteOrderMarkOrEncodingSays) {
  struct Case {
    std::string bytes;
    const char* legacy;  // nullptr: none given
    std::u32string expected;
  };
  // Rows built with an explicit length keep their zero bytes, which a bare literal would cut off
  // at the first one.
  const Case cases[] = {
      {"A\xE4\xBD\xA0", nullptr, U"A你"},
      {"\xEF\xBB\xBF" "A\xE4\xBD\xA0", nullptr, U"A你"},
      {"\xEF\xBB\xBF" "A\xE4\xBD\xA0", "GBK", U"A你"},                     // the mark wins over the encoding
      {std::string("\xFF\xFE" "A\0`O=\xD8\x00\xDE", 10), nullptr, U"A你😀"},  // UTF-16LE, a surrogate pair
      {std::string("\xFE\xFF\0A\x4F\x60", 6), nullptr, U"A你"},            // UTF-16BE
      {"\xC4\xE3\xBA\xC3!", "GBK", U"你好!"},
      {"\xC4\xE3\xBA\xC3", "GB2312", U"你好"},                              // EUC-CN
      {"\xA4\xA4\xA4\xE5", "BIG5", U"中文"},
      {"\xB0\xA1\n", "KSC5601", U"가\n"},                                    // EUC-KR
      {"\xA4\xA2\x8E\xB1\x8F\xB0\xA1", "JISX0208", U"あｱ丂"},                // EUC-JP with JIS X 0201 and 0212
      {"\xF0\xD2\xC9", "KOI8-R", U"При"},
      {"\xB0", "ISO8859-5", U"А"},
  };
  for (const Case& c : cases) {
    std::optional<LegacyEncoding> legacy;
    // Dereferences the lookup directly, so every name in these tables has to be a known encoding.
    if (c.legacy != nullptr) legacy = *FindLegacyEncoding(c.legacy);
    // The encoding is passed by address only when the row names one. With nullptr and no byte
    // order mark, the bytes are read as UTF-8, as the first row shows.
    Result<std::u32string> decoded = DecodeTextFile(Bytes(c.bytes), legacy ? &*legacy : nullptr);
    ASSERT_TRUE(decoded) << c.bytes << ": " << decoded.error();
    EXPECT_EQ(*decoded, c.expected) << c.bytes;
  }
}

// Errors name the form, the fault, the byte offset from the start of the file and a line counted
// from 1.
TEST(TextFiles, MalformedTextIsRefusedWhereItBreaks) {
  struct Case {
    std::string bytes;
    const char* legacy;
    const char* expected;
  };
  const Case cases[] = {
      {"ab\ncd\xC3(", nullptr, "not UTF-8 text: an invalid byte sequence at byte offset 5 (line 2)"},
      {"\xEF\xBB\xBF\n\n\xFF", nullptr, "not UTF-8 text: an invalid byte sequence at byte offset 5 (line 3)"},
      {std::string("\xFF\xFE" "A\0\x00\xDC", 6), nullptr,
       "not UTF-16 text: a broken surrogate pair or odd byte at byte offset 4 (line 1)"},
      {"\xFF\xFE" "A", nullptr, "not UTF-16 text: a broken surrogate pair or odd byte at byte offset 2 (line 1)"},
      {"\xC4\xE3\n\xC4", "GBK", "not GBK text: 0xC4 is no character at byte offset 3 (line 2)"},
      {"x\xA1\x41", "GB2312", "not GB2312 text: 0xA1 0x41 is no character at byte offset 1 (line 1)"},
      {"\xAA\xA1", "GB2312", "not GB2312 text: 0xAA 0xA1 is no character at byte offset 0 (line 1)"},  // an empty row
      {"\xA5", "ISO8859-3", "not ISO8859-3 text: 0xA5 is no character at byte offset 0 (line 1)"},
  };
  for (const Case& c : cases) {
    std::optional<LegacyEncoding> legacy;
    if (c.legacy != nullptr) legacy = *FindLegacyEncoding(c.legacy);
    Result<std::u32string> decoded = DecodeTextFile(Bytes(c.bytes), legacy ? &*legacy : nullptr);
    // A fatal assertion, because error() is only read once the decode is known to have failed.
    ASSERT_FALSE(decoded) << c.bytes;
    EXPECT_EQ(decoded.error(), c.expected);
  }
}

}  // namespace
}  // namespace cutimage
