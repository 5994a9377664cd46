// The character map's C source compiles without a warning under strict C99, finds
// each character's glyph and gives each glyph's advance and ink box as the map text
// does: for sheets cutimage-cli wrote, whichever tables their content asks for, and
// for maps of code points beyond U+FFFF and glyph numbers beyond 65,535.
#include <gtest/gtest.h>

#include <cstdio>

#include "fontdata/char_map_text.h"
#include "fontsheet/char_map.h"
#include "fontsheet/char_map_source.h"
#include "fontsheet/char_spec.h"
#include "tests/support/process.h"
#include "tests/support/sheet_picture.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::kDejaVuSans;
using testing::kMicroHei;
using testing::kUnifont;
using testing::kUnifontUpper;
using testing::RunCli;
using testing::TempDir;
using testing::WriteText;

struct Lookup {
  char32_t codePoint;
  int32_t glyph;  // -1: not in the map
};

// Compiles the map stem_map.c in dir with a main that looks up every case and
// reads the advance and ink box of every glyph of metrics (a glyph number the map
// does not hold: advance 0 and an empty box), runs it and returns what it printed;
// "" when every answer was the one expected.
std::string CompileAndLookUp(const TempDir& dir, const std::string& stem, const std::string& prefix,
                             const std::vector<Lookup>& lookups, const std::vector<testing::MapLine>& metrics = {}) {
  std::string main = "#include <stdio.h>\n#include \"" + stem + "_map.h\"\n\n";
  main += "static const struct { uint32_t code_point; int32_t glyph; } lookups[] = {\n";
  for (const Lookup& lookup : lookups) {
    main += "    {" + std::to_string(lookup.codePoint) + "u, " + std::to_string(lookup.glyph) + "},\n";
  }
  main += "};\n\nstatic const struct { uint32_t glyph; unsigned advance, x, y, width, height; } metrics[] = {\n";
  for (const testing::MapLine& glyph : metrics) {
    main += "    {" + std::to_string(glyph.glyph) + "u, " + std::to_string(glyph.advance) + ", " +
            std::to_string(glyph.x) + ", " + std::to_string(glyph.y) + ", " + std::to_string(glyph.width) + ", " +
            std::to_string(glyph.height) + "},\n";
  }
  main += "    {0xFFFFFFFFu, 0, 0, 0, 0, 0}\n};\n\n";
  main += "int main(void)\n{\n    size_t i;\n    int failures = 0;\n";
  main += "    for (i = 0; i < sizeof lookups / sizeof lookups[0]; ++i) {\n";
  main += "        int32_t glyph = " + prefix + "_find(lookups[i].code_point);\n";
  main += "        if (glyph != lookups[i].glyph) {\n";
  main += "            printf(\"U+%04lX: %ld, not %ld\\n\", (unsigned long)lookups[i].code_point, (long)glyph,"
          " (long)lookups[i].glyph);\n            ++failures;\n        }\n    }\n";
  main += "    for (i = 0; i < sizeof metrics / sizeof metrics[0]; ++i) {\n";
  main += "        unsigned advance = " + prefix + "_advance(metrics[i].glyph);\n";
  main += "        " + prefix + "_box box = " + prefix + "_ink(metrics[i].glyph);\n";
  main += "        if (advance != metrics[i].advance || box.x != metrics[i].x || box.y != metrics[i].y ||\n"
          "            box.width != metrics[i].width || box.height != metrics[i].height) {\n";
  main += "            printf(\"glyph %lu: %u %u %u %u %u\\n\", (unsigned long)metrics[i].glyph, advance, box.x, box.y,"
          " box.width, box.height);\n            ++failures;\n        }\n    }\n";
  main += "    return failures != 0;\n}\n";
  WriteText(dir / "lookup_main.c", main);
  testing::ProcessResult compiled = testing::RunProcess(
      "/usr/bin/cc", {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "lookup", "lookup_main.c",
                      stem + "_map.c"},
      dir.path());
  if (compiled.exitCode != 0) return "cc failed:\n" + compiled.err;
  testing::ProcessResult run = testing::RunProcess(dir / "lookup", {}, dir.path());
  return run.exitCode == 0 ? "" : "lookups failed:\n" + run.out;
}

// The map text's glyphs, and the glyph numbers of the sheet's cells the map does
// not hold (advance 0, no ink).
std::vector<testing::MapLine> MetricsOf(const std::string& mapText, int32_t cells) {
  std::vector<testing::MapLine> metrics = testing::ReadMapText(mapText);
  std::vector<bool> held(static_cast<size_t>(cells), false);
  for (const testing::MapLine& line : metrics) held[static_cast<size_t>(line.glyph)] = true;
  for (int32_t glyph = 0; glyph < cells; ++glyph) {
    if (!held[static_cast<size_t>(glyph)]) metrics.push_back({glyph, 0, 0, 0, 0, 0, 0});
  }
  return metrics;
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
  EXPECT_EQ(CompileAndLookUp(dir, "2 fonts", "sheet_2_fonts_map", lookups, MetricsOf(dir / "2 fonts.txt", static_cast<int32_t>(chars.size()) + 2)), "");
}

TEST(SheetCharMap, AdvancesAndInkBoxesReadBackWhicheverTablesHoldThem) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> tables;  // in the source: how it stores advances and boxes
  } cases[] = {
      // Advances of many widths: one a glyph, packed; boxes one a glyph or each distinct one once.
      {{"--font", kDejaVuSans, "--size", "20", "--chars", "0x20-0x7E"}, {"_advances[", "_box_numbers["}},
      // Ideographs of one advance: a single run; a character no font has leaves a hole.
      {{"--font", kDejaVuSans, "--font", kMicroHei, "--size", "16", "--chars", "0x4E00-0x4E3F,U+E000,0x41-0x5A",
        "--bits", "2"},
       {"_advance_run_starts[", "_boxes["}},
      {{"--font", kUnifont, "--size", "16", "--chars", "0x4E00-0x4FFF"}, {"return 16;", "_box_numbers["}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[c.args.size() - 1]);
    TempDir dir;
    std::vector<std::string> args = {"sheet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("m.bmp");
    testing::ProcessResult sheet = RunCli(args, dir.path());
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
    const std::string source = testing::ReadText(dir / "m_map.c");
    for (const std::string& table : c.tables) EXPECT_NE(source.find(table), std::string::npos) << table;
    std::vector<Lookup> lookups;
    const std::vector<testing::MapLine> lines = testing::ReadMapText(dir / "m.txt");
    for (const testing::MapLine& line : lines) lookups.push_back({line.codePoint, line.glyph});
    EXPECT_EQ(CompileAndLookUp(dir, "m", "m_map", lookups, MetricsOf(dir / "m.txt", lines.back().glyph + 3)), "");
  }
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
  EXPECT_EQ(CompileAndLookUp(dir, "emoji", "emoji_map", lookups, MetricsOf(dir / "emoji.txt", 0x50 + 12 + 2)), "");
  EXPECT_NE(testing::ReadText(dir / "emoji_map.c").find("static const uint32_t emoji_map_range_starts[2] = {"),
            std::string::npos);

  // Glyph numbers beyond 65,535 (a sheet of 100,000 cells), and an empty map.
  const std::vector<MappedChar> glyphs = {
      {0x4E00, 99999, 12, {1, 2, 3, 4}}, {0x41, 0, 7, {}}, {0x42, 65536, 8, {}}, {0x10FFFF, 65535, 9, {}}};
  const CharMapNames names = CharMapNamesFor("big.bmp");
  WriteText(dir / "big_map.h", CharMapHeader(names, glyphs, 12, 12, 10));
  WriteText(dir / "big_map.c", CharMapSource(names, glyphs));
  EXPECT_NE(testing::ReadText(dir / "big_map.c").find("static const uint32_t big_map_single_glyphs[4] = {"),
            std::string::npos);
  EXPECT_EQ(CompileAndLookUp(dir, "big", "big_map",
                             {{0x41, 0}, {0x42, 65536}, {0x4E00, 99999}, {0x10FFFF, 65535}, {0x43, -1}},
                             {{0, 0, 7}, {1, 0, 0}, {65536, 0, 8}, {99999, 0, 12, 1, 2, 3, 4}, {100000, 0, 0}}),
            "");
  const CharMapNames none = CharMapNamesFor("none.bmp");
  WriteText(dir / "none_map.h", CharMapHeader(none, {}, 8, 8, 7));
  WriteText(dir / "none_map.c", CharMapSource(none, {}));
  EXPECT_EQ(CompileAndLookUp(dir, "none", "none_map", {{0x41, -1}}), "");
}

// Compiles the map stem_map.c in dir with a main that asks PREFIX_kern for every
// pair of glyphs below glyphs (and a few beyond) and compares with kerning; "" when
// every answer was the one expected.
std::string CompileAndKern(const TempDir& dir, const std::string& stem, const std::string& prefix, uint32_t glyphs,
                           const std::vector<MappedKerning>& kerning) {
  std::string main = "#include <stdio.h>\n#include \"" + stem + "_map.h\"\n\n";
  main += "static const struct { uint32_t left, right; int pixels; } pairs[] = {\n";
  for (const MappedKerning& pair : kerning) {
    main += "    {" + std::to_string(pair.leftGlyph) + "u, " + std::to_string(pair.rightGlyph) + "u, " +
            std::to_string(pair.pixels) + "},\n";
  }
  main += "    {0xFFFFFFFFu, 0xFFFFFFFFu, 0}\n};\n\n";
  main += "int main(void)\n{\n    uint32_t left, right;\n    int failures = 0;\n";
  main += "    for (left = 0; left < " + std::to_string(glyphs + 3) + "u; ++left) {\n";
  main += "        for (right = 0; right < " + std::to_string(glyphs + 3) + "u; ++right) {\n";
  main += "            int expected = 0;\n            size_t i;\n";
  main += "            for (i = 0; i < sizeof pairs / sizeof pairs[0]; ++i) {\n";
  main += "                if (pairs[i].left == left && pairs[i].right == right) expected = pairs[i].pixels;\n            }\n";
  main += "            if (" + prefix + "_kern(left, right) != expected) {\n";
  main += "                printf(\"%lu %lu: %d, not %d\\n\", (unsigned long)left, (unsigned long)right, " + prefix +
          "_kern(left, right), expected);\n                ++failures;\n            }\n        }\n    }\n";
  main += "    if (" + prefix + "_kern(0xFFFFFFFFu, 0xFFFFFFFFu) != 0 || " + prefix + "_kern(0u, 0xFFFFFFFFu) != 0) {\n";
  main += "        ++failures;\n    }\n    return failures != 0;\n}\n";
  WriteText(dir / "kern_main.c", main);
  testing::ProcessResult compiled = testing::RunProcess(
      "/usr/bin/cc", {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "kern", "kern_main.c",
                      stem + "_map.c"},
      dir.path());
  if (compiled.exitCode != 0) return "cc failed:\n" + compiled.err;
  testing::ProcessResult run = testing::RunProcess(dir / "kern", {}, dir.path());
  return run.exitCode == 0 ? "" : "kerning failed:\n" + run.out;
}

TEST(SheetCharMap, KerningReadsBackWhicheverTablesHoldIt) {
  std::vector<MappedChar> glyphs;
  for (int32_t glyph = 0; glyph < 40; ++glyph) glyphs.push_back({char32_t(0x41 + glyph), glyph, 10, {}});
  // Ten left glyphs that kern ten right ones alike: classes; scattered pairs: a list.
  std::vector<MappedKerning> classes;
  for (int32_t left = 5; left < 15; ++left) {
    for (int32_t right = 20; right < 30; ++right) {
      classes.push_back({0, 0, left, right, left % 2 == 0 ? -2 : (right % 3 == 0 ? 3 : -1)});
    }
  }
  const std::vector<MappedKerning> list = {{0, 0, 3, 7, -4}, {0, 0, 3, 9, 1}, {0, 0, 12, 2, -128}, {0, 0, 39, 0, 127}};
  const std::vector<MappedKerning> one = {{0, 0, 8, 8, -1}};
  const struct {
    const char* stem;
    const std::vector<MappedKerning>& kerning;
    const char* table;  // in the source: how it stores the pairs
  } cases[] = {{"classes", classes, "_kern_left_classes["},
               {"list", list, "_kern_pairs["},
               {"one", one, "return (int8_t)-1;"},
               {"none", {}, "_kern(uint32_t"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem);
    TempDir dir;
    const CharMapNames names = CharMapNamesFor(std::string(c.stem) + ".bmp");
    WriteText(dir / (std::string(c.stem) + "_map.h"), CharMapHeader(names, glyphs, 10, 10, 8));
    const std::string source = CharMapSource(names, glyphs, c.kerning);
    WriteText(dir / (std::string(c.stem) + "_map.c"), source);
    EXPECT_NE(source.find(c.table), std::string::npos);
    EXPECT_EQ(CompileAndKern(dir, c.stem, names.prefix, 40, c.kerning), "");
  }
}

TEST(SheetCharMap, KerningOfASheetReadsBackAsItsTextSays) {
  TempDir dir;
  testing::ProcessResult sheet =
      RunCli({"sheet", "--font", kDejaVuSans, "--size", "20", "--chars", "0x20-0x7E", "k.bmp"}, dir.path());
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
  Result<CharMapTable> table = ParseCharMapText("k.txt", testing::ReadText(dir / "k.txt"));
  ASSERT_TRUE(table) << table.error();
  std::vector<MappedKerning> kerning;
  for (const CharMapKerning& pair : table->KernedPairs()) {
    kerning.push_back({0, 0, int32_t(pair.left), int32_t(pair.right), pair.pixels});
  }
  EXPECT_GT(kerning.size(), 50u);
  EXPECT_EQ(CompileAndKern(dir, "k", "k_map", 95, kerning), "");
}

}  // namespace
}  // namespace cutimage
