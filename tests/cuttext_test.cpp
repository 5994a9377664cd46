// The C text drawer (decoder/cuttext.h): UTF-8 decoding with Unicode's
// replacement practice, lines drawn pixel by pixel with proportional and fixed
// pens, the replacement of characters without a glyph, the files of a split
// series, and the failures it reports.
#include "decoder/cuttext.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/font_bytes.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::NibbleRuns;

// ---- UTF-8 -------------------------------------------------------------------

// Every character of text: its code point, or CUTTEXT_MALFORMED.
std::vector<uint32_t> Decode(const std::string& text) {
  // Calls cuttext_utf8_next until the offset reaches the end of the text, collecting one value per
  // call; an empty string yields an empty vector.
  std::vector<uint32_t> code_points;
  size_t at = 0;
  while (at < text.size()) {
    const size_t before = at;
    code_points.push_back(cuttext_utf8_next(text.data(), text.size(), &at));
    // Each call must move the offset forward and keep it inside the text. A stalled offset would
    // loop forever and one past the end would read outside the string, so either is recorded as a
    // failure and decoding stops.
    if (at <= before || at > text.size()) {
      ADD_FAILURE() << "offset " << before << " moved to " << at;
      break;
    }
  }
  return code_points;
}

// The table pins down the replacement rule. A valid prefix broken off by another byte or by the
// end counts as one CUTTEXT_MALFORMED, so E4 B8 then 'A' gives two values. Each byte of an
// overlong form, a surrogate, a value above U+10FFFF or a lead above F4 counts as one of its own,
// so E0 80 AF gives three. The NUL case passes its length explicitly so the string keeps the byte.
TEST(Cuttext, Utf8WellFormedAndMalformed) {
  constexpr uint32_t X = CUTTEXT_MALFORMED;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<uint32_t> code_points;
  } cases[] = {
      {"ASCII", "A~", {0x41, 0x7E}},
      {"NUL is a character", std::string("a\0b", 3), {0x61, 0x00, 0x62}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE4\xB8\xAD", {0x4E2D}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"the edges", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       {0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}},
      {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}},
      {"a lone continuation byte", "a\x80" "b", {0x61, X, 0x62}},
      {"overlong two bytes: each byte", "\xC0\xAF\xC1\xBF", {X, X, X, X}},
      {"overlong three bytes: each byte", "\xE0\x80\xAF", {X, X, X}},
      {"overlong four bytes: each byte", "\xF0\x8F\xBF\xBF", {X, X, X, X}},
      {"a surrogate: each byte", "\xED\xA0\x80", {X, X, X}},
      {"above U+10FFFF: each byte", "\xF4\x90\x80\x80", {X, X, X, X}},
      {"a lead past F4", "\xF5\x80\xFF", {X, X, X}},
      {"a sequence cut short by a character: one", "\xE4\xB8" "A", {X, 0x41}},
      {"a sequence cut short by another lead: one", "\xF0\x9F\x98\xE4\xB8\xAD", {X, 0x4E2D}},
      {"a sequence cut short by the end: one", "A\xF0\x9F\x98", {0x41, X}},
      {"a lead alone at the end", "\xC3", {X}},
  };
  for (const Case& c : cases) {
    // Adds the case name to every failure reported inside the loop.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.code_points);
  }
}

// ---- Drawing -----------------------------------------------------------------

// Glyphs of 3 x 2 pixels at 4 bits: a picture a glyph, a hexadecimal digit a code,
// '.' for 0. Two bytes a line, the last pixel repeated in the free nibble.
Bytes PlainPayload(const std::vector<std::string>& pictures) {
  Bytes payload;
  // Maps '.' to 0, '0' to '9' to 0 to 9, and 'a' to 'f' to 10 to 15; uppercase letters are not
  // handled.
  auto code = [](char c) { return uint8_t(c == '.' ? 0 : c <= '9' ? c - '0' : c - 'a' + 10); };
  for (const std::string& picture : pictures) {
    // Each picture's length must be a multiple of 3, one 3-pixel line per step. For ".1." "2.3"
    // the lines give the bytes 0x01 0x00 and 0x20 0x33.
    for (size_t line = 0; line < picture.size(); line += 3) {
      payload.push_back(uint8_t(code(picture[line]) << 4 | code(picture[line + 1])));
      payload.push_back(uint8_t(code(picture[line + 2]) << 4 | code(picture[line + 2])));
    }
  }
  return payload;
}

// Builds a whole font file: a header from FontFileBytes for pictures.size() glyphs of width x
// height at 4 bits, marked compressed or not, followed by the payload. The payload is run-length
// encoded by NibbleRuns when compressed. PlainPayload packs three pixels per line whatever width
// is passed.
Bytes FontFile(const std::vector<std::string>& pictures, bool compressed, uint8_t width = 3, uint8_t height = 2) {
  const Bytes plain = PlainPayload(pictures);
  const Bytes payload = compressed ? NibbleRuns(plain) : plain;
  // The payload appended here, after a reserve: GCC 12 sees an insert into the 16
  // header bytes as a write past them (-Warray-bounds) once FontFileBytes is inlined.
  Bytes file = testing::FontFileBytes(uint16_t(pictures.size()), width, height, 4, compressed, {},
                                      int64_t(payload.size()));
  file.reserve(file.size() + payload.size());
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

// A character map as the functions of OUT_map.h see it: plain functions without
// a context, so the map they answer from is the one made active.
struct TestMap {
  // Maps a code point to a glyph index; a code point not listed has no glyph.
  std::map<uint32_t, int32_t> glyphs;
  std::map<uint32_t, uint8_t> advances;

  // Find and Advance read this pointer without checking it, so every test sets it before calling
  // cuttext_draw; being static, it stays set for later tests.
  static inline const TestMap* active = nullptr;
  // Returns -1 when the active map lacks the code point; the drawer then treats the character as
  // having no glyph.
  static int32_t Find(uint32_t code_point) {
    const auto found = active->glyphs.find(code_point);
    return found == active->glyphs.end() ? -1 : found->second;
  }
  static uint8_t Advance(uint32_t glyph) {
    const auto found = active->advances.find(glyph);
    return found == active->advances.end() ? 0 : found->second;
  }
};

// A picture of codes written by the pixel callback: '-' where nothing was drawn.
struct Canvas {
  int width, height;
  std::vector<std::string> rows;
  // Every cell starts as '-', so each pixel the drawer writes stands out in the expected rows.
  Canvas(int width, int height) : width(width), height(height), rows(size_t(height), std::string(size_t(width), '-')) {}
  static void Pixel(void* context, int32_t x, int32_t y, uint8_t code) {
    auto* self = static_cast<Canvas*>(context);
    // A pixel off the canvas, or with code 0 or above 15, is reported as a failure and not stored.
    // This is how the cases check that code 0 pixels never reach the callback.
    if (x < 0 || y < 0 || x >= self->width || y >= self->height || code == 0 || code > 15) {
      ADD_FAILURE() << "pixel " << x << "," << y << " code " << int(code);
      return;
    }
    self->rows[size_t(y)][size_t(x)] = "0123456789abcdef"[code];
  }
};

// Glyphs 0 to 5: A, B, U+FFFD, '?', W, 中. W's ink reaches past its advance.
const std::vector<std::string> kPictures = {
    ".1." "2.3",  // A, advance 2
    "555" "5.5",  // B, advance 3
    "fff" "f.f",  // U+FFFD, advance 3
    "9.." "9..",  // ?, advance 1
    "777" "7.7",  // W, advance 2
    "aaa" "a.a",  // 中, advance 3
};
const std::map<uint32_t, uint8_t> kAdvances = {{0, 2}, {1, 3}, {2, 3}, {3, 1}, {4, 2}, {5, 3}};
const TestMap kFullMap = {{{'A', 0}, {'B', 1}, {0xFFFD, 2}, {'?', 3}, {'W', 4}, {0x4E2D, 5}}, kAdvances};
// Lacks U+FFFD, so characters without a glyph fall back to '?'.
const TestMap kNoReplacement = {{{'A', 0}, {'B', 1}, {'?', 3}, {'W', 4}}, kAdvances};
// Lacks both U+FFFD and '?', so characters without a glyph are skipped and the pen does not move
// for them.
const TestMap kNeither = {{{'A', 0}, {'B', 1}, {'W', 4}}, kAdvances};

// Proportional "AB": A at x 0 puts 1 in column 1, and 2 and 3 in columns 0 and 2 of the second
// row. B at 0 + 2 writes 555 over columns 2 to 4 and 5 into columns 2 and 4, so A's 3 becomes 5
// and the width is 2 + 3 = 5. A fixed pen starts B at the cell width, 3, instead, giving width 6.
TEST(Cuttext, DrawsLinesPixelByPixel) {
  struct Case {
    const char* name;
    const TestMap* map;
    bool withAdvances;
    std::string text;
    int pen;
    int32_t x;
    std::string row1, row2;  // the canvas's rows 1 and 2 (the text is drawn at y = 1)
    uint32_t width, characters, replaced;
  } cases[] = {
      {"proportional: B drawn over A's last column", &kFullMap, true, "AB", CUTTEXT_PROPORTIONAL, 0,
       "-1555-------", "2-5-5-------", 5, 2, 0},
      {"fixed: cell beside cell", &kFullMap, true, "AB", CUTTEXT_FIXED, 0,
       "-1-555------", "2-35-5------", 6, 2, 0},
      {"a map without advances draws fixed", &kFullMap, false, "AB", CUTTEXT_PROPORTIONAL, 0,
       "-1-555------", "2-35-5------", 6, 2, 0},
      {"code 0 is not drawn: W's ink shows through A", &kFullMap, true, "WA", CUTTEXT_PROPORTIONAL, 0,
       "7771--------", "7-2-3-------", 4, 2, 0},
      {"from x = 1, a character of three bytes", &kFullMap, true, "A\xE4\xB8\xAD", CUTTEXT_PROPORTIONAL, 1,
       "--1aaa------", "-2-a-a------", 5, 2, 0},
      {"a character the map lacks: U+FFFD", &kFullMap, true, "AZ", CUTTEXT_PROPORTIONAL, 0,
       "-1fff-------", "2-f-f-------", 5, 2, 1},
      {"an overlong form: U+FFFD a byte", &kFullMap, true, "A\xC0\xAF" "B", CUTTEXT_PROPORTIONAL, 0,
       "-1ffffff555-", "2-f-ff-f5-5-", 11, 4, 2},
      {"cut short at the end: one U+FFFD", &kFullMap, true, "A\xE4\xB8", CUTTEXT_PROPORTIONAL, 0,
       "-1fff-------", "2-f-f-------", 5, 2, 1},
      {"no U+FFFD in the map: '?'", &kNoReplacement, true, "AZ", CUTTEXT_PROPORTIONAL, 0,
       "-19---------", "2-9---------", 3, 2, 1},
      {"no U+FFFD, a surrogate: '?' a byte", &kNoReplacement, true, "\xED\xA0\x80", CUTTEXT_FIXED, 0,
       "9--9--9-----", "9--9--9-----", 9, 3, 3},
      {"neither: nothing drawn, the pen stays", &kNeither, true, "AZ\xFF" "B", CUTTEXT_PROPORTIONAL, 0,
       "-1555-------", "2-5-5-------", 5, 2, 2},
      {"an empty text", &kFullMap, true, "", CUTTEXT_PROPORTIONAL, 3,
       "------------", "------------", 0, 0, 0},
  };
  // Each case is drawn from a plain file and from a compressed file of the same glyphs, and both
  // must give the same picture.
  const Bytes file = FontFile(kPictures, false);
  const Bytes compressed = FontFile(kPictures, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMap::active = c.map;
    for (const Bytes* bytes : {&file, &compressed}) {
      const cuttext_file files[] = {{bytes->data(), bytes->size()}};
      // The map here has the lookup, the advance function or null, and no kern function, over one
      // file with 3 x 2 cells. Without an advance function the pen moves by the cell width even
      // when CUTTEXT_PROPORTIONAL is asked for.
      const cuttext_font font = {{&TestMap::Find, c.withAdvances ? &TestMap::Advance : nullptr, nullptr}, files, 1, 3, 2};
      Canvas canvas(12, 4);
      cuttext_result result{};
      ASSERT_EQ(cuttext_draw(&font, c.text.data(), c.text.size(), c.x, 1, c.pen, &Canvas::Pixel, &canvas, &result),
                CUTFONT_OK);
      EXPECT_EQ(canvas.rows, (std::vector<std::string>{std::string(12, '-'), c.row1, c.row2, std::string(12, '-')}));
      EXPECT_EQ(result.width, c.width);
      // The pen ends at the start plus the width: from x 1, A (2) and 中 (3) leave it at 6.
      EXPECT_EQ(result.pen_x, c.x + int32_t(c.width));
      // characters counts the characters that got a glyph, replacements included, while replaced
      // counts those that needed one. "AZ", FF, "B" with kNeither gives 2 and 2.
      EXPECT_EQ(result.characters, c.characters);
      EXPECT_EQ(result.replaced, c.replaced);

      // Measured without a callback: the same pen, nothing decoded.
      cuttext_result measured{};
      // With no pixel callback the font may also have no files (null, count 0). The pen, width and
      // counts then come from the map alone.
      const cuttext_font noFiles = {font.map, nullptr, 0, 3, 2};
      ASSERT_EQ(cuttext_draw(&noFiles, c.text.data(), c.text.size(), c.x, 1, c.pen, nullptr, nullptr, &measured),
                CUTFONT_OK);
      EXPECT_EQ(measured.pen_x, result.pen_x);
      EXPECT_EQ(measured.width, result.width);
      EXPECT_EQ(measured.characters, result.characters);
      EXPECT_EQ(measured.replaced, result.replaced);
    }
  }
}

// The map's kerning: A then B one pixel closer, B then A two farther apart.
int8_t KernAB(uint32_t left, uint32_t right) {
  // Takes glyph indices, not code points: in kPictures, 0 is A and 1 is B.
  if (left == 0 && right == 1) return -1;
  if (left == 1 && right == 0) return 2;
  return 0;
}

// The kern value is added to the advance between two glyphs drawn in a row. A then B puts B at 2 -
// 1 = 1, where its code 0 pixel lets A's 3 show in column 2, for width 4. B then A puts A at 3 + 2
// = 5, for width 7. "ABAB" sums 2 - 1, 3 + 2, 2 - 1 and 3 to 10.
TEST(Cuttext, KernsConsecutiveGlyphsWithAProportionalPen) {
  struct Case {
    const char* name;
    const TestMap* map;
    std::string text;
    int pen;
    bool kerning;
    std::string row1, row2;
    uint32_t width;
  } cases[] = {
      {"A then B one closer", &kFullMap, "AB", CUTTEXT_PROPORTIONAL, true, "-555--------", "2535--------", 4},
      {"B then A two farther", &kFullMap, "BA", CUTTEXT_PROPORTIONAL, true, "555---1-----", "5-5--2-3----", 7},
      {"without the kern function", &kFullMap, "AB", CUTTEXT_PROPORTIONAL, false, "-1555-------", "2-5-5-------", 5},
      {"fixed: never kerned", &kFullMap, "AB", CUTTEXT_FIXED, true, "-1-555------", "2-35-5------", 6},
      {"a character left out parts the pair", &kNeither, "AZB", CUTTEXT_PROPORTIONAL, true, "-1555-------",
       "2-5-5-------", 5},
      {"each pair of the text", &kFullMap, "ABAB", CUTTEXT_PROPORTIONAL, true, "-555---555--",
       "2535--2535--", 10},
  };
  const Bytes file = FontFile(kPictures, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMap::active = c.map;
    const cuttext_file files[] = {{file.data(), file.size()}};
    // With kNeither, Z is skipped in "AZB", yet A and B still count as not adjacent and are not
    // kerned, so the width stays 5.
    const cuttext_font font = {{&TestMap::Find, &TestMap::Advance, c.kerning ? &KernAB : nullptr}, files, 1, 3, 2};
    Canvas canvas(12, 4);
    cuttext_result result{};
    ASSERT_EQ(cuttext_draw(&font, c.text.data(), c.text.size(), 0, 1, c.pen, &Canvas::Pixel, &canvas, &result),
              CUTFONT_OK);
    EXPECT_EQ(canvas.rows, (std::vector<std::string>{std::string(12, '-'), c.row1, c.row2, std::string(12, '-')}));
    EXPECT_EQ(result.width, c.width);
    cuttext_result measured{};
    // Measuring with the files but no callback must apply the same kerning.
    ASSERT_EQ(cuttext_draw(&font, c.text.data(), c.text.size(), 0, 1, c.pen, nullptr, nullptr, &measured), CUTFONT_OK);
    EXPECT_EQ(measured.width, c.width);
  }
}

// The second file of a series begins at glyph 256, so glyph 256 is that file's first picture. Each
// glyph has code g % 15 + 1, so glyphs 0, 255, 256 and 299 draw codes 1, 1, 2 and 15, each three
// columns wide with advance 3.
TEST(Cuttext, GlyphsOfASplitSeriesAndOfOneLargeFile) {
  // 300 glyphs of 3 x 2, glyph g all of code g % 15 + 1, shown by U+0100 + g.
  std::vector<std::string> pictures;
  TestMap map;
  for (int g = 0; g < 300; ++g) {
    pictures.push_back(std::string(6, "123456789abcdef"[g % 15]));
    map.glyphs[0x100u + uint32_t(g)] = g;
    map.advances[uint32_t(g)] = 3;
  }
  map.glyphs[0x300] = 300;  // a glyph beyond the files
  TestMap::active = &map;
  const std::string text = "\xC4\x80\xC7\xBF\xC8\x80\xC8\xAB";  // glyphs 0, 255, 256 and 299
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    // The same 300 pictures, built as a series of 256 + 44 and as one file, must draw the same
    // row.
    const Bytes first = FontFile({pictures.begin(), pictures.begin() + 256}, compressed);
    const Bytes second = FontFile({pictures.begin() + 256, pictures.end()}, compressed);
    const Bytes whole = FontFile(pictures, compressed);
    const cuttext_file series[] = {{first.data(), first.size()}, {second.data(), second.size()}};
    const cuttext_file single[] = {{whole.data(), whole.size()}};
    for (const cuttext_font& font : {cuttext_font{{&TestMap::Find, &TestMap::Advance, nullptr}, series, 2, 3, 2},
                                     cuttext_font{{&TestMap::Find, &TestMap::Advance, nullptr}, single, 1, 3, 2}}) {
      Canvas canvas(12, 2);
      cuttext_result result{};
      ASSERT_EQ(cuttext_draw(&font, text.data(), text.size(), 0, 0, CUTTEXT_PROPORTIONAL, &Canvas::Pixel, &canvas,
                             &result),
                CUTFONT_OK);
      // Codes 1, 1, 2 and 5: 255 = 17 x 15, 299 = 19 x 15 + 14.
      EXPECT_EQ(canvas.rows[0], "111111222fff");
      EXPECT_EQ(canvas.rows[1], "111111222fff");

      const std::string beyond = "\xC4\x80\xCC\x80";  // glyph 0, then glyph 300
      Canvas partial(12, 2);
      // Glyph 300 lies past the 300 glyphs of either layout. Glyph 0 is drawn first, then the call
      // fails with CUTFONT_E_GLYPH_RANGE. It names byte offset 2, where the second character
      // starts because U+0100 takes two bytes, and leaves the pen at 0 + 3.
      EXPECT_EQ(cuttext_draw(&font, beyond.data(), beyond.size(), 0, 0, CUTTEXT_PROPORTIONAL, &Canvas::Pixel,
                             &partial, &result),
                CUTFONT_E_GLYPH_RANGE);
      EXPECT_EQ(result.failed_offset, 2u);
      EXPECT_EQ(result.failed_glyph, 300u);
      EXPECT_EQ(result.pen_x, 3) << "the glyph before it is drawn";
      EXPECT_EQ(partial.rows[0], "111---------");
    }
  }
}

// A failure reports the byte offset of the character and the glyph being drawn, and the characters
// before it stay drawn. The cell size of each file in the series is checked before any pixel.
TEST(Cuttext, FailuresNameTheCharacter) {
  TestMap::active = &kFullMap;
  const Bytes file = FontFile(kPictures, true);
  Bytes damaged = file;
  // Runs 10 11 20 12 10 23 | 55 ...: a count of 0 in the first run of glyph 1 (B).
  damaged[16 + 6] = 0x05;
  // Holds one 3 x 3 glyph. As the second file of the series it starts at glyph 256, so its cell
  // mismatch reports glyph 256 although no character uses it.
  const Bytes taller = FontFile({"111" "111" "111"}, false, 3, 3);
  const cuttext_file sound[] = {{file.data(), file.size()}};
  const cuttext_file seriesWithATallerFile[] = {{file.data(), file.size()}, {taller.data(), taller.size()}};
  const cuttext_file broken[] = {{damaged.data(), damaged.size()}};
  struct Case {
    const char* name;
    cuttext_font font;
    int code;
    size_t offset;
    uint32_t glyph;
  } cases[] = {
      {"a run count of 0 in B's glyph", {{&TestMap::Find, &TestMap::Advance, nullptr}, broken, 1, 3, 2}, CUTFONT_E_ZERO_RUN, 3, 1},
      {"cells of 3 x 3 asked for, the file's are 3 x 2", {{&TestMap::Find, &TestMap::Advance, nullptr}, sound, 1, 3, 3},
       CUTTEXT_E_CELL, 0, 0},
      {"cells of 4 x 2 asked for", {{&TestMap::Find, &TestMap::Advance, nullptr}, sound, 1, 4, 2}, CUTTEXT_E_CELL, 0, 0},
      {"a second file of 3 x 3: refused before the first pixel",
       {{&TestMap::Find, &TestMap::Advance, nullptr}, seriesWithATallerFile, 2, 3, 2}, CUTTEXT_E_CELL, 0, 256},
  };
  // B is the fourth byte, so the damaged file fails at offset 3 after three A's, whose 1 pixels
  // land in columns 1, 3 and 5. Cell errors fail at offset 0 and leave the canvas untouched.
  const std::string text = "AAAB";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(12, 3);
    cuttext_result result{};
    EXPECT_EQ(cuttext_draw(&c.font, text.data(), text.size(), 0, 0, CUTTEXT_PROPORTIONAL, &Canvas::Pixel, &canvas,
                           &result),
              c.code)
        << cuttext_error_text(c.code);
    EXPECT_EQ(result.failed_offset, c.offset);
    EXPECT_EQ(result.failed_glyph, c.glyph);
    // Each character of "AAAB" is one byte, so the count of characters drawn equals the failing
    // offset.
    EXPECT_EQ(result.characters, c.offset) << "the characters before it are drawn";
    EXPECT_EQ(canvas.rows[0], c.offset == 3 ? "-1-1-1------" : "------------");
  }
  EXPECT_STREQ(cuttext_error_text(CUTTEXT_E_CELL), "a font data file's glyph size is not the cell size");
  EXPECT_STREQ(cuttext_error_text(CUTFONT_E_ZERO_RUN), "a run byte has a count of 0");

  // A null lookup function, null text with a nonzero length, a null result or a null font each
  // give CUTFONT_E_ARGUMENT. Null text of length 0 is an empty text and succeeds.
  cuttext_result result{};
  const cuttext_font noFind = {{nullptr, &TestMap::Advance, nullptr}, sound, 1, 3, 2};
  EXPECT_EQ(cuttext_draw(&noFind, "A", 1, 0, 0, CUTTEXT_FIXED, nullptr, nullptr, &result), CUTFONT_E_ARGUMENT);
  const cuttext_font font = {{&TestMap::Find, &TestMap::Advance, nullptr}, sound, 1, 3, 2};
  EXPECT_EQ(cuttext_draw(&font, nullptr, 1, 0, 0, CUTTEXT_FIXED, nullptr, nullptr, &result), CUTFONT_E_ARGUMENT);
  EXPECT_EQ(cuttext_draw(&font, nullptr, 0, 0, 0, CUTTEXT_FIXED, nullptr, nullptr, &result), CUTFONT_OK);
  EXPECT_EQ(cuttext_draw(&font, "A", 1, 0, 0, CUTTEXT_FIXED, nullptr, nullptr, nullptr), CUTFONT_E_ARGUMENT);
  EXPECT_EQ(cuttext_draw(nullptr, "A", 1, 0, 0, CUTTEXT_FIXED, nullptr, nullptr, &result), CUTFONT_E_ARGUMENT);
}

}  // namespace
}  // namespace cutimage
