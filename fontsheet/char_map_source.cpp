/*
 * Prints a character map as C: a header declaring the map's constants, its box type and four
 * lookup functions, and a source defining them over compact tables. CharMapSource compacts the
 * glyphs with CompactCharMapOf and the kerning with CompactKerningOf. It then emits the tables,
 * the shared PREFIX_bits reader when some lookup reads packed bits, and PREFIX_find,
 * PREFIX_advance, PREFIX_ink and PREFIX_kern in that order. Each generated function returns a
 * fixed empty answer when the map has nothing for it. Every C name starts with the prefix from
 * CharMapNames, so the header and source must be made from the same names.
 */
#include "fontsheet/char_map_source.h"

#include <cstdio>

#include "fontdata/font_header.h"
#include "fontsheet/char_map_kerning.h"
#include "fontsheet/char_map_tables.h"

namespace cutimage {
namespace {

constexpr int kValuesPerLine = 12;
// Code points above this print with six hex digits, the others with four.
constexpr char32_t kMaxUint16 = 0xFFFF;
// The names are in the order of the boxes' fields, which InkFunction assigns by index.
const char* const kBoxFieldNames[] = {"x", "y", "width", "height"};

// Only ASCII letters change, which covers a prefix made of identifier characters.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// A file name inside a C comment: nothing in it may close the comment.
std::string CommentSafe(std::string text) {
  for (size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at)) text.replace(at, 2, "*_/");
  return text;
}

std::string Hex(uint32_t value, int digits) {
  char text[16];
  // %0*X takes its width from digits and pads with zeros in uppercase: Hex(0x4E00, 6) gives
  // "0x004E00".
  std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
  return text;
}

std::string Unsigned(uint64_t value) { return std::to_string(value) + "u"; }

std::string TypeFor(uint32_t largest) {
  const int bytes = UnsignedBytesFor(largest);
  // Gives the narrowest C type for the largest value; any byte count other than 1 or 2 gets
  // uint32_t.
  return bytes == 1 ? "uint8_t" : bytes == 2 ? "uint16_t" : "uint32_t";
}

// "static const uint16_t name[3] = {" and the values, kValuesPerLine a line.
template <typename Value, typename TextOf>
std::string Table(const std::string& name, const std::vector<Value>& values, TextOf textOf) {
  // The element type is chosen by TypeFor from the largest value in the table.
  uint32_t largest = 0;
  for (const Value& value : values) largest = std::max(largest, static_cast<uint32_t>(value));
  std::string text = "static const " + TypeFor(largest) + " " + name + "[" + std::to_string(values.size()) + "] = {\n";
  for (size_t i = 0; i < values.size(); ++i) {
    text += i % kValuesPerLine == 0 ? "    " : " ";
    text += textOf(values[i]);
    text += i + 1 < values.size() ? "," : "";
    if ((i + 1) % kValuesPerLine == 0 || i + 1 == values.size()) text += "\n";
  }
  return text + "};\n";
}

template <typename Value>
std::string DecimalTable(const std::string& name, const std::vector<Value>& values) {
  return Table(name, values, [](Value value) { return std::to_string(value); });
}

std::string PackedTable(const std::string& name, const PackedRecords& records) {
  return Table(name, records.bytes, [](uint8_t byte) { return Hex(byte, 2); });
}

// The binary search for the last of count ascending values of table at or below key:
// leaves low one past it (0: none is).
std::string LastAtOrBelow(const std::string& table, size_t count, const std::string& key) {
  // An upper-bound search: afterwards low counts the entries at or below key, so entry low - 1 is
  // the last of them. Example: starts {0x20, 0x4E00} and key 0x41 leave low at 1, which points to
  // entry 0.
  return "    low = 0;\n    high = " + Unsigned(count) + ";\n    while (low < high) {\n" +
         "        uint32_t middle = low + (high - low) / 2;\n" + "        if (" + table + "[middle] <= " + key +
         ") {\n            low = middle + 1;\n        } else {\n            high = middle;\n        }\n    }\n";
}

// A field of packed records as C: its minimum plus its bits at position.
std::string FieldValue(const std::string& bitsFunction, const std::string& table, const PackedRecords& records,
                       int field, const std::string& position) {
  // The result is the minimum alone when the field has no bits, and the bits alone when the
  // minimum is 0.
  const std::string minimum = std::to_string(records.minimums[field]);
  if (records.widths[field] == 0) return minimum;
  const std::string bits =
      bitsFunction + "(" + table + ", " + position + ", " + std::to_string(records.widths[field]) + ")";
  return records.minimums[field] == 0 ? bits : minimum + " + " + bits;
}

std::string FindFunction(const std::string& prefix, const CompactCharMap& map) {
  std::string text = "int32_t " + prefix + "_find(uint32_t code_point)\n{\n";
  // An empty map still defines the function, which returns -1 for every code point.
  if (map.ranges.empty() && map.singles.empty()) return text + "    (void)code_point;\n    return -1;\n}\n";
  text += "    uint32_t low;\n    uint32_t high;\n";
  if (!map.ranges.empty()) {
    const std::string starts = prefix + "_range_starts[low - 1]";
    text += LastAtOrBelow(prefix + "_range_starts", map.ranges.size(), "code_point");
    // The unsigned difference cannot wrap here, because the search found a start at or below
    // code_point. Example: a run from 0x4E00 of length 100 at glyph 12 maps 0x4E05 to glyph 17.
    text += "    if (low > 0 && code_point - " + starts + " < " + prefix + "_range_lengths[low - 1]) {\n";
    text += "        return (int32_t)(" + prefix + "_range_glyphs[low - 1] + (code_point - " + starts + "));\n    }\n";
  }
  // Singles are searched only when no run held the code point, and a hit needs an exact match.
  if (!map.singles.empty()) {
    text += LastAtOrBelow(prefix + "_single_code_points", map.singles.size(), "code_point");
    text += "    if (low > 0 && " + prefix + "_single_code_points[low - 1] == code_point) {\n";
    text += "        return (int32_t)" + prefix + "_single_glyphs[low - 1];\n    }\n";
  }
  return text + "    return -1;\n}\n";
}

std::string AdvanceFunction(const std::string& prefix, const CompactCharMap& map) {
  std::string text = "uint8_t " + prefix + "_advance(uint32_t glyph)\n{\n";
  // With glyphEnd 0 the map holds no glyph, so every glyph number answers 0.
  if (map.glyphEnd == 0) return text + "    (void)glyph;\n    return 0;\n}\n";
  const std::string outside = "    if (glyph >= " + Unsigned(map.glyphEnd) + ") {\n        return 0;\n    }\n";
  // A single run means every glyph below glyphEnd has the same advance, which is printed as a
  // constant with no table.
  if (map.advanceRuns && map.advanceRunStarts.size() == 1) {
    return text + outside + "    return " + std::to_string(map.advanceRunValues[0]) + ";\n}\n";
  }
  if (map.advanceRuns) {
    text += "    uint32_t low;\n    uint32_t high;\n" + outside;
    text += "    /* The run that glyph is in: the last that starts at or before it (run 0 starts at 0). */\n";
    // Run 0 starts at glyph 0, so for any glyph past the range check low is at least 1 and low - 1
    // indexes a run.
    text += LastAtOrBelow(prefix + "_advance_run_starts", map.advanceRunStarts.size(), "glyph");
    return text + "    return " + prefix + "_advance_run_values[low - 1];\n}\n";
  }
  // There is one packed record per glyph, so glyph g's advance starts at bit g times the record
  // width.
  const std::string position = "glyph * " + Unsigned(map.advancesPerGlyph.RecordBits());
  return text + outside + "    return (uint8_t)(" +
         FieldValue(prefix + "_bits", prefix + "_advances", map.advancesPerGlyph, 0, position) + ");\n}\n";
}

std::string InkFunction(const std::string& prefix, const CompactCharMap& map) {
  std::string text = prefix + "_box " + prefix + "_ink(uint32_t glyph)\n{\n    " + prefix + "_box box = {0, 0, 0, 0};\n";
  if (map.glyphEnd == 0) return text + "    (void)glyph;\n    return box;\n}\n";
  const int recordBits = map.boxes.RecordBits();
  // With no record bits, every field is its minimum and no table is read.
  if (recordBits > 0) text += "    uint32_t record;\n";
  text += "    if (glyph >= " + Unsigned(map.glyphEnd) + ") {\n        return box;\n    }\n";
  if (recordBits > 0) {
    // With boxIndexed, the glyph's box number is read first and each distinct box is stored once;
    // otherwise record g belongs to glyph g.
    const std::string number =
        map.boxIndexed ? "(uint32_t)(" +
                             FieldValue(prefix + "_bits", prefix + "_box_numbers", map.boxIndices, 0,
                                        "glyph * " + Unsigned(map.boxIndices.RecordBits())) +
                             ")"
                       : "glyph";
    // The whole record in one read, its last field in the lowest bits.
    text += "    record = " + prefix + "_bits(" + prefix + "_boxes, " + number + " * " + Unsigned(recordBits) + ", " +
            std::to_string(recordBits) + ");\n";
  }
  // Fields are read from the top of the record down, with field 0 in the highest bits. Example:
  // widths 4, 4, 5 and 5 make an 18-bit record. x is record >> 14 without a mask, since nothing
  // lies above it; y is (record >> 10) & 0x0Fu, width (record >> 5) & 0x1Fu and height record &
  // 0x1Fu.
  int shift = recordBits;
  for (int field = 0; field < map.boxes.fieldCount; ++field) {
    const int width = map.boxes.widths[field];
    shift -= width;
    std::string value = std::to_string(map.boxes.minimums[field]);
    if (width > 0) {
      std::string bits = shift == 0 ? "record" : "record >> " + std::to_string(shift);
      if (shift + width < recordBits) {
        bits = (shift == 0 ? bits : "(" + bits + ")") + " & " + Hex((1u << width) - 1, 2) + "u";
      }
      // A field with no bits prints as its constant minimum.
      value = map.boxes.minimums[field] == 0 ? bits : value + " + (" + bits + ")";
    }
    text += "    box." + std::string(kBoxFieldNames[field]) + " = (uint8_t)(" + value + ");\n";
  }
  return text + "    return box;\n}\n";
}

bool UsesPackedBits(const CompactCharMap& map) {
  // True when any generated map function calls PREFIX_bits: per-glyph advances with bits, ink
  // records with bits, or box numbers with bits. An empty map reads nothing.
  return map.glyphEnd > 0 && ((!map.advanceRuns && map.advancesPerGlyph.RecordBits() > 0) ||
                              map.boxes.RecordBits() > 0 || (map.boxIndexed && map.boxIndices.RecordBits() > 0));
}

std::string BitsFunction(const std::string& prefix) {
  // The reader is static, so CharMapSource emits it only when some function calls it.
  return "/* count bits of bytes from bit position on, the first the most significant. */\n"
         "static uint32_t " + prefix + "_bits(const uint8_t *bytes, uint32_t position, uint32_t count)\n{\n"
         "    uint32_t value = 0;\n"
         "    for (; count > 0; --count, ++position) {\n"
         "        value = value << 1 | (uint32_t)((bytes[position >> 3] >> (7 - (position & 7))) & 1);\n"
         "    }\n    return value;\n}\n\n";
}

std::string Tables(const std::string& prefix, const CompactCharMap& map) {
  std::string text;
  char32_t largest = 0;
  for (const CodePointRange& range : map.ranges) largest = std::max(largest, range.first);
  for (const SingleChar& single : map.singles) largest = std::max(largest, single.codePoint);
  // Only the printed starts and single code points are measured.
  const int digits = largest > kMaxUint16 ? 6 : 4;
  const auto hexCodePoint = [digits](char32_t codePoint) { return Hex(codePoint, digits); };
  if (!map.ranges.empty()) {
    std::vector<char32_t> starts;
    std::vector<uint32_t> lengths, glyphs;
    for (const CodePointRange& range : map.ranges) {
      starts.push_back(range.first);
      lengths.push_back(range.length);
      glyphs.push_back(range.glyph);
    }
    text += "/* Runs of consecutive code points shown by consecutive glyphs: the first code point of each,\n"
            "   ascending, how many there are and the first one's glyph. */\n";
    text += Table(prefix + "_range_starts", starts, hexCodePoint);
    text += DecimalTable(prefix + "_range_lengths", lengths);
    text += DecimalTable(prefix + "_range_glyphs", glyphs) + "\n";
  }
  if (!map.singles.empty()) {
    std::vector<char32_t> codePoints;
    std::vector<uint32_t> glyphs;
    for (const SingleChar& single : map.singles) {
      codePoints.push_back(single.codePoint);
      glyphs.push_back(single.glyph);
    }
    text += "/* The other characters: their code points, ascending, and the glyph of each. */\n";
    text += Table(prefix + "_single_code_points", codePoints, hexCodePoint);
    text += DecimalTable(prefix + "_single_glyphs", glyphs) + "\n";
  }
  // A single run needs no table, because AdvanceFunction returns its value directly.
  if (map.advanceRuns && map.advanceRunStarts.size() > 1) {
    text += "/* Advances: the first glyph of each run of glyphs of one advance, ascending, and its advance. */\n";
    text += DecimalTable(prefix + "_advance_run_starts", map.advanceRunStarts);
    text += DecimalTable(prefix + "_advance_run_values", map.advanceRunValues) + "\n";
  } else if (!map.advanceRuns && !map.advancesPerGlyph.bytes.empty()) {
    text += "/* Advances, one a glyph in " + std::to_string(map.advancesPerGlyph.RecordBits()) + " bits, less " +
            std::to_string(map.advancesPerGlyph.minimums[0]) + ". */\n";
    text += PackedTable(prefix + "_advances", map.advancesPerGlyph) + "\n";
  }
  // The comment gives four widths, one each for x, y, width and height.
  if (!map.boxes.bytes.empty()) {
    text += "/* Ink boxes" + std::string(map.boxIndexed ? ", each distinct one once" : ", one a glyph") +
            ": x, y, width and height in " + std::to_string(map.boxes.widths[0]) + ", " +
            std::to_string(map.boxes.widths[1]) + ", " + std::to_string(map.boxes.widths[2]) + " and " +
            std::to_string(map.boxes.widths[3]) + " bits, each less its minimum. */\n";
    text += PackedTable(prefix + "_boxes", map.boxes) + "\n";
  }
  if (map.boxIndexed && !map.boxIndices.bytes.empty()) {
    text += "/* The number of each glyph's ink box, in " + std::to_string(map.boxIndices.RecordBits()) +
            " bits. */\n";
    text += PackedTable(prefix + "_box_numbers", map.boxIndices) + "\n";
  }
  return text;
}

}  // namespace

std::string CharMapHeader(const CharMapNames& names, std::span<const MappedChar> glyphs, int glyphWidth,
                          int glyphHeight, int baseline) {
  const std::string& prefix = names.prefix;
  const std::string macro = Upper(prefix);
  // The note on files and slots ties the map's glyph numbers to the font data files that
  // BuildFontFiles makes of the same sheet.
  std::string text = "/* Character map of the glyph sheet " + CommentSafe(names.sheetFileName) +
                     ", made by cutimage-cli sheet.\n"
                     "   Glyph g of the sheet is glyph g of a single font data file, or slot g % " +
                     std::to_string(kMaxGlyphsPerSeriesFile) + " of file g / " +
                     std::to_string(kMaxGlyphsPerSeriesFile) + " of a split series. */\n";
  // The include guard is the upper-cased prefix followed by _H, so maps with different prefixes
  // can be included together.
  text += "#ifndef " + macro + "_H\n#define " + macro + "_H\n\n#include <stdint.h>\n\n";
  text += "#define " + macro + "_COUNT " + std::to_string(glyphs.size()) + "u /* characters in the map */\n";
  text += "#define " + macro + "_GLYPH_WIDTH " + std::to_string(glyphWidth) + "\n";
  text += "#define " + macro + "_GLYPH_HEIGHT " + std::to_string(glyphHeight) + "\n";
  text += "#define " + macro + "_BASELINE " + std::to_string(baseline) + " /* rows from a glyph's top */\n";
  text += "#define " + macro + "_GLYPHS_PER_FILE " + std::to_string(kMaxGlyphsPerSeriesFile) +
          " /* in a split series of font data files */\n\n";
  text += "/* The smallest rectangle of a glyph's cell that holds all its ink: its left column and\n"
          "   top row in the cell, and its size. */\n";
  text += "typedef struct {\n    uint8_t x;\n    uint8_t y;\n    uint8_t width;\n    uint8_t height;\n} " + prefix +
          "_box;\n\n";
  text += "/* The glyph number of code_point, or -1 when the sheet has no glyph for it. */\n";
  text += "int32_t " + prefix + "_find(uint32_t code_point);\n\n";
  text += "/* The pixels the pen moves after glyph, or 0 for a glyph number the map does not hold. */\n";
  text += "uint8_t " + prefix + "_advance(uint32_t glyph);\n\n";
  text += "/* The ink box of glyph; all 0 for a glyph without ink and a glyph number the map does not hold. */\n";
  text += prefix + "_box " + prefix + "_ink(uint32_t glyph);\n\n";
  text += "/* The pixels the pen moves more after left_glyph when right_glyph follows it (fewer when\n"
          "   negative): the font's kerning of the pair; 0 for a pair it does not kern. */\n";
  text += "int8_t " + prefix + "_kern(uint32_t left_glyph, uint32_t right_glyph);\n\n#endif\n";
  return text;
}

std::string CharMapSource(const CharMapNames& names, std::span<const MappedChar> glyphs,
                          std::span<const MappedKerning> kerning) {
  const std::string& prefix = names.prefix;
  const CompactCharMap map = CompactCharMapOf(glyphs);
  const CompactKerning kerned = CompactKerningOf(kerning);
  // Whether PREFIX_kern will read packed bits: in the class form, any table with bits; in the pair
  // form, a nonempty list whose records have bits.
  const bool kerningBits = kerned.classes ? kerned.leftClasses.RecordBits() + kerned.rightClasses.RecordBits() +
                                                    kerned.matrix.RecordBits() > 0
                                          : kerned.pairs.count > 0 && kerned.pairs.RecordBits() > 0;
  std::string text = "/* Character map of the glyph sheet " + CommentSafe(names.sheetFileName) +
                     ", made by cutimage-cli sheet. */\n#include \"" + CommentSafe(names.headerFileName) + "\"\n\n";
  text += Tables(prefix, map);
  // PREFIX_bits is placed before every function because it is static and is called by name inside
  // them.
  if (UsesPackedBits(map) || kerningBits) text += BitsFunction(prefix);
  text += FindFunction(prefix, map) + "\n" + AdvanceFunction(prefix, map) + "\n" + InkFunction(prefix, map);
  // The kerning lookup comes last and carries its own comment and tables.
  text += "\n" + KerningSource(prefix, kerned);
  return text;
}

}  // namespace cutimage
