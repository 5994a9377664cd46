// The character map's C source compiles without a warning under strict C99 and
// finds each character's glyph: for a sheet cutimage-cli wrote, and for maps of
// code points beyond U+FFFF and glyph numbers beyond 65,535.
#include <gtest/gtest.h>

#include <cstdio>

#include "fontsheet/char_map.h"
#include "fontsheet/char_map_source.h"
#include "fontsheet/char_spec.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::RunCli;
using testing::TempDir;
using testing::WriteText;

constexpr const char* kUnifont = "/usr/share/fonts/opentype/unifont/unifont.otf";
constexpr const char* kUnifontUpper = "/usr/share/fonts/opentype/unifont/unifont_upper.otf";

struct Lookup {
  char32_t codePoint;
  int32_t glyph;  // -1: not in the map
};

// Compiles the map prefix_map.c in dir with a main that looks up every case, runs
// it and returns what it printed; "" when every lookup gave the glyph expected.
std::string CompileAndLookUp(const TempDir& dir, const std::string& stem, const std::string& prefix,
                             const std::vector<Lookup>& lookups) {
  std::string main = "#include <stdio.h>\n#include \"" + stem + "_map.h\"\n\n";
  main += "static const struct { uint32_t code_point; int32_t glyph; } lookups[] = {\n";
  for (const Lookup& lookup : lookups) {
    main += "    {" + std::to_string(lookup.codePoint) + "u, " + std::to_string(lookup.glyph) + "},\n";
  }
  main += "};\n\nint main(void)\n{\n    size_t i;\n    int failures = 0;\n";
  main += "    for (i = 0; i < sizeof lookups / sizeof lookups[0]; ++i) {\n";
  main += "        int32_t glyph = " + prefix + "_find(lookups[i].code_point);\n";
  main += "        if (glyph != lookups[i].glyph) {\n";
  main += "            printf(\"U+%04lX: %ld, not %ld\\n\", (unsigned long)lookups[i].code_point, (long)glyph,"
          " (long)lookups[i].glyph);\n            ++failures;\n        }\n    }\n    return failures != 0;\n}\n";
  WriteText(dir / "lookup_main.c", main);
  testing::ProcessResult compiled = testing::RunProcess(
      "/usr/bin/cc", {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "lookup", "lookup_main.c",
                      stem + "_map.c"},
      dir.path());
  if (compiled.exitCode != 0) return "cc failed:\n" + compiled.err;
  testing::ProcessResult run = testing::RunProcess(dir / "lookup", {}, dir.path());
  return run.exitCode == 0 ? "" : "lookups failed:\n" + run.out;
}

TEST(SheetCharMap, TheMapOfASheetFindsEveryCharactersGlyph) {
  TempDir dir;
  // Out of order, with a repeat, a character Unifont lacks (U+E000, private use)
  // and one beyond the plane it covers (U+1F600).
  const std::string spec = "0x9F00-0x9FFF,0x41-0x5A,U+E000,0x3000-0x303F,0x30-0x39,U+1F600,0x4E00,0x20";
  testing::ProcessResult sheet =
      RunCli({"sheet", "--font", kUnifont, "--size", "16", "--chars", spec, "2 fonts.bmp"}, dir.path());
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;

  const std::vector<char32_t> chars = *ParseCharSpec(spec);
  std::vector<Lookup> lookups;
  for (size_t i = 0; i < chars.size(); ++i) {
    const bool lacking = chars[i] == 0xE000 || chars[i] == 0x1F600;
    lookups.push_back({chars[i], lacking ? -1 : static_cast<int32_t>(i)});
  }
  // Before the first, between two, and after the last.
  for (char32_t absent : {0x1Fu, 0x5Bu, 0x9EFFu, 0xFFFFu, 0x10FFFFu}) lookups.push_back({absent, -1});
  // The file names' stem "2 fonts" is no C identifier.
  EXPECT_EQ(CompileAndLookUp(dir, "2 fonts", "sheet_2_fonts_map", lookups), "");
}

TEST(SheetCharMap, WideCodePointsAndGlyphNumbersGetWideTables) {
  TempDir dir;
  // Plane 1 from Unifont's upper font: the code points need 32 bits.
  testing::ProcessResult sheet = RunCli(
      {"sheet", "--font", kUnifontUpper, "--size", "16", "--chars", "0x1F600-0x1F64F,0x10000-0x1000B", "emoji.bmp"},
      dir.path());
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
  std::vector<Lookup> lookups;
  for (int32_t i = 0; i < 0x50; ++i) lookups.push_back({static_cast<char32_t>(0x1F600 + i), i});
  for (int32_t i = 0; i < 12; ++i) lookups.push_back({static_cast<char32_t>(0x10000 + i), 0x50 + i});
  lookups.push_back({0xF600, -1});  // the low 16 bits of U+1F600
  EXPECT_EQ(CompileAndLookUp(dir, "emoji", "emoji_map", lookups), "");
  EXPECT_NE(testing::ReadText(dir / "emoji_map.h").find("extern const uint32_t emoji_map_code_points[EMOJI_MAP_COUNT];"),
            std::string::npos);

  // Glyph numbers beyond 65,535 (a sheet of 100,000 cells), and an empty map.
  const std::vector<MappedChar> glyphs = {{0x4E00, 99999}, {0x41, 0}, {0x42, 65536}, {0x10FFFF, 65535}};
  const CharMapNames names = CharMapNamesFor("big.bmp");
  WriteText(dir / "big_map.h", CharMapHeader(names, glyphs, 12, 12, 10));
  WriteText(dir / "big_map.c", CharMapSource(names, glyphs));
  EXPECT_NE(testing::ReadText(dir / "big_map.h").find("extern const uint32_t big_map_glyphs[BIG_MAP_COUNT];"),
            std::string::npos);
  EXPECT_EQ(CompileAndLookUp(dir, "big", "big_map",
                             {{0x41, 0}, {0x42, 65536}, {0x4E00, 99999}, {0x10FFFF, 65535}, {0x43, -1}}),
            "");
  const CharMapNames none = CharMapNamesFor("none.bmp");
  WriteText(dir / "none_map.h", CharMapHeader(none, {}, 8, 8, 7));
  WriteText(dir / "none_map.c", CharMapSource(none, {}));
  EXPECT_EQ(CompileAndLookUp(dir, "none", "none_map", {{0x41, -1}}), "");
}

}  // namespace
}  // namespace cutimage
