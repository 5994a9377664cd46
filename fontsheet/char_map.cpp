#include "fontsheet/char_map.h"

#include <algorithm>
#include <cstdio>

#include "fontdata/font_header.h"
#include "fontsheet/char_spec.h"

namespace cutimage {
namespace {

constexpr int kValuesPerLine = 12;
constexpr uint32_t kMaxUint16 = 0xFFFF;

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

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

// One table: "const uint16_t name[COUNT] = {" and the values, kValuesPerLine a line.
template <typename ValueOf>
std::string Table(const std::string& type, const std::string& name, const std::string& count, size_t size,
                  ValueOf valueOf) {
  std::string text = "const " + type + " " + name + "[" + count + "] = {\n";
  for (size_t i = 0; i < size; ++i) {
    text += i % kValuesPerLine == 0 ? "    " : " ";
    text += valueOf(i);
    text += i + 1 < size ? "," : "";
    if ((i + 1) % kValuesPerLine == 0 || i + 1 == size) text += "\n";
  }
  return text + "};\n";
}

std::string Hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
  return text;
}

std::vector<MappedChar> SortedByCodePoint(std::span<const MappedChar> glyphs) {
  std::vector<MappedChar> sorted(glyphs.begin(), glyphs.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const MappedChar& a, const MappedChar& b) { return a.codePoint < b.codePoint; });
  return sorted;
}

struct TableTypes {
  bool wideCodePoints = false;  // above U+FFFF: 32 bits
  bool wideGlyphs = false;      // above 65,535: 32 bits
};

TableTypes TypesOf(std::span<const MappedChar> glyphs) {
  TableTypes types;
  for (const MappedChar& glyph : glyphs) {
    types.wideCodePoints |= glyph.codePoint > kMaxUint16;
    types.wideGlyphs |= static_cast<uint32_t>(glyph.glyph) > kMaxUint16;
  }
  return types;
}

std::string TypeName(bool wide) { return wide ? "uint32_t" : "uint16_t"; }

}  // namespace

std::vector<MappedChar> MappedChars(std::span<const char32_t> chars, std::span<const uint32_t> glyphIndices) {
  std::vector<MappedChar> glyphs;
  glyphs.reserve(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    if (glyphIndices[i] != 0) glyphs.push_back({chars[i], static_cast<int32_t>(i)});
  }
  return glyphs;
}

std::string CharMapText(std::span<const MappedChar> glyphs) {
  std::string text;
  text.reserve(glyphs.size() * 14);
  for (const MappedChar& glyph : glyphs) {
    text += std::to_string(glyph.glyph);
    text += ' ';
    text += CodePointName(glyph.codePoint);
    text += '\n';
  }
  return text;
}

CharMapNames CharMapNamesFor(std::string_view sheetFileName) {
  const size_t dot = sheetFileName.rfind('.');
  const std::string_view stem = dot == 0 || dot == std::string_view::npos ? sheetFileName : sheetFileName.substr(0, dot);
  std::string identifier;
  for (char c : stem) {
    if (IsIdentifierChar(c)) {
      identifier += c;
    } else if (identifier.empty() || identifier.back() != '_') {
      identifier += '_';  // one for each run of other characters
    }
  }
  // Names that start with a digit are no identifiers, and those that start with
  // an underscore are the compiler's.
  if (identifier.empty() || !IsIdentifierChar(identifier.front()) || identifier.front() == '_' ||
      (identifier.front() >= '0' && identifier.front() <= '9')) {
    identifier = "sheet_" + identifier;
  }
  return {std::string(sheetFileName), std::string(stem) + "_map.h", identifier + "_map"};
}

std::string CharMapHeader(const CharMapNames& names, std::span<const MappedChar> glyphs, int glyphWidth,
                          int glyphHeight) {
  const std::string macro = Upper(names.prefix);
  const TableTypes types = TypesOf(glyphs);
  std::string text = "/* Character map of the glyph sheet " + CommentSafe(names.sheetFileName) +
                     ", made by cutimage-cli sheet.\n"
                     "   Glyph g of the sheet is glyph g of a single font data file, or slot g % " +
                     std::to_string(kMaxGlyphsPerSeriesFile) + " of file g / " +
                     std::to_string(kMaxGlyphsPerSeriesFile) + " of a split series. */\n";
  text += "#ifndef " + macro + "_H\n#define " + macro + "_H\n\n#include <stdint.h>\n\n";
  text += "#define " + macro + "_COUNT " + std::to_string(glyphs.size()) + "u /* characters in the map */\n";
  text += "#define " + macro + "_GLYPH_WIDTH " + std::to_string(glyphWidth) + "\n";
  text += "#define " + macro + "_GLYPH_HEIGHT " + std::to_string(glyphHeight) + "\n";
  text += "#define " + macro + "_GLYPHS_PER_FILE " + std::to_string(kMaxGlyphsPerSeriesFile) +
          " /* in a split series of font data files */\n\n";
  if (!glyphs.empty()) {
    text += "/* The code points in ascending order, and the glyph number of each. */\n";
    text += "extern const " + TypeName(types.wideCodePoints) + " " + names.prefix + "_code_points[" + macro +
            "_COUNT];\n";
    text += "extern const " + TypeName(types.wideGlyphs) + " " + names.prefix + "_glyphs[" + macro + "_COUNT];\n\n";
  }
  text += "/* The glyph number of code_point, or -1 when the sheet has no glyph for it. */\n";
  text += "int32_t " + names.prefix + "_find(uint32_t code_point);\n\n#endif\n";
  return text;
}

std::string CharMapSource(const CharMapNames& names, std::span<const MappedChar> glyphs) {
  const std::string macro = Upper(names.prefix);
  const std::string count = macro + "_COUNT";
  const std::vector<MappedChar> sorted = SortedByCodePoint(glyphs);
  const TableTypes types = TypesOf(glyphs);
  std::string text = "/* Character map of the glyph sheet " + CommentSafe(names.sheetFileName) +
                     ", made by cutimage-cli sheet. */\n#include \"" + CommentSafe(names.headerFileName) + "\"\n\n";
  if (sorted.empty()) {
    return text + "int32_t " + names.prefix + "_find(uint32_t code_point)\n{\n    (void)code_point;\n    return -1;\n}\n";
  }
  text.reserve(text.size() + sorted.size() * 16);
  const int digits = types.wideCodePoints ? 6 : 4;
  text += Table(TypeName(types.wideCodePoints), names.prefix + "_code_points", count, sorted.size(),
                [&](size_t i) { return Hex(sorted[i].codePoint, digits); });
  text += "\n";
  text += Table(TypeName(types.wideGlyphs), names.prefix + "_glyphs", count, sorted.size(),
                [&](size_t i) { return std::to_string(sorted[i].glyph); });
  const std::string codePoints = names.prefix + "_code_points";
  text += "\nint32_t " + names.prefix + "_find(uint32_t code_point)\n{\n";
  text += "    uint32_t low = 0;\n    uint32_t high = " + count + ";\n";
  text += "    while (low < high) {\n";
  text += "        uint32_t middle = low + (high - low) / 2;\n";
  text += "        if (" + codePoints + "[middle] < code_point) {\n";
  text += "            low = middle + 1;\n        } else {\n            high = middle;\n        }\n    }\n";
  text += "    if (low < " + count + " && " + codePoints + "[low] == code_point) {\n";
  text += "        return (int32_t)" + names.prefix + "_glyphs[low];\n    }\n    return -1;\n}\n";
  return text;
}

}  // namespace cutimage
