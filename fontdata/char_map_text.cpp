/*
 * Reads the character map text into a CharMapTable, and writes and reads the sheet note on its
 * first line. ParseCharMapText cuts the text into lines and each line into blank-separated fields.
 * Map lines go to Parser::Read and kerning lines to Parser::ReadKerning, and parsing stops at the
 * first damage. Kerning lines are held until every map line is read, then turned from code points
 * into glyph numbers through the finished table. CharMapTable keeps code points and kerned pairs
 * sorted, so Find and Kerning can binary search them.
 */
#include "fontdata/char_map_text.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

namespace cutimage {
namespace {

constexpr size_t kPlainFields = 2;    // N U+XXXX
constexpr size_t kMetricsFields = 7;  // N U+XXXX ADVANCE X Y W H: the advance and the box
constexpr uint32_t kMaxCodePoint = 0x10FFFF;
constexpr uint32_t kFirstSurrogate = 0xD800;
constexpr uint32_t kLastSurrogate = 0xDFFF;
// Glyph numbers stop at the int32_t maximum, so Find can return any of them as int32_t and glyph +
// 1 in the constructor cannot wrap.
constexpr uint32_t kMaxGlyphNumber = std::numeric_limits<int32_t>::max();  // the lookup answers int32_t
constexpr uint32_t kMaxPixels = 255;  // a cell side, an advance
constexpr char kCommentMark = '#';
constexpr std::string_view kKerningMark = "K";
constexpr size_t kKerningFields = 4;  // K U+XXXX U+XXXX PIXELS
// ReadCharMapSheetNote matches this prefix only at the very start of the first line, so it must
// stay as CharMapSheetNoteLine writes it.
constexpr std::string_view kSheetNotePrefix = "# cutimage sheet: cell ";

struct Field {
  std::string_view text;
  size_t offset;
};

// Cuts at runs of spaces and tabs; offsets are in the whole text, so "  12 U+0041" starting at
// offset 27 gives "12" at 29 and "U+0041" at 32.
std::vector<Field> SplitFields(std::string_view line, size_t lineOffset) {
  std::vector<Field> fields;
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    fields.push_back({line.substr(start, at - start), lineOffset + start});
  }
  return fields;
}

// Decimal digits only, at most limit.
bool ReadDecimal(std::string_view text, uint32_t limit, uint32_t& value) {
  // At most ten digits keep the uint64_t sum below 10^10, so it cannot overflow before the limit
  // check.
  if (text.empty() || text.size() > 10) return false;
  uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + uint64_t(c - '0');
  }
  if (number > limit) return false;
  value = uint32_t(number);
  return true;
}

// "U+" and four to six hexadecimal digits.
bool ReadCodePoint(std::string_view text, uint32_t& value) {
  // Six to eight characters leave four to six digits, at most 0xFFFFFF, so the uint32_t cannot
  // overflow; the range of code points is not checked here.
  if (text.size() < 6 || text.size() > 8 || text.substr(0, 2) != "U+") return false;
  uint32_t number = 0;
  for (char c : text.substr(2)) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    number = number * 16 + uint32_t(digit);
  }
  value = number;
  return true;
}

bool IsComment(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == kCommentMark;
}

// Reads the decimal number at the start of text, at most limit, and moves past it.
bool TakeDecimal(std::string_view& text, uint32_t limit, uint32_t& value) {
  // Counts at most ten leading digits; with none, ReadDecimal refuses the empty text and text
  // stays as it was.
  size_t digits = 0;
  while (digits < text.size() && digits < 10 && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (!ReadDecimal(text.substr(0, digits), limit, value)) return false;
  text.remove_prefix(digits);
  return true;
}

bool TakeText(std::string_view& text, std::string_view expected) {
  if (text.substr(0, expected.size()) != expected) return false;
  text.remove_prefix(expected.size());
  return true;
}

std::string CodePointText(uint32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

class Parser {
 public:
  explicit Parser(const std::string& name) : name_(name) {}

  // The offset is that of the field or line at fault, and line numbers count from 1.
  Failure Damage(size_t offset, uint32_t lineNumber, const std::string& reason) const {
    return Fail(name_ + ": damaged at byte offset " + std::to_string(offset) + " (line " + std::to_string(lineNumber) +
                "): " + reason);
  }

  // A kerning line's code points and pixels: nothing when they are sound, else the failure.
  std::optional<Failure> ReadKerning(const std::vector<Field>& fields, const CharMapLine& line, uint32_t& left,
                                     uint32_t& right, int& pixels) const {
    const uint32_t number = line.lineNumber;
    if (fields.size() != kKerningFields) {
      return Damage(line.offset, number,
                    "a kerning line of " + std::to_string(fields.size()) + " fields; it is \"K U+XXXX U+XXXX PIXELS\"");
    }
    for (size_t i = 1; i <= 2; ++i) {
      // Fields 1 and 2 fill left and right in turn; a code point the map lacks is refused later,
      // when the pair is resolved.
      if (!ReadCodePoint(fields[i].text, i == 1 ? left : right)) {
        return Damage(fields[i].offset, number, "\"" + std::string(fields[i].text) + "\" is no code point U+XXXX");
      }
    }
    std::string_view value = fields[3].text;
    const bool negative = !value.empty() && value.front() == '-';
    if (negative) value.remove_prefix(1);
    uint32_t magnitude = 0;
    // Magnitudes up to 255 are read, then bounded by the sign: -128 passes, while 128 and -129
    // fail. 0 and -0 are refused, since a zero pair means no kerning.
    if (!ReadDecimal(value, 255, magnitude) || (negative ? -int(magnitude) < kMinKerning : int(magnitude) > kMaxKerning) ||
        magnitude == 0) {
      return Damage(fields[3].offset, number,
                    "\"" + std::string(fields[3].text) + "\" is no kerning of -128 to 127 pixels other than 0");
    }
    pixels = negative ? -int(magnitude) : int(magnitude);
    return std::nullopt;
  }

  // One line's fields into line: nothing when they are sound, else the failure.
  std::optional<Failure> Read(const std::vector<Field>& fields, CharMapLine& line) const {
    const uint32_t number = line.lineNumber;
    if (fields.size() != kPlainFields && fields.size() != kMetricsFields) {
      return Damage(line.offset, number,
                    "a line of " + std::to_string(fields.size()) +
                        " fields; a map line is \"N U+XXXX\" or \"N U+XXXX ADVANCE X Y W H\"");
    }
    if (!ReadDecimal(fields[0].text, kMaxGlyphNumber, line.glyph)) {
      return Damage(fields[0].offset, number, "\"" + std::string(fields[0].text) + "\" is no glyph number");
    }
    uint32_t codePoint = 0;
    if (!ReadCodePoint(fields[1].text, codePoint)) {
      return Damage(fields[1].offset, number, "\"" + std::string(fields[1].text) + "\" is no code point U+XXXX");
    }
    // Six hex digits can reach past U+10FFFF, and surrogates are no characters.
    if (codePoint > kMaxCodePoint || (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate)) {
      return Damage(fields[1].offset, number, CodePointText(codePoint) + " is no character");
    }
    line.codePoint = char32_t(codePoint);
    if (fields.size() == kPlainFields) return std::nullopt;
    // Pointers in field order: fields 2 to 6 fill the advance, then the ink box's x, y, width and
    // height.
    uint32_t* const metrics[] = {&line.advance, &line.ink.x, &line.ink.y, &line.ink.width, &line.ink.height};
    for (size_t i = 0; i < std::size(metrics); ++i) {
      const Field& field = fields[kPlainFields + i];
      if (!ReadDecimal(field.text, kMaxPixels, *metrics[i])) {
        return Damage(field.offset, number, "\"" + std::string(field.text) + "\" is no number of pixels from 0 to 255");
      }
    }
    // Each value is at most 255, so the sums cannot overflow; x 250 with width 10 gives 260 and is
    // refused. Width without height, or the reverse, is refused, since only 0 0 0 0 means no ink.
    if (line.ink.x + line.ink.width > kMaxPixels || line.ink.y + line.ink.height > kMaxPixels ||
        (line.ink.width == 0) != (line.ink.height == 0)) {
      return Damage(fields[3].offset, number, "the ink box lies outside any cell");
    }
    return std::nullopt;
  }

 private:
  // A reference to the caller's string: a Parser must not outlive it.
  const std::string& name_;
};

}  // namespace

std::string CharMapSheetNoteLine(const CharMapSheetNote& note) {
  // Cells of 16 by 16, 16 a row, 1 bit give "# cutimage sheet: cell 16x16, 16 a row, 1 bit" and
  // LF; other depths get "bits".
  return std::string(kSheetNotePrefix) + std::to_string(note.cellWidth) + "x" + std::to_string(note.cellHeight) +
         ", " + std::to_string(note.columns) + " a row, " + std::to_string(note.bits) +
         (note.bits == 1 ? " bit" : " bits") + "\n";
}

std::optional<CharMapSheetNote> ReadCharMapSheetNote(std::string_view mapText) {
  // Only the first line is read; a CR before its LF is dropped.
  std::string_view line = mapText.substr(0, mapText.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  uint32_t width = 0, height = 0, columns = 0, bits = 0;
  // " bits" is tried before " bit", which is its prefix and would leave "s" behind; the word is
  // not matched against the number.
  const bool read = TakeText(line, kSheetNotePrefix) && TakeDecimal(line, kMaxPixels, width) &&
                    TakeText(line, "x") && TakeDecimal(line, kMaxPixels, height) && TakeText(line, ", ") &&
                    TakeDecimal(line, kMaxGlyphNumber, columns) && TakeText(line, " a row, ") &&
                    TakeDecimal(line, 4, bits) && (TakeText(line, " bits") || TakeText(line, " bit")) && line.empty();
  // Bits may read up to 4 but must then be 1, 2 or 4; a zero width, height or column count gives
  // no note.
  if (!read || width == 0 || height == 0 || columns == 0 || (bits != 1 && bits != 2 && bits != 4)) {
    return std::nullopt;
  }
  return CharMapSheetNote{int32_t(width), int32_t(height), int32_t(columns), int(bits)};
}

CharMapTable::CharMapTable(std::vector<CharMapLine> lines, bool hasMetrics, std::vector<CharMapKerning> kerning)
    : lines_(std::move(lines)), hasMetrics_(hasMetrics), kerning_(std::move(kerning)) {
  std::sort(kerning_.begin(), kerning_.end(), [](const CharMapKerning& a, const CharMapKerning& b) {
    return a.left != b.left ? a.left < b.left : a.right < b.right;
  });
  for (const CharMapLine& line : lines_) {
    glyphsNeeded_ = std::max(glyphsNeeded_, line.glyph + 1);
    byCodePoint_.push_back({line.codePoint, line.glyph});
  }
  std::sort(byCodePoint_.begin(), byCodePoint_.end());
  if (hasMetrics_) {
    advances_.assign(glyphsNeeded_, 0);
    // Glyphs no line names keep advance 0; for a glyph named twice, the later line's advance
    // stays.
    for (const CharMapLine& line : lines_) advances_[line.glyph] = uint8_t(line.advance);
  }
}

int32_t CharMapTable::Find(char32_t codePoint) const {
  // Glyph 0 is the smallest second member, so lower_bound lands on codePoint's entry if there is
  // one.
  const auto found = std::lower_bound(byCodePoint_.begin(), byCodePoint_.end(), std::pair<char32_t, uint32_t>{codePoint, 0});
  return found != byCodePoint_.end() && found->first == codePoint ? int32_t(found->second) : -1;
}

uint8_t CharMapTable::Advance(uint32_t glyph) const { return glyph < advances_.size() ? advances_[glyph] : 0; }

int CharMapTable::Kerning(uint32_t left, uint32_t right) const {
  const auto found = std::lower_bound(kerning_.begin(), kerning_.end(), CharMapKerning{left, right, 0},
                                      [](const CharMapKerning& a, const CharMapKerning& b) {
                                        return a.left != b.left ? a.left < b.left : a.right < b.right;
                                      });
  return found != kerning_.end() && found->left == left && found->right == right ? found->pixels : 0;
}

Result<CharMapTable> ParseCharMapText(const std::string& name, std::string_view text) {
  const Parser parser(name);
  std::vector<CharMapLine> lines;
  std::map<char32_t, uint32_t> lineOfCodePoint;
  size_t fieldsPerLine = 0;
  uint32_t lineNumber = 0;
  struct KerningLine {
    uint32_t left, right;
    int pixels;
    size_t offset;
    uint32_t lineNumber;
  };
  std::vector<KerningLine> kerningLines;
  // A last line without LF runs to the end, since find's npos is cut to text.size().
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view content = text.substr(at, end - at);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    CharMapLine line;
    line.offset = at;
    line.lineNumber = ++lineNumber;
    at = end + 1;
    const std::vector<Field> fields = SplitFields(content, line.offset);
    if (fields.empty() || IsComment(content)) continue;
    // A kerning line's form is checked now, but it is resolved after all map lines, so it may come
    // before the characters it names.
    if (fields[0].text == kKerningMark) {
      KerningLine kerning{0, 0, 0, line.offset, line.lineNumber};
      if (std::optional<Failure> failure = parser.ReadKerning(fields, line, kerning.left, kerning.right, kerning.pixels)) {
        return *failure;
      }
      kerningLines.push_back(kerning);
      continue;
    }
    if (std::optional<Failure> failure = parser.Read(fields, line)) return *failure;
    // The first map line sets the form for the rest; kerning lines take no part in it.
    if (fieldsPerLine != 0 && fields.size() != fieldsPerLine) {
      return parser.Damage(line.offset, line.lineNumber,
                           "a line of " + std::to_string(fields.size()) + " fields among lines of " +
                               std::to_string(fieldsPerLine));
    }
    fieldsPerLine = fields.size();
    // Each code point remembers its first line, so a repeat can name it.
    if (const auto [first, added] = lineOfCodePoint.emplace(line.codePoint, line.lineNumber); !added) {
      return parser.Damage(fields[1].offset, line.lineNumber,
                           CodePointText(line.codePoint) + " is mapped on line " + std::to_string(first->second) +
                               " already");
    }
    lines.push_back(line);
  }
  // The kerning lines name characters of the map, each pair once.
  const CharMapTable glyphs(std::move(lines), fieldsPerLine == kMetricsFields);
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> lineOfPair;
  std::vector<CharMapKerning> kerning;
  for (const KerningLine& pair : kerningLines) {
    // Pairs are named by code point but stored by glyph, as Kerning is asked.
    const int32_t left = glyphs.Find(char32_t(pair.left)), right = glyphs.Find(char32_t(pair.right));
    if (left < 0 || right < 0) {
      return parser.Damage(pair.offset, pair.lineNumber,
                           "a kerning pair of " + CodePointText(left < 0 ? pair.left : pair.right) +
                               ", which the map does not hold");
    }
    if (const auto [first, added] = lineOfPair.emplace(std::pair{pair.left, pair.right}, pair.lineNumber); !added) {
      return parser.Damage(pair.offset, pair.lineNumber,
                           CodePointText(pair.left) + " " + CodePointText(pair.right) + " is kerned on line " +
                               std::to_string(first->second) + " already");
    }
    kerning.push_back({uint32_t(left), uint32_t(right), pair.pixels});
  }
  // Without kerning the table stands; otherwise it is built again from copies of its lines, and
  // the constructor sorts the pairs.
  if (kerning.empty()) return glyphs;
  return CharMapTable(glyphs.Lines(), glyphs.HasMetrics(), std::move(kerning));
}

}  // namespace cutimage
