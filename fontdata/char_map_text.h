// The character map text that cutimage-cli sheet writes beside a sheet (OUT.txt),
// read back: one line a glyph in sheet order, "N U+XXXX" (which glyph shows the
// character), or "N U+XXXX ADVANCE X Y W H" with the glyph's advance in pixels and
// its ink box within the cell. All lines of a map have the same form. A line whose
// first character other than a space or a tab is "#" is a comment; the map's first
// line, written by the sheet command, says how the sheet was made:
// "# cutimage sheet: cell 16x16, 16 a row, 1 bit". A line "K U+0041 U+0056 -2"
// kerns a pair: the pen moves by that many pixels more (here fewer) between the
// two characters; the sheet command writes these after the glyph lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace cutimage {

struct CharMapInk {
  uint32_t x = 0, y = 0, width = 0, height = 0;  // 0 0 0 0: no ink
};

struct CharMapLine {
  uint32_t glyph = 0;
  char32_t codePoint = 0;
  uint32_t advance = 0;  // the metrics form only
  CharMapInk ink;
  size_t offset = 0;     // of the line in the text
  uint32_t lineNumber = 0;
};

struct CharMapKerning {
  uint32_t left = 0;   // glyphs
  uint32_t right = 0;
  int pixels = 0;      // -128 to 127, never 0
};

inline constexpr int kMinKerning = -128;  // the device keeps a pair's pixels in a signed byte
inline constexpr int kMaxKerning = 127;

class CharMapTable {
 public:
  CharMapTable() = default;
  CharMapTable(std::vector<CharMapLine> lines, bool hasMetrics, std::vector<CharMapKerning> kerning = {});

  const std::vector<CharMapLine>& Lines() const { return lines_; }
  // The lines give advances and ink boxes ("N U+XXXX ADVANCE X Y W H").
  bool HasMetrics() const { return hasMetrics_; }
  // The highest glyph number plus one; 0 for an empty map.
  uint32_t GlyphsNeeded() const { return glyphsNeeded_; }

  // As the generated C map answers: the glyph of codePoint or -1, and the advance
  // of a glyph (0 for one the map does not hold, and without metrics).
  int32_t Find(char32_t codePoint) const;
  uint8_t Advance(uint32_t glyph) const;
  // The pixels the pen moves more between two glyphs; 0 for a pair the map does not kern.
  int Kerning(uint32_t left, uint32_t right) const;
  // The kerned pairs, by left then right glyph.
  const std::vector<CharMapKerning>& KernedPairs() const { return kerning_; }

 private:
  std::vector<CharMapLine> lines_;
  bool hasMetrics_ = false;
  uint32_t glyphsNeeded_ = 0;
  std::vector<std::pair<char32_t, uint32_t>> byCodePoint_;  // code point and glyph, sorted
  std::vector<uint8_t> advances_;                // by glyph number
  std::vector<CharMapKerning> kerning_;          // sorted
};

// The grid and bit depth of the sheet a map belongs to: what cuts it.
struct CharMapSheetNote {
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  int32_t columns = 0;  // glyphs a row
  int bits = 0;         // 1, 2 or 4
  bool operator==(const CharMapSheetNote&) const = default;
};

// "# cutimage sheet: cell 16x16, 16 a row, 1 bit" and its line end.
std::string CharMapSheetNoteLine(const CharMapSheetNote& note);

// The note of a map's first line; nothing when that line is none (a map written
// by hand, or before the sheet command wrote the note).
std::optional<CharMapSheetNote> ReadCharMapSheetNote(std::string_view mapText);

// Reads a map text; name starts every message ("OUT.txt: damaged at byte offset
// 27 (line 3): ..."). Refused: a line of another form, a number out of range, a
// surrogate or a code point past U+10FFFF, a character given twice, an ink box
// past 255 pixels, lines of both forms, and a kerning line of a character the map
// does not hold, of a pair kerned twice or of more than 127 pixels either way. Blank lines and comments are passed over.
Result<CharMapTable> ParseCharMapText(const std::string& name, std::string_view text);

}  // namespace cutimage
