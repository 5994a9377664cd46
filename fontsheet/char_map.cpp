/*
 * Turns a sheet's cut cells into character-map records, prints them as text, and derives the C
 * names of a sheet's map from its file name. MappedChars and MappedKernings turn per-cell spans
 * and index-based kerning into code-point records, and CharMapText prints those records.
 * CharMapNamesFor stands apart and gives the names the C source and header are built with.
 */
#include "fontsheet/char_map.h"

#include <algorithm>

#include "fontsheet/char_spec.h"

namespace cutimage {
namespace {

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::vector<MappedChar> MappedChars(std::span<const char32_t> chars, std::span<const uint32_t> glyphIndices,
                                    std::span<const int> advances, std::span<const InkBox> inkBoxes) {
  std::vector<MappedChar> glyphs;
  glyphs.reserve(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    // The glyph number is the cell index i itself, so skipped cells leave gaps: cells 0 and 2 with
    // glyphs and cell 1 without give glyphs 0 and 2. advances, inkBoxes and glyphIndices must be
    // at least as long as chars.
    if (glyphIndices[i] != 0) glyphs.push_back({chars[i], static_cast<int32_t>(i), advances[i], inkBoxes[i]});
  }
  return glyphs;
}

std::vector<MappedKerning> MappedKernings(std::span<const char32_t> chars, std::span<const CharKerning> kerning) {
  std::vector<MappedKerning> pairs;
  pairs.reserve(kerning.size());
  for (const CharKerning& pair : kerning) {
    // pair.left and pair.right index chars. Pixels outside the limits are held to them rather than
    // dropped, and the input order is kept.
    pairs.push_back({chars[pair.left], chars[pair.right], static_cast<int32_t>(pair.left),
                     static_cast<int32_t>(pair.right), std::clamp(pair.pixels, kMinKerning, kMaxKerning)});
  }
  return pairs;
}

std::string CharMapText(const CharMapSheetNote& sheet, std::span<const MappedChar> glyphs,
                        std::span<const MappedKerning> kerning) {
  std::string text = CharMapSheetNoteLine(sheet);
  // About 28 characters are reserved for each glyph line to spare reallocations; it is an
  // estimate, not a bound.
  text.reserve(text.size() + glyphs.size() * 28);
  for (const MappedChar& glyph : glyphs) {
    text += std::to_string(glyph.glyph);
    text += ' ';
    text += CodePointName(glyph.codePoint);
    for (int value : {glyph.advance, glyph.ink.x, glyph.ink.y, glyph.ink.width, glyph.ink.height}) {
      text += ' ';
      text += std::to_string(value);
    }
    text += '\n';
  }
  for (const MappedKerning& pair : kerning) {
    text += "K " + CodePointName(pair.left) + ' ' + CodePointName(pair.right) + ' ' + std::to_string(pair.pixels) + '\n';
  }
  return text;
}

CharMapNames CharMapNamesFor(std::string_view sheetFileName) {
  const size_t dot = sheetFileName.rfind('.');
  // A dot at position 0 keeps the whole name as the stem, so ".bmp" is not emptied: it becomes
  // "_bmp" below and then "sheet__bmp".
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
    // Example: "2x.bmp" gives "sheet_2x", and an empty stem gives "sheet_". The header name still
    // uses the unchanged stem, so "my font.bmp" gives "my font_map.h" with prefix "my_font_map".
    identifier = "sheet_" + identifier;
  }
  return {std::string(sheetFileName), std::string(stem) + "_map.h", identifier + "_map"};
}

}  // namespace cutimage
