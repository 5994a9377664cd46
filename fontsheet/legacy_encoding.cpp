/*
 * Maps codes of a legacy encoding to Unicode and enumerates its code space in the order a raw
 * glyph file holds it. Each EncodingTable holds runs sorted by first code; ToUnicode
 * binary-searches them, and a run either counts characters up from its start or indexes the shared
 * listed-character array. FindLegacyEncoding compares names after NameKey folds them, first
 * against the tables' own names, then against the alias list.
 */
#include "fontsheet/legacy_encoding.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace cutimage {
namespace {

constexpr uint32_t kSet94First = 0x21;  // row and cell of a 94 x 94 set: 0x21 to 0x7E
constexpr uint32_t kSet94Size = 94;
constexpr uint32_t kGbkFirstLead = 0x81, kGbkLeads = 126, kGbkTrailsPerLead = 190;
constexpr uint32_t kBig5FirstLead = 0xA1, kBig5Leads = 89, kBig5TrailsPerLead = 157;
constexpr uint32_t kBig5LowTrails = 63;  // 0x40 to 0x7E, then 0xA1 to 0xFE

// "GB2312.1980-0" -> "GB23120", "iso-8859-5" -> "ISO88595": the registry's year
// (the part from a dot to the dash) dropped, then only letters and digits, upper case.
std::string NameKey(std::string_view name) {
  std::string key;
  bool inYear = false;
  for (char c : name) {
    if (c == '.') inYear = true;
    if (c == '-') inYear = false;
    if (!inYear && std::isalnum(static_cast<unsigned char>(c))) key += char(std::toupper(static_cast<unsigned char>(c)));
  }
  return key;
}

// Names users and fonts give the encodings besides their own.
struct Alias {
  const char* key;    // as NameKey writes it
  const char* table;  // the table's name
};
// Keys are written already folded so they compare directly with NameKey's output; tables are
// checked before aliases, so an alias never hides a table's own name.
constexpr std::array kAliases = {
    Alias{"ASCII", "ISO646-IRV"},   Alias{"USASCII", "ISO646-IRV"}, Alias{"ISO646", "ISO646-IRV"},
    Alias{"ISO646US", "ISO646-IRV"}, Alias{"JISX02010", "JISX0201"}, Alias{"GB23120", "GB2312"},
    Alias{"EUCCN", "GB2312"},        Alias{"JISX02080", "JISX0208"}, Alias{"EUCJP", "JISX0208"},
    Alias{"JISX02120", "JISX0212"},  Alias{"KSC56010", "KSC5601"},   Alias{"KSX1001", "KSC5601"},
    Alias{"KSX10010", "KSC5601"},    Alias{"EUCKR", "KSC5601"},      Alias{"GBK0", "GBK"},
    Alias{"CP936", "GBK"},           Alias{"BIG50", "BIG5"},
};

// Exact match against a table's own name, as the alias list writes it.
const EncodingTable* TableNamed(std::string_view name) {
  for (size_t i = 0; i < kEncodingTableCount; ++i) {
    if (name == kEncodingTables[i].name) return &kEncodingTables[i];
  }
  return nullptr;
}

}  // namespace

char32_t LegacyEncoding::ToUnicode(uint32_t code) const {
  const EncodingRun* begin = table_->runs;
  const EncodingRun* end = begin + table_->runCount;
  // The last run that starts at or before code.
  const EncodingRun* after =
      std::upper_bound(begin, end, code, [](uint32_t value, const EncodingRun& run) { return value < run.first; });
  // A code below the first run's first code maps to nothing.
  if (after == begin) return kNoCharacter;
  const EncodingRun& run = *(after - 1);
  const uint32_t offset = code - run.first;
  // Codes in the gap after a run map to nothing: with a run of first 0x41 and count 26, code 0x60
  // has offset 31 and fails, while 0x43 maps to start + 2.
  if (offset >= run.count) return kNoCharacter;
  // A listed run's start, with the flag cleared, indexes the shared character list.
  if (run.start & kListedRun) return kEncodingListedCharacters[(run.start & ~kListedRun) + offset];
  return run.start + offset;
}

uint32_t LegacyEncoding::CodeSpaceSize() const {
  switch (Shape()) {
    case EncodingShape::SingleByte: return 256;
    // 94 x 94 = 8836 codes; GBK 126 leads of 190 trails = 23940; Big5 89 x 157 = 13973.
    case EncodingShape::Set94x94: return kSet94Size * kSet94Size;
    case EncodingShape::Gbk: return kGbkLeads * kGbkTrailsPerLead;
    case EncodingShape::Big5: return kBig5Leads * kBig5TrailsPerLead;
  }
  return 0;
}

uint32_t LegacyEncoding::CodeAt(uint32_t position) const {
  switch (Shape()) {
    case EncodingShape::SingleByte: return position;
    case EncodingShape::Set94x94:
      // Row major: position 95 is row 1, cell 1, code 0x2222.
      return (kSet94First + position / kSet94Size) << 8 | (kSet94First + position % kSet94Size);
    case EncodingShape::Gbk: {
      const uint32_t trail = 0x40 + position % kGbkTrailsPerLead;
      // Trails run from 0x40 and skip 0x7F: position 63 would be 0x7F and becomes 0x80, code
      // 0x8180; the last trail, 189, becomes 0xFE, and position 190 starts lead 0x82.
      return (kGbkFirstLead + position / kGbkTrailsPerLead) << 8 | (trail >= 0x7F ? trail + 1 : trail);
    }
    case EncodingShape::Big5: {
      const uint32_t trail = position % kBig5TrailsPerLead;
      return (kBig5FirstLead + position / kBig5TrailsPerLead) << 8 |
             (trail < kBig5LowTrails ? 0x40 + trail : 0xA1 + trail - kBig5LowTrails);
    }
  }
  return 0;
}

Result<LegacyEncoding> FindLegacyEncoding(std::string_view name) {
  const std::string key = NameKey(name);
  for (size_t i = 0; i < kEncodingTableCount; ++i) {
    // Table names are folded too, so "iso-8859-5" meets "ISO8859-5".
    if (key == NameKey(kEncodingTables[i].name)) return LegacyEncoding(kEncodingTables[i]);
  }
  for (const Alias& alias : kAliases) {
    if (key == alias.key) return LegacyEncoding(*TableNamed(alias.table));
  }
  // The refusal lists the tables' names only, not the aliases.
  return Fail("unknown encoding \"" + std::string(name) + "\"; known: " + KnownEncodingNames());
}

std::string KnownEncodingNames() {
  std::string names;
  for (size_t i = 0; i < kEncodingTableCount; ++i) names += (i > 0 ? ", " : "") + std::string(kEncodingTables[i].name);
  return names;
}

}  // namespace cutimage
