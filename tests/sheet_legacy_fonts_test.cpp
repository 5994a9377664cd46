// BDF fonts in legacy encodings through cutimage-cli sheet: codes mapped through
// the font's registry or the encoding named instead, the codes without a character
// counted, absurd and symbol registries refused naming them, and character files
// in a legacy encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontsheet/legacy_encoding.h"
#include "tests/support/process.h"
#include "tests/support/sheet_picture.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::RunCli;
using testing::TempDir;

// A BDF font of 8 x 8 glyphs, one a code: glyph n has a bar of n + 1 pixels on its
// top row, so that the ink box's width tells which glyph a cell holds.
std::string BdfFont(const std::string& charsetProperties, const std::vector<uint32_t>& codes) {
  // The property count is the three fixed properties plus the registry and encoding lines when a
  // charset is given.
  std::string bdf = "STARTFONT 2.1\nFONT test\nSIZE 8 72 72\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES " +
                    std::to_string(3 + (charsetProperties.empty() ? 0 : 2)) + "\nPIXEL_SIZE 8\nFONT_ASCENT 8\n"
                    "FONT_DESCENT 0\n" + charsetProperties + "ENDPROPERTIES\nCHARS " + std::to_string(codes.size()) + "\n";
  for (size_t n = 0; n < codes.size(); ++n) {
    char top[8];
    // Glyph n's top row keeps n + 1 high bits; for example n 0 gives 0x80, n 1 gives 0xC0 and n 2
    // gives 0xE0. From n 8 on the bar starts moving right and the widths repeat, so only the first
    // eight glyphs can be told apart.
    std::snprintf(top, sizeof top, "%02X", (0xFF00 >> (n + 1)) & 0xFF);
    bdf += "STARTCHAR c" + std::to_string(n) + "\nENCODING " + std::to_string(codes[n]) +
           "\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n" + top + "\n00\n00\n00\n00\n00\n00\n00\nENDCHAR\n";
  }
  return bdf + "ENDFONT\n";
}

// Writes both charset properties quoted, as BDF expects for string properties.
std::string Charset(const std::string& registry, const std::string& encoding) {
  return "CHARSET_REGISTRY \"" + registry + "\"\nCHARSET_ENCODING \"" + encoding + "\"\n";
}

TEST(SheetLegacyFonts, CodesMapThroughTheRegistryOrTheEncodingNamed) {
  struct Case {
    std::string charset;
    std::vector<uint32_t> codes;
    std::vector<std::string> options;
    std::string chars;
    std::vector<int> barWidths;    // of each character's cell, in order: which glyph it holds
    std::string report;            // the line of the font's codes
  };
  const Case cases[] = {
      {Charset("GB2312.1980", "0"), {0x3021, 0x2A21, 0x2121, 0x41}, {}, "0x554A,0x3000", {1, 3},
       "  f.bdf: 4 codes in GB2312, 2 without a Unicode character"},
      {Charset("KOI8", "R"), {0xC1, 0xE1}, {}, "0x430,0x410", {1, 2}, "  f.bdf: 2 codes in KOI8-R, 0 without a Unicode character"},
      // No registry, or a wrong one: the encoding named instead.
      {"", {0xC1, 0xE1}, {"--encoding", "KOI8-R"}, "0x410", {2}, "  f.bdf: 2 codes in KOI8-R, 0 without a Unicode character"},
      {Charset("ISO10646", "1"), {0xB0, 0xEF}, {"--encoding", "iso-8859-5"}, "0x44F,0x410", {2, 1},
       "  f.bdf: 2 codes in ISO8859-5, 0 without a Unicode character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    TempDir dir;
    testing::WriteText(dir / "f.bdf", BdfFont(c.charset, c.codes));
    // Paths are relative because the command runs inside dir, and the case's options come after
    // the output path.
    std::vector<std::string> args = {"sheet", "--font", "f.bdf", "--size", "8", "--chars", c.chars, "s.bmp"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const testing::ProcessResult sheet = RunCli(args, dir.path());
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
    // The report must appear between newlines, so it has to be a whole line of standard output,
    // not part of a longer one.
    EXPECT_NE(sheet.out.find("\n" + c.report + "\n"), std::string::npos) << sheet.out;
    const std::vector<testing::MapLine> map = testing::ReadMapText(dir / "s.txt");
    // The map has one line per character, in the order given by --chars, so each cell's bar width
    // shows which code that character was mapped to.
    ASSERT_EQ(map.size(), c.barWidths.size());
    for (size_t i = 0; i < map.size(); ++i) EXPECT_EQ(map[i].width, c.barWidths[i]) << i;
  }
}

TEST(SheetLegacyFonts, FontsWithoutAKnownEncodingAreRefusedNamingTheirRegistry) {
  // The expected messages take the list of known encodings from the library itself, so they follow
  // whatever names it knows.
  const std::string known = KnownEncodingNames();
  struct Case {
    std::string charset;
    std::vector<std::string> options;
    std::string expected;
  };
  const Case cases[] = {
      {Charset("ACME", "42"), {}, "f.bdf: the font's registry ACME-42 is no encoding known here; known: " + known},
      {Charset("ISO8859", "12"), {}, "f.bdf: the font's registry ISO8859-12 is no encoding known here; known: " + known},
      {Charset("FontSpecific", "0"), {}, "f.bdf: the font's registry FontSpecific-0 is a set of symbols or cursors, no characters"},
      {Charset("DEC", "CNS11643.1986-2"), {}, "f.bdf: the font's registry DEC-CNS11643.1986-2 is a set of symbols or cursors, no characters"},
      {"", {}, "f.bdf: the font names no registry and encoding (CHARSET_REGISTRY, CHARSET_ENCODING); name its "
               "encoding, one of " + known},
      {Charset("GB2312.1980", "0"), {"--encoding", "EBCDIC"},
       "--encoding: the fonts' encoding: unknown encoding \"EBCDIC\"; known: " + known},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TempDir dir;
    testing::WriteText(dir / "f.bdf", BdfFont(c.charset, {0x41}));
    std::vector<std::string> args = {"sheet", "--font", "f.bdf", "--size", "8", "--chars", "0x41", "s.bmp"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const testing::ProcessResult sheet = RunCli(args, dir.path());
    // A refusal must exit with 1 exactly and print nothing on standard error except its one
    // message.
    EXPECT_EQ(sheet.exitCode, 1);
    EXPECT_EQ(sheet.err, c.expected + "\n");
  }
}

TEST(SheetLegacyFonts, CharacterFilesInALegacyEncodingGiveTheirCharacters) {
  struct Case {
    std::string text;
    std::vector<std::string> options;
    int exitCode;
    std::string err;
    std::vector<char32_t> chars;  // in the map, in order
  };
  const Case cases[] = {
      {"\xB0\xA1\r\n\xA1\xA1", {"--text-encoding", "GBK"}, 0, "", {0x554A, 0x3000}},
      {"\xB0\xA1\xA1\xA1", {"--text-encoding", "GB2312"}, 0, "", {0x554A, 0x3000}},
      {"\xEF\xBB\xBF\xE5\x95\x8A", {}, 0, "", {0x554A}},                         // UTF-8 with a byte order mark
      {std::string("\xFF\xFE\x4A\x55\x00\x30", 6), {}, 0, "", {0x554A, 0x3000}},  // UTF-16 with one
      {"\xB0\xA1\n\xB0", {"--text-encoding", "GBK"}, 1,
       "c.txt: not GBK text: 0xB0 is no character at byte offset 3 (line 2)\n", {}},
      {"\xB0\xA1", {}, 1, "c.txt: not UTF-8 text: an invalid byte sequence at byte offset 0 (line 1)\n", {}},
      {"x", {"--text-encoding", "UTF-7"}, 1,
       "--text-encoding: the text's encoding: unknown encoding \"UTF-7\"; known: " + KnownEncodingNames() + "\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    TempDir dir;
    // Every case reads its characters through a font holding only codes 0x3021 and 0x2121 in
    // GB2312.
    testing::WriteText(dir / "f.bdf", BdfFont(Charset("GB2312.1980", "0"), {0x3021, 0x2121}));
    testing::WriteText(dir / "c.txt", c.text);
    std::vector<std::string> args = {"sheet", "--font", "f.bdf", "--size", "8", "--chars-file", "c.txt", "s.bmp"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const testing::ProcessResult sheet = RunCli(args, dir.path());
    EXPECT_EQ(sheet.exitCode, c.exitCode);
    EXPECT_EQ(sheet.err, c.err);
    // Failing cases check only the exit code and standard error, since they write no map.
    if (c.exitCode != 0) continue;
    const std::vector<testing::MapLine> map = testing::ReadMapText(dir / "s.txt");
    ASSERT_EQ(map.size(), c.chars.size());
    // Characters come out in the order the file lists them, whatever line breaks separate them.
    for (size_t i = 0; i < map.size(); ++i) EXPECT_EQ(map[i].codePoint, c.chars[i]);
  }
}

}  // namespace
}  // namespace cutimage
