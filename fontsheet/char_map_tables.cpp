/*
 * Turns the mapped glyphs into the compact tables the device source prints. Code points are sorted
 * and cut into ranges and singles. Advances and ink boxes are spread into arrays indexed by glyph
 * number up to glyphEnd, and each is then stored in whichever of two forms takes fewer bytes.
 * PackRecords is the bit packing behind both choices, and PackedRecords::Field reads a value back
 * from it.
 */
#include "fontsheet/char_map_tables.h"

#include <algorithm>
#include <array>
#include <map>

namespace cutimage {
namespace {

constexpr int kBoxFields = 4;  // x, y, width, height
constexpr int kMaxAdvance = 255;

// Counts bits up to the highest set one: 0 needs none, 5 needs 3, 255 needs 8.
int BitsFor(uint32_t value) {
  int bits = 0;
  while (value >> bits != 0) ++bits;
  return bits;
}

// Rounds up to whole bytes: 9 bits take 2 bytes, 0 bits take none.
size_t BytesFor(size_t bits) { return (bits + 7) / 8; }

std::array<int, kBoxFields> BoxFields(const InkBox& box) { return {box.x, box.y, box.width, box.height}; }

// Takes the list by value, so sorting leaves the caller's order alone. A run grows while both the
// code point and the glyph step by one: 65→3, 66→4, 67→9 gives the range {65, 2, 3} and the single
// {67, 9}.
void SplitIntoRangesAndSingles(std::vector<MappedChar> sorted, CompactCharMap& map) {
  std::sort(sorted.begin(), sorted.end(),
            [](const MappedChar& a, const MappedChar& b) { return a.codePoint < b.codePoint; });
  for (size_t first = 0; first < sorted.size();) {
    size_t end = first + 1;
    while (end < sorted.size() && sorted[end].codePoint == sorted[end - 1].codePoint + 1 &&
           sorted[end].glyph == sorted[end - 1].glyph + 1) {
      ++end;
    }
    const uint32_t glyph = static_cast<uint32_t>(sorted[first].glyph);
    // A run of one goes to the singles, since a range record carries a length field a single does
    // not need.
    if (end - first >= 2) {
      map.ranges.push_back({sorted[first].codePoint, static_cast<uint32_t>(end - first), glyph});
    } else {
      map.singles.push_back({sorted[first].codePoint, glyph});
    }
    first = end;
  }
}

// A run starts at glyph 0 and wherever the advance differs from the previous glyph's: advances
// 8,8,8,5 give starts 0,3 and values 8,5.
void CompressAdvances(const std::vector<int>& advances, CompactCharMap& map) {
  for (size_t glyph = 0; glyph < advances.size(); ++glyph) {
    if (glyph == 0 || advances[glyph] != advances[glyph - 1]) {
      map.advanceRunStarts.push_back(static_cast<uint32_t>(glyph));
      map.advanceRunValues.push_back(advances[glyph]);
    }
  }
  map.advancesPerGlyph = PackRecords(advances, 1);
  // Each run costs a start in the C type that holds glyphEnd plus one byte for its value, for
  // example 3 bytes a run when glyphEnd is 300.
  const size_t runBytes = map.advanceRunStarts.size() * (UnsignedBytesFor(map.glyphEnd) + 1);
  // With one run, all advances are equal, so the packed field is 0 bits wide and takes no bytes;
  // the size test alone would then reject runs, so that case keeps them. An empty map has no runs
  // and also keeps them.
  map.advanceRuns = map.advanceRunStarts.size() == 1 || runBytes <= map.advancesPerGlyph.bytes.size();
}

// Packs one box record per glyph, then tries a table of distinct boxes plus one packed index per
// glyph, and keeps the indexed form only when it is strictly smaller.
void PackBoxes(const std::vector<InkBox>& boxes, CompactCharMap& map) {
  std::vector<int> perGlyph;
  std::map<std::array<int, kBoxFields>, int> distinct;
  for (const InkBox& box : boxes) {
    const std::array<int, kBoxFields> fields = BoxFields(box);
    perGlyph.insert(perGlyph.end(), fields.begin(), fields.end());
    // emplace leaves an existing key untouched, so equal boxes share one entry.
    distinct.emplace(fields, 0);
  }
  map.boxes = PackRecords(perGlyph, kBoxFields);
  std::vector<int> distinctFields;
  int number = 0;
  for (auto& [fields, record] : distinct) {
    // Record numbers follow the map's lexicographic order of the four fields, not the order of the
    // glyphs.
    record = number++;
    distinctFields.insert(distinctFields.end(), fields.begin(), fields.end());
  }
  std::vector<int> indices;
  for (const InkBox& box : boxes) indices.push_back(distinct.at(BoxFields(box)));
  PackedRecords distinctBoxes = PackRecords(distinctFields, kBoxFields);
  PackedRecords boxIndices = PackRecords(indices, 1);
  if (distinctBoxes.bytes.size() + boxIndices.bytes.size() < map.boxes.bytes.size()) {
    map.boxIndexed = true;
    map.boxes = std::move(distinctBoxes);
    map.boxIndices = std::move(boxIndices);
  }
}

}  // namespace

// 255 takes 1 byte, 256 takes 2, and 65536 takes 4.
int UnsignedBytesFor(uint32_t value) { return value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : 4; }

int PackedRecords::RecordBits() const {
  int bits = 0;
  for (int width : widths) bits += width;
  return bits;
}

// A record starts at record × RecordBits; the widths of earlier fields are added to that. With
// widths {3, 5}, field 1 of record 2 starts at bit 19. A field 0 bits wide reads back as its
// minimum.
int PackedRecords::Field(size_t record, int field) const {
  size_t position = record * static_cast<size_t>(RecordBits());
  for (int before = 0; before < field; ++before) position += static_cast<size_t>(widths[before]);
  uint32_t value = 0;
  for (int bit = 0; bit < widths[field]; ++bit, ++position) {
    value = value << 1 | ((bytes[position / 8] >> (7 - position % 8)) & 1u);
  }
  return minimums[field] + static_cast<int>(value);
}

// Values past the last whole record are dropped by the division. With no records, every width
// stays 0 and no bytes are allocated.
PackedRecords PackRecords(std::span<const int> values, int fieldCount) {
  PackedRecords packed;
  packed.fieldCount = fieldCount;
  packed.count = values.size() / static_cast<size_t>(fieldCount);
  packed.minimums.assign(static_cast<size_t>(fieldCount), 0);
  packed.widths.assign(static_cast<size_t>(fieldCount), 0);
  for (int field = 0; field < fieldCount && packed.count > 0; ++field) {
    int low = values[field], high = values[field];
    for (size_t record = 0; record < packed.count; ++record) {
      low = std::min(low, values[record * fieldCount + field]);
      high = std::max(high, values[record * fieldCount + field]);
    }
    packed.minimums[field] = low;
    // Field values 10, 12 and 17 give minimum 10 and the largest offset 7, so 3 bits.
    packed.widths[field] = BitsFor(static_cast<uint32_t>(high - low));
  }
  packed.bytes.assign(BytesFor(packed.count * static_cast<size_t>(packed.RecordBits())), 0);
  size_t position = 0;
  for (size_t record = 0; record < packed.count; ++record) {
    for (int field = 0; field < fieldCount; ++field) {
      const uint32_t value = static_cast<uint32_t>(values[record * fieldCount + field] - packed.minimums[field]);
      for (int bit = packed.widths[field] - 1; bit >= 0; --bit, ++position) {
        if (value >> bit & 1u) packed.bytes[position / 8] |= static_cast<uint8_t>(0x80 >> position % 8);
      }
    }
  }
  return packed;
}

// Glyph numbers that no character uses stay in the arrays with advance 0 and a default InkBox, so
// that the index is the glyph number. glyphEnd must be set before CompressAdvances, which sizes
// run starts by it.
CompactCharMap CompactCharMapOf(std::span<const MappedChar> glyphs) {
  CompactCharMap map;
  SplitIntoRangesAndSingles({glyphs.begin(), glyphs.end()}, map);
  for (const MappedChar& glyph : glyphs) map.glyphEnd = std::max(map.glyphEnd, static_cast<uint32_t>(glyph.glyph) + 1);
  std::vector<int> advances(map.glyphEnd, 0);
  std::vector<InkBox> boxes(map.glyphEnd);
  for (const MappedChar& glyph : glyphs) {
    // The device reads an advance as a byte; only a --cell wider than the font's
    // size lets a glyph's advance pass 255.
    advances[static_cast<size_t>(glyph.glyph)] = std::min(glyph.advance, kMaxAdvance);
    boxes[static_cast<size_t>(glyph.glyph)] = glyph.ink;
  }
  CompressAdvances(advances, map);
  PackBoxes(boxes, map);
  return map;
}

}  // namespace cutimage
