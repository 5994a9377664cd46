// The character map text read back (fontdata/char_map_text.h): both forms of its
// lines, the lookup and advances it answers with, comments passed over, the
// sheet's note on the first line, and damaged maps refused with the byte offset and
// line of the damage.
#include "fontdata/char_map_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace cutimage {
namespace {

TEST(CharMapText, BothFormsAndTheirLookup) {
  // Both blank lines and CRLF endings are accepted, and the four code points include one outside
  // the BMP.
  Result<CharMapTable> plain = ParseCharMapText("old.txt", "0 U+0020\n1 U+0041\r\n\n2 U+4E2D\n3 U+1F600");
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_FALSE(plain->HasMetrics());
  EXPECT_EQ(plain->Lines().size(), 4u);
  EXPECT_EQ(plain->GlyphsNeeded(), 4u);
  EXPECT_EQ(plain->Find(0x4E2D), 2);
  EXPECT_EQ(plain->Find(0x1F600), 3);
  EXPECT_EQ(plain->Find(0x42), -1);
  // Without the seven-field form there are no advances, so every glyph answers 0.
  EXPECT_EQ(plain->Advance(1), 0) << "no advances";

  // Glyphs in sheet order, not code point order; glyph 1 has no character.
  Result<CharMapTable> metrics =
      ParseCharMapText("new.txt", "0 U+0041 9 1 2 7 12\n2 U+0020 4 0 0 0 0\n3 U+00E9 255 0 0 255 255\n");
  ASSERT_TRUE(metrics) << metrics.error();
  EXPECT_TRUE(metrics->HasMetrics());
  // GlyphsNeeded is the highest glyph number plus one: glyphs 0, 2 and 3 give 4, although the map
  // has only three lines.
  EXPECT_EQ(metrics->GlyphsNeeded(), 4u);
  EXPECT_EQ(metrics->Find(0x20), 2);
  EXPECT_EQ(metrics->Find(0x41), 0);
  EXPECT_EQ(metrics->Find(0xE9), 3);
  EXPECT_EQ(metrics->Advance(0), 9);
  EXPECT_EQ(metrics->Advance(1), 0) << "a glyph the map does not hold";
  EXPECT_EQ(metrics->Advance(3), 255);
  // Glyph 4 lies past the highest glyph number and answers 0, the same as the unmapped glyph 1.
  EXPECT_EQ(metrics->Advance(4), 0);
  const CharMapLine& first = metrics->Lines().front();
  // The fields after the code point are advance, then ink x, y, width and height: "9 1 2 7 12"
  // gives advance 9 and a 7 x 12 ink box at (1, 2).
  EXPECT_EQ(first.ink.x, 1u);
  EXPECT_EQ(first.ink.y, 2u);
  EXPECT_EQ(first.ink.width, 7u);
  EXPECT_EQ(first.ink.height, 12u);

  // Empty text is a valid map with no lines, not an error.
  Result<CharMapTable> empty = ParseCharMapText("empty.txt", "");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Find(0x41), -1);
}

TEST(CharMapText, CommentsArePassedOverAndStillCountAsLines) {
  Result<CharMapTable> table =
      ParseCharMapText("m.txt", "# cutimage sheet: cell 8x16, 16 a row, 1 bit\n0 U+0041\n  # a note\r\n1 U+0042\n#\n");
  ASSERT_TRUE(table) << table.error();
  ASSERT_EQ(table->Lines().size(), 2u);
  EXPECT_EQ(table->Find(0x42), 1);
  EXPECT_EQ(table->Lines()[1].lineNumber, 4u);

  Result<CharMapTable> damaged = ParseCharMapText("m.txt", "# note\n0 U+0041 #\n");
  ASSERT_FALSE(damaged) << "a mark after a glyph's fields is no comment";
  EXPECT_EQ(damaged.error(), "m.txt: damaged at byte offset 7 (line 2): a line of 3 fields; a map line is "
                             "\"N U+XXXX\" or \"N U+XXXX ADVANCE X Y W H\"");
}

TEST(CharMapText, KerningLinesAreReadAsPairsOfGlyphs) {
  // The kerning lines follow the glyph lines; a reader that knows only those stops at none of them.
  Result<CharMapTable> table = ParseCharMapText(
      "k.txt", "0 U+0041 13 0 2 13 14\n1 U+0056 13 0 2 13 14\n2 U+0054 12 0 2 12 14\n3 U+006F 11 1 5 10 11\n"
               "K U+0041 U+0056 -1\nK U+0054 U+006F -3\n  K U+0056 U+0041 127\nK U+006F U+0054 -128\n");
  ASSERT_TRUE(table) << table.error();
  // Lines() holds only glyph lines, so the four kerning lines leave it at 4. A kerning line may be
  // indented like any other.
  EXPECT_EQ(table->Lines().size(), 4u);
  const struct {
    uint32_t left, right;
    int pixels;
  } pairs[] = {{0, 1, -1}, {2, 3, -3}, {1, 0, 127}, {3, 2, -128}, {0, 0, 0}, {1, 2, 0}, {3, 0, 0}, {9, 9, 0}};
  // Kerning is looked up by glyph numbers, resolved from the code points. Unkerned pairs, glyph
  // pairs in the reverse order and glyphs the map lacks all answer 0. 127 and -128 are the ends of
  // the accepted range.
  for (const auto& pair : pairs) EXPECT_EQ(table->Kerning(pair.left, pair.right), pair.pixels) << pair.left << " " << pair.right;
  ASSERT_EQ(table->KernedPairs().size(), 4u);
  // The pairs were written with left glyphs 0, 2, 1, 3, so the front and back show that
  // KernedPairs comes back sorted.
  EXPECT_EQ(table->KernedPairs().front().left, 0u);  // by left glyph
  EXPECT_EQ(table->KernedPairs().back().left, 3u);
  // Kerning lines are accepted after lines of the two-field form as well.
  EXPECT_TRUE(ParseCharMapText("plain.txt", "0 U+0041\n1 U+0056\nK U+0041 U+0056 2\n")->Kerning(0, 1) == 2);
}

TEST(CharMapText, TheSheetsNoteIsWrittenAndReadBack) {
  const CharMapSheetNote notes[] = {{16, 16, 16, 1}, {255, 7, 300, 2}, {1, 255, 1, 4}};
  for (const CharMapSheetNote& note : notes) {
    // The line written for each note must read back as the same note, including width 255, height
    // 255 and a row count of 300.
    const std::string line = CharMapSheetNoteLine(note);
    SCOPED_TRACE(line);
    EXPECT_EQ(ReadCharMapSheetNote(line + "0 U+0041 8 0 0 1 1\n"), note);
  }
  EXPECT_EQ(CharMapSheetNoteLine({16, 24, 16, 1}), "# cutimage sheet: cell 16x24, 16 a row, 1 bit\n");
  EXPECT_EQ(CharMapSheetNoteLine({8, 8, 32, 4}), "# cutimage sheet: cell 8x8, 32 a row, 4 bits\n");
  // One bit is written as "bit" and more as "bits". A CRLF ending is accepted on reading.
  EXPECT_EQ(ReadCharMapSheetNote("# cutimage sheet: cell 8x8, 32 a row, 4 bits\r\n"), (CharMapSheetNote{8, 8, 32, 4}));

  // Each of these is refused: an empty text, the note anywhere but the first line, a zero width or
  // row count, a height of 256, 3 bits, trailing words, and spaces around the "x".
  const char* const notNotes[] = {
      "",
      "0 U+0041\n# cutimage sheet: cell 8x8, 16 a row, 1 bit\n",  // not the first line
      "# cutimage sheet: cell 0x8, 16 a row, 1 bit\n",
      "# cutimage sheet: cell 8x256, 16 a row, 1 bit\n",
      "# cutimage sheet: cell 8x8, 0 a row, 1 bit\n",
      "# cutimage sheet: cell 8x8, 16 a row, 3 bits\n",
      "# cutimage sheet: cell 8x8, 16 a row, 1 bit and more\n",
      "# cutimage sheet: cell 8 x 8, 16 a row, 1 bit\n",
      "# a map written by hand\n",
  };
  for (const char* text : notNotes) EXPECT_EQ(ReadCharMapSheetNote(text), std::nullopt) << text;
}

TEST(CharMapText, DamagedMapsAreRefusedWithOffsetAndLine) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"0 U+0041\n1 U+0042 x\n", "damaged at byte offset 9 (line 2): a line of 3 fields; a map line is "
                                 "\"N U+XXXX\" or \"N U+XXXX ADVANCE X Y W H\""},
      {"0 U+0041\n-1 U+0042\n", "damaged at byte offset 9 (line 2): \"-1\" is no glyph number"},
      {"2147483648 U+0041\n", "damaged at byte offset 0 (line 1): \"2147483648\" is no glyph number"},
      {"0 0x41\n", "damaged at byte offset 2 (line 1): \"0x41\" is no code point U+XXXX"},
      {"0 U+41\n", "damaged at byte offset 2 (line 1): \"U+41\" is no code point U+XXXX"},
      {"0 U+D800\n", "damaged at byte offset 2 (line 1): U+D800 is no character"},
      {"0  U+110000\n", "damaged at byte offset 3 (line 1): U+110000 is no character"},
      {"0 U+0041 256 0 0 1 1\n", "damaged at byte offset 9 (line 1): \"256\" is no number of pixels from 0 to 255"},
      {"0 U+0041 8 200 0 56 1\n", "damaged at byte offset 11 (line 1): the ink box lies outside any cell"},
      {"0 U+0041 8 0 0 3 0\n", "damaged at byte offset 11 (line 1): the ink box lies outside any cell"},
      {"0 U+0041 8 0 0 1 1\n1 U+0042\n", "damaged at byte offset 19 (line 2): a line of 2 fields among lines of 7"},
      {"0 U+0041\n1 U+0042\n2 U+0041\n", "damaged at byte offset 20 (line 3): U+0041 is mapped on line 1 already"},
      {"0 U+0041\nK U+0041 U+0056 -1\n",
       "damaged at byte offset 9 (line 2): a kerning pair of U+0056, which the map does not hold"},
      {"0 U+0041\n1 U+0056\nK U+0041 U+0056 -1\nK U+0041 U+0056 -2\n",
       "damaged at byte offset 37 (line 4): U+0041 U+0056 is kerned on line 3 already"},
      {"0 U+0041\nK U+0041 U+0041\n",
       "damaged at byte offset 9 (line 2): a kerning line of 3 fields; it is \"K U+XXXX U+XXXX PIXELS\""},
      {"0 U+0041\nK U+0041 0x41 1\n", "damaged at byte offset 18 (line 2): \"0x41\" is no code point U+XXXX"},
      {"0 U+0041\nK U+0041 U+0041 0\n",
       "damaged at byte offset 25 (line 2): \"0\" is no kerning of -128 to 127 pixels other than 0"},
      {"0 U+0041\nK U+0041 U+0041 128\n",
       "damaged at byte offset 25 (line 2): \"128\" is no kerning of -128 to 127 pixels other than 0"},
      {"0 U+0041\nK U+0041 U+0041 -129\n",
       "damaged at byte offset 25 (line 2): \"-129\" is no kerning of -128 to 127 pixels other than 0"},
      {"0 U+0041\nK U+0041 U+0041 +1\n",
       "damaged at byte offset 25 (line 2): \"+1\" is no kerning of -128 to 127 pixels other than 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<CharMapTable> table = ParseCharMapText("dir/OUT.txt", c.text);
    ASSERT_FALSE(table);
    // Each message is prefixed with the name passed to the parser, path and all.
    EXPECT_EQ(table.error(), "dir/OUT.txt: " + c.message);
  }
}

}  // namespace
}  // namespace cutimage
