/*
 * Reads pair kerning from a font's GPOS or legacy kern table bytes, for only the glyphs asked
 * about. Every read goes through Table, which turns an out-of-range offset or too much work into
 * one recorded problem and answers 0 from then on, so the walkers check ok() or Has() and stop
 * instead of validating each offset ahead. ReadGposKerning finds the kern lookups under the first
 * Latin script, then reads each pair adjustment subtable (list or class form) through ForCovered
 * and ClassesOf, with one LookupPairs per lookup deciding which subtable answers a pair.
 * ReadPairKerning falls back to the legacy table only when GPOS has no kern feature, and Summed
 * merges the results.
 */
#include "fontsheet/kerning.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <unordered_set>

namespace cutimage {
namespace {

// Packs a four-letter tag with its first letter in the high byte, the way the tag's bytes read
// through Table::U32; the array size 5 admits the literal's terminating null, which is ignored.
constexpr uint32_t Tag(const char (&name)[5]) {
  return uint32_t{static_cast<uint8_t>(name[0])} << 24 | uint32_t{static_cast<uint8_t>(name[1])} << 16 |
         uint32_t{static_cast<uint8_t>(name[2])} << 8 | uint32_t{static_cast<uint8_t>(name[3])};
}

constexpr uint32_t kKernFeature = Tag("kern");
// The scripts a shaper looks under for Latin text, in its order.
constexpr uint32_t kLatinScripts[] = {Tag("latn"), Tag("DFLT"), Tag("dflt")};
// The required feature index a language system holds when it has no required feature.
constexpr uint16_t kNoRequiredFeature = 0xFFFF;
// Lookup types: pair adjustment, and extension, whose subtables each wrap one subtable of another
// type behind a 32-bit offset.
constexpr uint16_t kPairAdjustment = 2;
constexpr uint16_t kExtension = 9;
// Bits of a value format, in the order their fields lie in a value record, so XAdvance comes after
// whichever placement fields are present.
constexpr uint16_t kValueXPlacement = 0x0001;
constexpr uint16_t kValueYPlacement = 0x0002;
constexpr uint16_t kValueXAdvance = 0x0004;
constexpr uint16_t kValueFields = 0x00FF;  // the eight fields of a value record, two bytes each
// Coverage bits of a legacy subtable; only subtables with the horizontal bit and neither of the
// other two are read.
constexpr uint16_t kLegacyHorizontal = 0x0001;
constexpr uint16_t kLegacyMinimum = 0x0002;
constexpr uint16_t kLegacyCrossStream = 0x0004;
constexpr size_t kLegacySubtableHeader = 6;  // version, length, coverage
constexpr size_t kLegacyPairsStart = 8;      // pair count, search range, entry selector, range shift
constexpr size_t kLegacyPairSize = 6;        // left, right, value
// Records a damaged table could send the reader through again and again (many
// lookups naming one subtable): far above any real font's, far below a hang.
constexpr uint64_t kWorkLimit = uint64_t{1} << 26;

// A big-endian table whose reads past its end mark it damaged and answer 0, so
// that every loop stops at the first bad offset.
class Table {
 public:
  Table(std::span<const uint8_t> bytes, const char* name) : bytes_(bytes), name_(name) {}

  // Once the table is marked damaged, Has fails at once, so every read answers 0 whatever its
  // offset.
  uint16_t U16(size_t at) {
    if (!Has(at, 2)) return 0;
    return static_cast<uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
  }
  int16_t S16(size_t at) { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(size_t at) { return uint32_t{U16(at)} << 16 | U16(at + 2); }

  // Written as a subtraction so at + length cannot overflow: at 0 and length SIZE_MAX on a
  // 100-byte table gives 100 < SIZE_MAX, which is how callers mark a table damaged by hand. The
  // first problem is kept; later ones never overwrite it.
  bool Has(size_t at, size_t length) {
    if (!problem_.empty()) return false;
    if (at > bytes_.size() || bytes_.size() - at < length) {
      problem_ = "the " + std::string(name_) + " table is damaged: it ends at byte " + std::to_string(bytes_.size()) +
                 ", before the record at byte " + std::to_string(at);
      return false;
    }
    return true;
  }
  // Counts records read; too many is a damaged table too.
  bool Work(uint64_t records) {
    // The count only grows; ForCovered, ClassesOf and the readers charge their loops to it, so the
    // total bounds the whole walk of one table.
    work_ += records;
    if (work_ > kWorkLimit && problem_.empty()) {
      problem_ = "the " + std::string(name_) + " table is damaged: its kerning lookups go round too often";
    }
    return problem_.empty();
  }
  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }

 private:
  std::span<const uint8_t> bytes_;
  const char* name_;
  std::string problem_;
  uint64_t work_ = 0;
};

// The glyphs asked about, for membership at a glance.
class GlyphSet {
 public:
  // One flag per possible glyph number, 65536 of them, so Has costs one lookup however many glyphs
  // are asked about; ForRange assumes glyphs sorted ascending.
  explicit GlyphSet(std::span<const uint16_t> glyphs) : glyphs_(glyphs), member_(size_t{1} << 16) {
    for (uint16_t glyph : glyphs) member_[glyph] = true;
  }
  bool Has(uint16_t glyph) const { return member_[glyph]; }
  std::span<const uint16_t> All() const { return glyphs_; }
  // Calls visit(glyph) for the glyphs asked about from first to last; answers how many.
  template <typename Visit>
  size_t ForRange(uint16_t first, uint16_t last, Visit visit) const {
    size_t visited = 0;
    // Starts at the first asked glyph not below first: with glyphs 5, 9, 40 and the range 8 to 39
    // it visits only 9, so a range spanning thousands of unasked glyphs costs one search.
    for (auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), first); it != glyphs_.end() && *it <= last; ++it) {
      visit(*it);
      ++visited;
    }
    return visited;
  }

 private:
  std::span<const uint16_t> glyphs_;
  std::vector<bool> member_;
};

using Key = uint32_t;
// Left in the high 16 bits, so ordering keys orders by left then right: left 0x24, right 0x25
// gives 0x00240025.
Key PairKey(uint16_t left, uint16_t right) { return uint32_t{left} << 16 | right; }

// Calls visit(glyph, coverageIndex) for each glyph asked about that the coverage table lists.
template <typename Visit>
void ForCovered(Table& table, size_t coverage, const GlyphSet& glyphs, Visit visit) {
  // Format 1 lists glyphs, each one's position being its coverage index; format 2 lists ranges of
  // first glyph, last glyph and the index of the first. Any other format covers nothing.
  const uint16_t format = table.U16(coverage);
  const uint16_t count = table.U16(coverage + 2);
  // A read past the end has already marked the table, so ok() catches a coverage offset outside
  // it.
  if (!table.ok() || !table.Work(count)) return;
  if (format == 1) {
    // The whole glyph array is checked once so no read inside the loop can fail halfway.
    if (!table.Has(coverage + 4, size_t{count} * 2)) return;
    for (uint16_t i = 0; i < count; ++i) {
      const uint16_t glyph = table.U16(coverage + 4 + size_t{i} * 2);
      if (glyphs.Has(glyph)) visit(glyph, i);
    }
  } else if (format == 2) {
    if (!table.Has(coverage + 4, size_t{count} * 6)) return;
    for (uint16_t i = 0; i < count; ++i) {
      const size_t range = coverage + 4 + size_t{i} * 6;
      const uint16_t first = table.U16(range), last = table.U16(range + 2), startIndex = table.U16(range + 4);
      // A reversed range covers nothing and is skipped, not treated as damage.
      if (first > last) continue;
      const size_t seen = glyphs.ForRange(first, last, [&](uint16_t glyph) {
        // Counted from the range's start index: range 0x41 to 0x5A with start index 10 gives glyph
        // 0x43 the index 12.
        visit(glyph, static_cast<uint32_t>(startIndex) + (glyph - first));
      });
      // Charged by the glyphs actually visited, so many overlapping ranges over asked glyphs still
      // reach the limit.
      if (!table.Work(seen)) return;
    }
  }
}

// The class of each glyph asked about, in their order; 0 for those the class table does not list.
std::vector<uint16_t> ClassesOf(Table& table, size_t classDef, const GlyphSet& glyphs) {
  std::span<const uint16_t> all = glyphs.All();
  // Charged up front for the result, which holds one entry per asked glyph on every call.
  if (!table.Work(all.size())) return {};
  std::vector<uint16_t> classes(all.size(), 0);
  // Called only with glyphs ForRange found among the asked ones, so the position it returns is
  // theirs.
  const auto position = [&](uint16_t glyph) {
    return static_cast<size_t>(std::lower_bound(all.begin(), all.end(), glyph) - all.begin());
  };
  const uint16_t format = table.U16(classDef);
  if (format == 1) {
    // Format 1: a start glyph and one class per following glyph. The last glyph is clamped to
    // 0xFFFF because ForRange takes 16-bit bounds: start 0xFFFE with 5 classes would otherwise
    // pass the end.
    const uint16_t first = table.U16(classDef + 2), count = table.U16(classDef + 4);
    if (count == 0 || !table.Has(classDef + 6, size_t{count} * 2) || !table.Work(count)) return classes;
    const uint32_t last = std::min<uint32_t>(0xFFFF, uint32_t{first} + count - 1);
    glyphs.ForRange(first, static_cast<uint16_t>(last), [&](uint16_t glyph) {
      // The class array was bounds-checked above and glyph - first stays below count: start 0x41,
      // count 3 gives glyph 0x42 the entry at classDef + 8.
      classes[position(glyph)] = table.U16(classDef + 6 + static_cast<size_t>(glyph - first) * 2);
    });
  } else if (format == 2) {
    // Format 2: ranges of first glyph, last glyph and class; where ranges overlap, a later one
    // overwrites an earlier one's class.
    const uint16_t count = table.U16(classDef + 2);
    if (!table.Has(classDef + 4, size_t{count} * 6) || !table.Work(count)) return classes;
    for (uint16_t i = 0; i < count; ++i) {
      const size_t range = classDef + 4 + size_t{i} * 6;
      const uint16_t first = table.U16(range), last = table.U16(range + 2), value = table.U16(range + 4);
      if (first > last) continue;
      const size_t seen = glyphs.ForRange(first, last, [&](uint16_t glyph) { classes[position(glyph)] = value; });
      // Stops at the limit with the classes found so far; the table is damaged then, and the
      // caller checks ok() before using them.
      if (!table.Work(seen)) break;
    }
  }
  return classes;
}

// Two bytes per field the format names: 0x0005 (XPlacement and XAdvance) gives 4 bytes; bits above
// the eight fields are ignored.
size_t ValueRecordSize(uint16_t format) { return size_t{2} * std::popcount(static_cast<unsigned>(format & kValueFields)); }

// The advance a value record adds to its glyph; 0 when the record has none.
int32_t ValueXAdvance(Table& table, size_t record, uint16_t format) {
  if ((format & kValueXAdvance) == 0) return 0;
  // XAdvance follows only the placement fields present: with format 0x0005 it sits at record + 2,
  // with 0x0004 at record itself.
  return table.S16(record + 2 * std::popcount(static_cast<unsigned>(format & (kValueXPlacement | kValueYPlacement))));
}

// One lookup's pairs: each pair is settled by the first subtable that applies to it.
struct LookupPairs {
  // Marks lefts a class subtable has answered for every right glyph, so later subtables of the
  // same lookup leave them alone.
  std::vector<bool> leftSettled = std::vector<bool>(size_t{1} << 16);  // by a class subtable covering it
  // Pairs a list subtable has answered, even with a zero value, so a zero in an earlier subtable
  // still hides a later subtable's value for that pair.
  std::unordered_set<Key> pairSettled;
  bool Settled(uint16_t left, uint16_t right) const { return leftSettled[left] || pairSettled.count(PairKey(left, right)) != 0; }
};

// A pair adjustment subtable of format 1: a list of second glyphs for each first one.
void ReadPairList(Table& table, size_t subtable, const GlyphSet& glyphs, LookupPairs& lookup,
                  std::vector<GlyphKerning>& pairs) {
  // Format 1 layout: coverage offset, value formats of the first and second glyph, pair set count,
  // then pair set offsets, all from the subtable's start. A pair record is the second glyph then
  // both value records, and only the first glyph's XAdvance is taken as kerning.
  const uint16_t coverage = table.U16(subtable + 2);
  const uint16_t format1 = table.U16(subtable + 4), format2 = table.U16(subtable + 6);
  const uint16_t pairSetCount = table.U16(subtable + 8);
  const size_t recordSize = 2 + ValueRecordSize(format1) + ValueRecordSize(format2);
  ForCovered(table, subtable + coverage, glyphs, [&](uint16_t left, uint32_t index) {
    // A covered left past the pair set offsets has no list; a left an earlier class subtable
    // settled is skipped whole.
    if (!table.ok() || index >= pairSetCount || lookup.leftSettled[left]) return;
    const size_t pairSet = subtable + table.U16(subtable + 10 + size_t{index} * 2);
    const uint16_t count = table.U16(pairSet);
    // The pair set's records are checked as one block before the loop and charged by their count.
    if (!table.Has(pairSet + 2, size_t{count} * recordSize) || !table.Work(count)) return;
    for (uint16_t i = 0; i < count; ++i) {
      const size_t record = pairSet + 2 + size_t{i} * recordSize;
      const uint16_t right = table.U16(record);
      if (!glyphs.Has(right) || lookup.Settled(left, right)) continue;
      // Recorded before the value is known, so zero-valued records still settle the pair.
      lookup.pairSettled.insert(PairKey(left, right));
      if (const int32_t value = ValueXAdvance(table, record + 2, format1); value != 0) pairs.push_back({left, right, value});
    }
  });
}

// A pair adjustment subtable of format 2: a value for each class of first glyphs and class of second ones.
void ReadClassPairs(Table& table, size_t subtable, const GlyphSet& glyphs, LookupPairs& lookup,
                    std::vector<GlyphKerning>& pairs) {
  const uint16_t coverage = table.U16(subtable + 2);
  const uint16_t format1 = table.U16(subtable + 4), format2 = table.U16(subtable + 6);
  const uint16_t classDef1 = table.U16(subtable + 8), classDef2 = table.U16(subtable + 10);
  const uint16_t class1Count = table.U16(subtable + 12), class2Count = table.U16(subtable + 14);
  // After the coverage and value formats come the two class definition offsets, the class counts,
  // then a class1Count by class2Count matrix of value record pairs, which is checked whole before
  // any read.
  const size_t recordSize = ValueRecordSize(format1) + ValueRecordSize(format2);
  const size_t records = subtable + 16;
  if (!table.Has(records, size_t{class1Count} * class2Count * recordSize)) return;
  std::span<const uint16_t> all = glyphs.All();
  if (!table.Work(class2Count)) return;
  // Classes of every asked glyph, left and right alike, in the order of glyphs.All().
  const std::vector<uint16_t> leftClasses = ClassesOf(table, subtable + classDef1, glyphs);
  const std::vector<uint16_t> rightClasses = ClassesOf(table, subtable + classDef2, glyphs);
  if (!table.ok()) return;
  // Asked glyphs grouped by second-glyph class, so each nonzero matrix entry expands straight to
  // its right glyphs; glyphs the second class table does not list fall into class 0, and a class
  // at or past class2Count into no group.
  std::vector<std::vector<uint16_t>> byRightClass(class2Count);
  for (size_t i = 0; i < all.size(); ++i) {
    if (rightClasses[i] < class2Count) byRightClass[rightClasses[i]].push_back(all[i]);
  }
  ForCovered(table, subtable + coverage, glyphs, [&](uint16_t left, uint32_t) {
    if (!table.ok() || lookup.leftSettled[left]) return;
    // ForCovered only passes asked glyphs, so this search finds the left's own position.
    const size_t at = static_cast<size_t>(std::lower_bound(all.begin(), all.end(), left) - all.begin());
    const uint16_t leftClass = leftClasses[at];
    // A class outside the matrix leaves the left unsettled and open to later subtables.
    if (leftClass >= class1Count || !table.Work(class2Count)) return;
    for (uint16_t rightClass = 0; rightClass < class2Count; ++rightClass) {
      const int32_t value =
          ValueXAdvance(table, records + (size_t{leftClass} * class2Count + rightClass) * recordSize, format1);
      if (value == 0) continue;
      if (!table.Work(byRightClass[rightClass].size())) return;
      for (uint16_t right : byRightClass[rightClass]) {
        // Pairs a list subtable of this lookup already answered keep that answer.
        if (!lookup.pairSettled.count(PairKey(left, right))) pairs.push_back({left, right, value});
      }
    }
    // Set even when every entry was zero: the class subtable has still answered for all pairs of
    // this left.
    lookup.leftSettled[left] = true;
  });
}

// The lookups of the kern feature under the first Latin script the font has, in
// the order they apply; empty when it has none. found says whether there was a kern feature.
std::vector<uint16_t> KernLookups(Table& table, bool& found) {
  found = false;
  // Offsets from the GPOS header: script list at byte 4, feature list at byte 6; ReadGposKerning
  // reads the lookup list at byte 8.
  const uint16_t scriptList = table.U16(4), featureList = table.U16(6);
  const uint16_t scripts = table.U16(scriptList);
  if (!table.Has(scriptList + 2, size_t{scripts} * 6)) return {};
  size_t script = 0;
  // Tries latn, then DFLT, then dflt, and takes the first present; a script position of 0 stands
  // for none found.
  for (uint32_t wanted : kLatinScripts) {
    for (uint16_t i = 0; i < scripts && script == 0; ++i) {
      const size_t record = scriptList + 2 + size_t{i} * 6;
      if (table.U32(record) == wanted) script = scriptList + table.U16(record + 4);
    }
    if (script != 0) break;
  }
  if (script == 0) return {};
  // Only the script's default language system is read; a zero offset means it has none, and so no
  // lookups.
  const uint16_t defaultLanguage = table.U16(script);
  if (defaultLanguage == 0) return {};
  const size_t language = script + defaultLanguage;
  // Language system layout: a reserved offset, the required feature index, the feature count, then
  // the feature indices.
  const uint16_t required = table.U16(language + 2), featureCount = table.U16(language + 4);
  const uint16_t features = table.U16(featureList);
  std::vector<uint16_t> indices;
  // The required feature index joins the listed ones and counts only if its tag is kern.
  if (required != kNoRequiredFeature) indices.push_back(required);
  if (!table.Has(language + 6, size_t{featureCount} * 2)) return {};
  for (uint16_t i = 0; i < featureCount; ++i) indices.push_back(table.U16(language + 6 + size_t{i} * 2));
  std::vector<uint16_t> lookups;
  for (uint16_t index : indices) {
    // Feature indices past the feature list are skipped, not treated as damage.
    if (index >= features) continue;
    const size_t record = featureList + 2 + size_t{index} * 6;
    if (table.U32(record) != kKernFeature) continue;
    // Set by the tag alone, so a kern feature with no lookups still stops the fall-back to the
    // legacy table.
    found = true;
    const size_t feature = featureList + table.U16(record + 4);
    const uint16_t count = table.U16(feature + 2);
    if (!table.Has(feature + 4, size_t{count} * 2)) return {};
    for (uint16_t i = 0; i < count; ++i) lookups.push_back(table.U16(feature + 4 + size_t{i} * 2));
  }
  // Lookups apply in lookup list order, not in the order features name them, and a lookup named by
  // two features is read once.
  std::sort(lookups.begin(), lookups.end());
  lookups.erase(std::unique(lookups.begin(), lookups.end()), lookups.end());
  return lookups;
}

// The pairs of the GPOS kern feature; found says whether the feature is there.
std::vector<GlyphKerning> ReadGposKerning(Table& table, const GlyphSet& glyphs, bool& found) {
  const uint16_t major = table.U16(0);
  // A table too short to hold a version is already damaged; any major version other than 1 is
  // marked damaged too.
  if (table.ok() && major != 1) {
    table.Has(0, SIZE_MAX);  // marks it damaged
    return {};
  }
  const std::vector<uint16_t> lookups = KernLookups(table, found);
  const uint16_t lookupList = table.U16(8);
  const uint16_t lookupCount = table.U16(lookupList);
  std::vector<GlyphKerning> pairs;
  for (uint16_t index : lookups) {
    // Each lookup and each subtable is charged one unit, which bounds these loops even when they
    // read nothing.
    if (!table.Work(1)) break;
    if (index >= lookupCount) continue;
    const size_t lookup = lookupList + table.U16(lookupList + 2 + size_t{index} * 2);
    const uint16_t type = table.U16(lookup), subtables = table.U16(lookup + 4);
    // Only pair adjustment and extension lookups are read; a subtable list running past the table
    // marks it damaged, and the next Work ends the walk.
    if ((type != kPairAdjustment && type != kExtension) || !table.Has(lookup + 6, size_t{subtables} * 2)) continue;
    // Fresh per lookup: each lookup applies on its own, so two lookups' values for one pair are
    // both kept and added in Summed.
    LookupPairs settled;
    for (uint16_t i = 0; i < subtables && table.Work(1); ++i) {
      size_t subtable = lookup + table.U16(lookup + 6 + size_t{i} * 2);
      if (type == kExtension) {
        // Extension subtable: format 1, the type it wraps, then a 32-bit offset from the extension
        // subtable itself; only wrapped pair adjustments are read.
        if (table.U16(subtable) != 1 || table.U16(subtable + 2) != kPairAdjustment) continue;
        subtable += table.U32(subtable + 4);
      }
      const uint16_t format = table.U16(subtable);
      // Subtable formats other than 1 and 2 are passed over.
      if (format == 1) ReadPairList(table, subtable, glyphs, settled, pairs);
      if (format == 2) ReadClassPairs(table, subtable, glyphs, settled, pairs);
    }
  }
  return pairs;
}

// The pairs of the legacy kern table's horizontal pair lists.
std::vector<GlyphKerning> ReadLegacyKerning(Table& table, const GlyphSet& glyphs) {
  std::vector<GlyphKerning> pairs;
  if (table.U16(0) != 0) return pairs;  // another maker's layout of the table: no pairs read from it
  const uint16_t subtables = table.U16(2);
  size_t subtable = 4;
  for (uint16_t i = 0; i < subtables && table.ok(); ++i) {
    const uint16_t length = table.U16(subtable + 2), coverage = table.U16(subtable + 4);
    // The coverage word's high byte is the subtable format, its low byte the kind flags.
    const uint16_t format = coverage >> 8;
    const bool last = i + 1 == subtables;  // its length may have overflowed 16 bits: not needed
    // A length shorter than the subtable header would not move past it, so it marks the table
    // damaged and ends the walk.
    if (!last && length < kLegacySubtableHeader) {
      table.Has(subtable, SIZE_MAX);
      break;
    }
    const bool horizontal = (coverage & kLegacyHorizontal) != 0;
    const bool kept = horizontal && (coverage & (kLegacyMinimum | kLegacyCrossStream)) == 0;
    if (format == 0 && kept) {
      const size_t start = subtable + kLegacySubtableHeader;
      const uint16_t count = table.U16(start);
      // After the subtable header: pair count, three search fields, then six-byte pairs of left,
      // right and signed value, checked and charged as one block.
      if (!table.Has(start + kLegacyPairsStart, size_t{count} * kLegacyPairSize) || !table.Work(count)) break;
      for (uint16_t p = 0; p < count; ++p) {
        const size_t pair = start + kLegacyPairsStart + size_t{p} * kLegacyPairSize;
        const uint16_t left = table.U16(pair), right = table.U16(pair + 2);
        const int16_t value = table.S16(pair + 4);
        // Both glyphs must be among those asked; zero values are dropped here, duplicates are left
        // to Summed.
        if (value != 0 && glyphs.Has(left) && glyphs.Has(right)) pairs.push_back({left, right, value});
      }
    }
    // Subtables of other formats or kinds are passed over by their length; the last one's length
    // is never used.
    subtable += length;
  }
  return pairs;
}

// Sorted by pair, the values of a pair added, zeros dropped.
std::vector<GlyphKerning> Summed(std::vector<GlyphKerning> pairs) {
  // Sorting by PairKey brings each pair's entries together and orders the result by left then
  // right.
  std::sort(pairs.begin(), pairs.end(), [](const GlyphKerning& a, const GlyphKerning& b) {
    return PairKey(a.left, a.right) < PairKey(b.left, b.right);
  });
  std::vector<GlyphKerning> summed;
  for (const GlyphKerning& pair : pairs) {
    if (!summed.empty() && summed.back().left == pair.left && summed.back().right == pair.right) {
      summed.back().value += pair.value;
    } else {
      summed.push_back(pair);
    }
  }
  // Values that cancel drop out: +30 from one lookup and -30 from another leave no pair.
  std::erase_if(summed, [](const GlyphKerning& pair) { return pair.value == 0; });
  return summed;
}

}  // namespace

Result<std::vector<GlyphKerning>> ReadPairKerning(std::span<const uint8_t> gpos, std::span<const uint8_t> kern,
                                                  std::span<const uint16_t> glyphs) {
  const GlyphSet set(glyphs);
  bool found = false;
  // GPOS wins whenever it has a kern feature, even one yielding no pairs for these glyphs; a
  // damaged GPOS is refused, with no fall-back.
  if (!gpos.empty()) {
    Table table(gpos, "GPOS");
    std::vector<GlyphKerning> pairs = ReadGposKerning(table, set, found);
    if (!table.ok()) return Fail(table.problem());
    if (found) return Summed(std::move(pairs));
  }
  // Neither table present gives an empty list, not a failure.
  if (kern.empty()) return std::vector<GlyphKerning>{};
  Table table(kern, "kern");
  std::vector<GlyphKerning> pairs = ReadLegacyKerning(table, set);
  if (!table.ok()) return Fail(table.problem());
  return Summed(std::move(pairs));
}

int KerningPixels(int32_t value, int pixelSize, int unitsPerEm) {
  // A nonpositive units per em gives no kerning instead of dividing by it. Worked: -120 units at
  // 24 pixels and 2048 units per em is -1.406, so -1.
  if (unitsPerEm <= 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(value) * pixelSize / unitsPerEm));
}

}  // namespace cutimage
