/*
 * Packs a sheet's kerned glyph pairs into the smaller of two byte-table forms and prints them as C
 * source with a lookup function. CompactKerningOf sorts the pairs and always packs the sorted pair
 * list. It then builds the class form with PackClasses, which numbers rows through ClassesOfRows,
 * and keeps that form only when it is smaller and ClassesHold reads every pair back correctly.
 * CompactKerning::Kerning answers lookups from either form the way the generated C does.
 * KerningSource prints the chosen form's tables and the body of PREFIX_kern, which calls a
 * PREFIX_bits the caller must place before it.
 */
#include "fontsheet/char_map_kerning.h"

#include <algorithm>
#include <map>
#include <vector>

namespace cutimage {
namespace {

constexpr int kPairFields = 3;  // left, right, pixels

std::string Unsigned(uint64_t value) { return std::to_string(value) + "u"; }

// The high nibble's digit comes first, then the low one's, in uppercase: 167 prints as "0xA7".
std::string Hex2(uint8_t byte) {
  static const char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

// Twelve bytes go on a line, with commas between values and none after the last. Callers print the
// table only when it has bytes.
std::string PackedTable(const std::string& name, const PackedRecords& records) {
  std::string text = "static const uint8_t " + name + "[" + std::to_string(records.bytes.size()) + "] = {\n";
  for (size_t i = 0; i < records.bytes.size(); ++i) {
    text += i % 12 == 0 ? "    " : " ";
    text += Hex2(records.bytes[i]);
    text += i + 1 < records.bytes.size() ? "," : "";
    if ((i + 1) % 12 == 0 || i + 1 == records.bytes.size()) text += "\n";
  }
  return text + "};\n";
}

// Numbers the distinct rows (a key each) from 1, a row without pairs class 0.
template <typename Key>
std::vector<int> ClassesOfRows(const std::map<uint32_t, Key>& rows, uint32_t first, uint32_t end, uint32_t& count) {
  // Keys are numbered in the order the map walks the glyphs, ascending, and a row equal to an
  // earlier one reuses that row's number. Every glyph in rows must lie in [first, end), which
  // indexes classes; glyphs absent from rows keep 0. Example: rows at 65 and 76 with equal keys
  // and at 86 with another, first 65, give class 1 at 65 and 76, class 2 at 86, and count 3.
  std::map<Key, int> numbers;
  std::vector<int> classes(end - first, 0);
  for (const auto& [glyph, row] : rows) {
    const auto [found, added] = numbers.emplace(row, static_cast<int>(numbers.size()) + 1);
    classes[glyph - first] = found->second;
  }
  count = static_cast<uint32_t>(numbers.size()) + 1;
  return classes;
}

// The class form of the pairs.
void PackClasses(std::span<const MappedKerning> kerning, CompactKerning& compact) {
  // CompactKerningOf sorts the pairs by left then right glyph before calling. Each row therefore
  // lists its right glyphs in ascending order, so two left glyphs kerning the same right glyphs by
  // the same pixels have equal vectors and share a class.
  std::map<uint32_t, std::vector<std::pair<uint32_t, int>>> rows;     // left glyph: (right glyph, pixels)
  for (const MappedKerning& pair : kerning) rows[pair.leftGlyph].push_back({uint32_t(pair.rightGlyph), pair.pixels});
  std::map<uint32_t, std::vector<int>> columnKeys;  // right glyph: (left class, pixels) once left classes are known
  uint32_t leftEnd = 0, rightEnd = 0;
  // The firsts start at the largest value so that any pair lowers them. kerning is never empty
  // here, because CompactKerningOf returns before calling when there are no pairs.
  compact.leftFirst = UINT32_MAX;
  compact.rightFirst = UINT32_MAX;
  for (const MappedKerning& pair : kerning) {
    compact.leftFirst = std::min(compact.leftFirst, uint32_t(pair.leftGlyph));
    compact.rightFirst = std::min(compact.rightFirst, uint32_t(pair.rightGlyph));
    leftEnd = std::max(leftEnd, uint32_t(pair.leftGlyph) + 1);
    rightEnd = std::max(rightEnd, uint32_t(pair.rightGlyph) + 1);
  }
  const std::vector<int> leftClasses = ClassesOfRows(rows, compact.leftFirst, leftEnd, compact.leftClassCount);
  std::map<uint32_t, std::vector<std::pair<int, int>>> columns;  // right glyph: (left class, pixels)
  for (const MappedKerning& pair : kerning) {
    // A right glyph's column key is the set of (left class, pixels) entries it is kerned by.
    // Repeats are dropped because left glyphs of one class give the same entry. The sort after
    // this loop makes equal sets compare equal whatever order the pairs came in.
    std::vector<std::pair<int, int>>& column = columns[uint32_t(pair.rightGlyph)];
    const std::pair<int, int> entry{leftClasses[uint32_t(pair.leftGlyph) - compact.leftFirst], pair.pixels};
    if (std::find(column.begin(), column.end(), entry) == column.end()) column.push_back(entry);
  }
  for (auto& [glyph, column] : columns) std::sort(column.begin(), column.end());
  const std::vector<int> rightClasses = ClassesOfRows(columns, compact.rightFirst, rightEnd, compact.rightClassCount);
  // There is one cell for each pair of nonzero classes, since class 0 has no row or column; cells
  // of class pairs that are never kerned stay 0. Example: A–V, A–W, L–V and L–W, all -2, give one
  // left class and one right class, so counts of 2 and a 1 by 1 matrix holding -2.
  std::vector<int> matrix(size_t{compact.leftClassCount - 1} * (compact.rightClassCount - 1), 0);
  for (const MappedKerning& pair : kerning) {
    const int left = leftClasses[uint32_t(pair.leftGlyph) - compact.leftFirst];
    const int right = rightClasses[uint32_t(pair.rightGlyph) - compact.rightFirst];
    matrix[size_t(left - 1) * (compact.rightClassCount - 1) + size_t(right - 1)] = pair.pixels;
  }
  // Each table is packed as records of one field, so the class of glyph leftFirst + i is record i.
  compact.leftClasses = PackRecords(leftClasses, 1);
  compact.rightClasses = PackRecords(rightClasses, 1);
  compact.matrix = PackRecords(matrix, 1);
}

// The classes are right only when two left glyphs of one class kern every right glyph alike.
bool ClassesHold(std::span<const MappedKerning> kerning, const CompactKerning& compact) {
  // Each pair is read back through Kerning, which reads the packed tables the way the C lookup
  // does. If the class tables answer any pair differently, CompactKerningOf falls back to the pair
  // list.
  for (const MappedKerning& pair : kerning) {
    if (compact.Kerning(uint32_t(pair.leftGlyph), uint32_t(pair.rightGlyph)) != pair.pixels) return false;
  }
  return true;
}

}  // namespace

size_t CompactKerning::Bytes() const {
  // Only the tables of the form in use are counted.
  return classes ? leftClasses.bytes.size() + rightClasses.bytes.size() + matrix.bytes.size() : pairs.bytes.size();
}

int CompactKerning::Kerning(uint32_t left, uint32_t right) const {
  if (classes) {
    // Glyphs below the firsts are refused before any subtraction; the count tests refuse glyphs
    // past the end of the class tables.
    if (left < leftFirst || left - leftFirst >= leftClasses.count || right < rightFirst ||
        right - rightFirst >= rightClasses.count) {
      return 0;
    }
    const int leftClass = leftClasses.Field(left - leftFirst, 0);
    const int rightClass = rightClasses.Field(right - rightFirst, 0);
    if (leftClass == 0 || rightClass == 0) return 0;
    // The matrix is read row-major over the nonzero classes, the same layout PackClasses fills it
    // in.
    return matrix.Field(size_t(leftClass - 1) * (rightClassCount - 1) + size_t(rightClass - 1), 0);
  }
  // A binary search over records sorted by left then right glyph, comparing pairs
  // lexicographically; no match gives 0, as an unkerned pair does.
  size_t low = 0, high = pairs.count;
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const uint32_t middleLeft = uint32_t(pairs.Field(middle, 0)), middleRight = uint32_t(pairs.Field(middle, 1));
    if (middleLeft == left && middleRight == right) return pairs.Field(middle, 2);
    if (middleLeft < left || (middleLeft == left && middleRight < right)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return 0;
}

CompactKerning CompactKerningOf(std::span<const MappedKerning> kerning) {
  CompactKerning list;
  // A copy is sorted because both the pair list's binary search and PackClasses' row comparison
  // need left-then-right order; the caller's span stays as given.
  std::vector<MappedKerning> sorted(kerning.begin(), kerning.end());
  std::sort(sorted.begin(), sorted.end(), [](const MappedKerning& a, const MappedKerning& b) {
    return a.leftGlyph != b.leftGlyph ? a.leftGlyph < b.leftGlyph : a.rightGlyph < b.rightGlyph;
  });
  std::vector<int> values;
  // Three ints for each pair, matching kPairFields, so record i holds pair i's left glyph, right
  // glyph and pixels.
  for (const MappedKerning& pair : sorted) values.insert(values.end(), {pair.leftGlyph, pair.rightGlyph, pair.pixels});
  list.pairs = PackRecords(values, kPairFields);
  // With no pairs, the empty list is returned and the class form is not tried.
  if (sorted.empty()) return list;
  CompactKerning classes;
  classes.classes = true;
  PackClasses(sorted, classes);
  // The class form is chosen only when it is strictly smaller; on a tie the pair list is kept.
  if (classes.Bytes() < list.Bytes() && ClassesHold(sorted, classes)) return classes;
  return list;
}

std::string KerningSource(const std::string& prefix, const CompactKerning& kerning) {
  const std::string bits = prefix + "_bits";
  std::string text;
  std::string function = "int8_t " + prefix + "_kern(uint32_t left_glyph, uint32_t right_glyph)\n{\n";
  // Turns a packed field into a C expression. It is the minimum alone when the field has no bits,
  // the raw bits when the minimum is 0, and otherwise the minimum plus the bits cast to int32_t so
  // that the sum stays signed.
  const auto field = [&](const std::string& table, const PackedRecords& records, const std::string& position) {
    const std::string minimum = std::to_string(records.minimums[0]);
    if (records.widths[0] == 0) return minimum;
    const std::string read = bits + "(" + table + ", " + position + ", " + std::to_string(records.widths[0]) + ")";
    return records.minimums[0] == 0 ? read : "(" + minimum + " + (int32_t)" + read + ")";
  };
  if (kerning.classes) {
    // The number of nonzero right classes, which is the matrix's row length.
    const uint32_t rightClasses = kerning.rightClassCount - 1;
    text += "/* Kerning: each glyph's class from glyph " + std::to_string(kerning.leftFirst) + " on as a left glyph (" +
            std::to_string(kerning.leftClasses.RecordBits()) + " bits), from glyph " +
            std::to_string(kerning.rightFirst) + " on as a right glyph (" +
            std::to_string(kerning.rightClasses.RecordBits()) +
            " bits; class 0 kerns nothing), and the pixels of each pair of classes from 1 (" +
            std::to_string(kerning.matrix.RecordBits()) + " bits, less " + std::to_string(-kerning.matrix.minimums[0]) +
            " when negative). */\n";
    for (const auto& [name, records] : {std::pair{"_kern_left_classes", &kerning.leftClasses},
                                        std::pair{"_kern_right_classes", &kerning.rightClasses},
                                        std::pair{"_kern_pixels", &kerning.matrix}}) {
      if (!records->bytes.empty()) text += PackedTable(prefix + name, *records);
    }
    text += "\n";
    // left and right receive the classes. Each class table holds one record per glyph, so a
    // glyph's record starts at its offset from the first glyph times the record width.
    function += "    uint32_t left;\n    uint32_t right;\n";
    // Unsigned: a glyph below the first wraps round past the count.
    function += "    if (left_glyph - " + Unsigned(kerning.leftFirst) + " >= " + Unsigned(kerning.leftClasses.count) +
                " || right_glyph - " + Unsigned(kerning.rightFirst) + " >= " + Unsigned(kerning.rightClasses.count) +
                ") {\n        return 0;\n    }\n";
    function += "    left = (uint32_t)" +
                field(prefix + "_kern_left_classes", kerning.leftClasses,
                      "(left_glyph - " + Unsigned(kerning.leftFirst) + ") * " +
                          Unsigned(kerning.leftClasses.RecordBits())) +
                ";\n";
    function += "    right = (uint32_t)" +
                field(prefix + "_kern_right_classes", kerning.rightClasses,
                      "(right_glyph - " + Unsigned(kerning.rightFirst) + ") * " +
                          Unsigned(kerning.rightClasses.RecordBits())) +
                ";\n";
    // Class 0 marks a glyph with no pairs on that side; it has no matrix cell.
    function += "    if (left == 0 || right == 0) {\n        return 0;\n    }\n";
    function += "    return (int8_t)" +
                field(prefix + "_kern_pixels", kerning.matrix,
                      "((left - 1) * " + Unsigned(rightClasses) + " + (right - 1)) * " +
                          Unsigned(kerning.matrix.RecordBits())) +
                ";\n}\n";
    return text + function;
  }
  // With no pairs, the lookup only discards its arguments, so they are not reported as unused, and
  // returns 0.
  if (kerning.pairs.count == 0) {
    return text + function + "    (void)left_glyph;\n    (void)right_glyph;\n    return 0;\n}\n";
  }
  const PackedRecords& pairs = kerning.pairs;
  // The field widths in record order: left glyph, right glyph and pixels, each stored less its
  // minimum.
  const int leftBits = pairs.widths[0], rightBits = pairs.widths[1], pixelBits = pairs.widths[2];
  const int recordBits = pairs.RecordBits();
  text += "/* Kerning: the pairs sorted by left then right glyph, each a record of " + std::to_string(recordBits) +
          " bits: the left glyph less " + std::to_string(pairs.minimums[0]) + " in " + std::to_string(leftBits) +
          ", the right glyph less " + std::to_string(pairs.minimums[1]) + " in " + std::to_string(rightBits) +
          ", the pixels less " + std::to_string(pairs.minimums[2]) + " in " + std::to_string(pixelBits) + ". */\n";
  if (!pairs.bytes.empty()) text += PackedTable(prefix + "_kern_pairs", pairs) + "\n";
  const std::string leftMinimum = Unsigned(uint32_t(pairs.minimums[0]));
  const std::string rightMinimum = Unsigned(uint32_t(pairs.minimums[1]));
  function += "    uint32_t key;\n    uint32_t low = 0;\n    uint32_t high = " + Unsigned(pairs.count) + ";\n";
  // Unsigned: a glyph below the minimum wraps round to a large number, which the shifts refuse.
  function += "    left_glyph -= " + leftMinimum + ";\n    right_glyph -= " + rightMinimum + ";\n";
  // Once its minimum is subtracted, a glyph that needs more bits than its field holds cannot be in
  // any record, so the lookup returns 0 before searching.
  function += "    if ((left_glyph >> " + std::to_string(leftBits) + ") != 0 || (right_glyph >> " +
              std::to_string(rightBits) + ") != 0) {\n        return 0;\n    }\n";
  function += "    /* The glyphs of a record read at once: the left one in the high bits. */\n";
  // Each record starts with the left field followed by the right field, and PREFIX_bits reads the
  // most significant bit first, so reading leftBits + rightBits bits at a record's start yields
  // exactly this key. Example: leftBits 3, rightBits 4, left 5 and right 9 give 5 << 4 | 9 = 89.
  // Records sorted by left then right are therefore sorted by key.
  function += "    key = left_glyph << " + std::to_string(rightBits) + " | right_glyph;\n";
  function += "    while (low < high) {\n        uint32_t middle = low + (high - low) / 2;\n";
  const std::string keyBits = std::to_string(leftBits + rightBits);
  // With no key bits, every record has the same glyphs, so found is the constant 0, which equals
  // the key once the range check has passed.
  function += "        uint32_t found = " + (leftBits + rightBits == 0 ? std::string("0") :
              bits + "(" + prefix + "_kern_pairs, middle * " + Unsigned(recordBits) + ", " + keyBits + ")") + ";\n";
  // The pixels follow the key bits in the record and are read only on a match.
  function += "        if (found == key) {\n            return (int8_t)" +
              (pixelBits == 0 ? std::to_string(pairs.minimums[2])
                              : "(" + std::to_string(pairs.minimums[2]) + " + (int32_t)" + bits + "(" + prefix +
                                    "_kern_pairs, middle * " + Unsigned(recordBits) + " + " + keyBits + "u, " +
                                    std::to_string(pixelBits) + "))") +
              ";\n        }\n";
  function += "        if (found < key) {\n            low = middle + 1;\n        } else {\n            high = middle;\n"
              "        }\n    }\n    return 0;\n}\n";
  return text + function;
}

}  // namespace cutimage
