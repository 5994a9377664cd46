// Which characters a sheet holds: lists of code points, UTF-8 texts, and their merge.
#include <gtest/gtest.h>

#include "fontsheet/char_spec.h"

namespace cutimage {
namespace {

using Chars = std::vector<char32_t>;

// Each case is parsed alone and compared whole. The expected list keeps the spec's order, its
// repeats and whatever spaces surround items and dashes. It also shows that "0-2" starts at zero
// and that a range written with U+ at both ends expands like one written in hex.
TEST(CharSpec, GoodSpecsGiveTheirCodePointsInOrder) {
  struct Case {
    const char* spec;
    Chars expected;
  } cases[] = {
      {"65", {0x41}},
      {"0x41,U+42,u+0043,68", {0x41, 0x42, 0x43, 0x44}},
      {"0X7e-0x80", {0x7E, 0x7F, 0x80}},
      {" 0x30 - 0x32 , U+3000 ", {0x30, 0x31, 0x32, 0x3000}},
      {"0x42,0x41,0x42", {0x42, 0x41, 0x42}},  // as written; the merge drops repeats
      {"0x10FFFF", {0x10FFFF}},
      {"0xD7FF-0xE000", {0xD7FF, 0xE000}},  // a range passes over the surrogates
      {"0-2", {0, 1, 2}},
      {"U+1F600-U+1F601", {0x1F600, 0x1F601}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    Result<Chars> parsed = ParseCharSpec(c.spec);
    // ASSERT ends this case before the next line dereferences a failed Result.
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(*parsed, c.expected);
  }
  // A wide range expands to every value, both ends included: 0x9FFF - 0x4E00 + 1 = 40959 - 19968 +
  // 1 = 20992 code points.
  EXPECT_EQ(ParseCharSpec("0x4E00-0x9FFF")->size(), 0x9FFFu - 0x4E00 + 1);
}

// Messages are compared exactly. Blank input gets the empty-list text and a stray comma gets the
// empty-item text. Every other bad item is quoted as written: a bad number, one above U+10FFFF or
// too long, a range with one end or three, a reversed range, or a surrogate.
TEST(CharSpec, BadSpecsAreRefusedNamingTheItem) {
  struct Case {
    const char* spec;
    const char* error;
  } cases[] = {
      {"", "The list of code points is empty: give code points and ranges such as 0x20-0x7E,U+3000,65"},
      {"  ", "The list of code points is empty: give code points and ranges such as 0x20-0x7E,U+3000,65"},
      {"0x41,,0x42", "The list of code points: an empty item (two commas in a row, or one at an end)"},
      {"0x41,", "The list of code points: an empty item (two commas in a row, or one at an end)"},
      {",0x41", "The list of code points: an empty item (two commas in a row, or one at an end)"},
      {"0x", "The list of code points: \"0x\" is not a code point (0x4E00, U+4E00 or 19968, at most U+10FFFF) or a range of two"},
      {"0x4G", "The list of code points: \"0x4G\" is not a code point (0x4E00, U+4E00 or 19968, at most U+10FFFF) or a range of two"},
      {"A", "The list of code points: \"A\" is not a code point (0x4E00, U+4E00 or 19968, at most U+10FFFF) or a range of two"},
      {"-5", "The list of code points: \"-5\" is not a code point (0x4E00, U+4E00 or 19968, at most U+10FFFF) or a range of two"},
      {"0x110000", "The list of code points: \"0x110000\" is not a code point (0x4E00, U+4E00 or 19968, at most U+10FFFF) or a range "
                   "of two"},
      {"99999999999", "The list of code points: \"99999999999\" is not a code point (0x4E00, U+4E00 or 19968, at most U+10FFFF) or a "
                      "range of two"},
      {"0x20-", "The list of code points: \"0x20-\" is not a code point (0x4E00, U+4E00 or 19968, at most U+10FFFF) or a range of two"},
      {"0x20-0x30-0x40", "The list of code points: \"0x20-0x30-0x40\" is not a code point (0x4E00, U+4E00 or 19968, at most "
                         "U+10FFFF) or a range of two"},
      {"0x7E-0x20", "The list of code points: \"0x7E-0x20\" is a range that ends before it starts"},
      {"0x41,0xD800", "The list of code points: \"0xD800\" is a surrogate code point, not a character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    Result<Chars> parsed = ParseCharSpec(c.spec);
    // EXPECT_FALSE rather than ASSERT, so the next line still reads error() and the loop goes on
    // to later cases.
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.error(), c.error);
  }
}

// The space (0x20) is kept, though \r, \n and \t are not. The second 中 and the repeated A are
// dropped.
TEST(Utf8Text, DistinctCharactersInTheOrderOfFirstAppearance) {
  // "中文 ABA\r\n中😀\t" with a byte order mark: controls and the mark are left out.
  const Result<Chars> chars =
      DistinctCharsOfUtf8("\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87 ABA\r\n\xE4\xB8\xAD\xF0\x9F\x98\x80\t");
  ASSERT_TRUE(chars) << chars.error();
  EXPECT_EQ(*chars, (Chars{0x4E2D, 0x6587, 0x20, 0x41, 0x42, 0x1F600}));
  // Empty text is not an error: it gives an empty list.
  EXPECT_EQ(*DistinctCharsOfUtf8(""), Chars{});
}

TEST(Utf8Text, InvalidSequencesAreRefusedAtTheirOffset) {
  struct Case {
    std::string text;
    size_t offset;
  } cases[] = {
      {"ab\x80", 2},                  // a continuation byte without a lead
      {"\xC3", 0},                    // cut short
      {"a\xE4\xB8", 1},               // cut short
      {"\xE4\x41\xAD", 0},            // a lead byte followed by an ASCII byte
      {"\xC0\xAF", 0},                // overlong "/"
      {"\xE0\x80\xAF", 0},            // overlong "/"
      {"\xF0\x8F\xBF\xBF", 0},        // overlong U+FFFF
      {"xy\xED\xA0\x80", 2},          // the surrogate U+D800
      {"\xF4\x90\x80\x80", 0},        // U+110000
      {"\xF8\x88\x80\x80\x80", 0},    // five bytes
      {"\xE4\xB8\xAD\xFF", 3},        // 0xFF never occurs
  };
  for (const Case& c : cases) {
    // PrintToString shows the raw bytes escaped, so a failing case can be told from the others in
    // the trace.
    SCOPED_TRACE(::testing::PrintToString(c.text));
    const Result<Chars> chars = DistinctCharsOfUtf8(c.text);
    EXPECT_FALSE(chars);
    EXPECT_EQ(chars.error(),
              "not UTF-8 text: an invalid byte sequence at byte offset " + std::to_string(c.offset) + " (line 1)");
  }
}

// From the first list, 0x43 and 0x41 are kept and the second 0x43 is dropped. The second list then
// adds only 0x42 and 0x10FFFF, since 0x41 is already held and its second 0x42 repeats.
TEST(CharSpec, MergeKeepsTheFirstPlaceOfEachCodePoint) {
  EXPECT_EQ(MergeDistinct(Chars{0x43, 0x41, 0x43}, Chars{0x42, 0x41, 0x10FFFF, 0x42}),
            (Chars{0x43, 0x41, 0x42, 0x10FFFF}));
  // Names pad to at least four hex digits: U+0041 gets leading zeros while U+1F600 keeps all five.
  EXPECT_EQ(CodePointName(0x41), "U+0041");
  EXPECT_EQ(CodePointName(0x1F600), "U+1F600");
}

}  // namespace
}  // namespace cutimage
