// The conversion tables of the legacy encodings, generated at build time from the
// C library's iconv (fontsheet/encoding_tables.py) and compiled in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cutimage {

inline constexpr uint32_t kListedRun = 0x80000000;  // a run's start indexes kEncodingListedCharacters

// Codes first to first + count - 1: characters start to start + count - 1, or, with
// kListedRun set, the characters listed from index start & ~kListedRun on.
struct EncodingRun {
  uint16_t first;
  uint16_t count;
  uint32_t start;
};

// How an encoding's codes are laid out, and written in a text.
enum class EncodingShape {
  SingleByte,  // 0x00 to 0xFF
  Set94x94,    // row and cell from 0x21 to 0x7E (0x2121 to 0x7E7E); in a text with the high bits set (EUC)
  Gbk,         // bytes below 0x80 alone; lead 0x81 to 0xFE, trail 0x40 to 0xFE but 0x7F
  Big5,        // bytes below 0x80 alone; lead 0xA1 to 0xF9, trail 0x40 to 0x7E and 0xA1 to 0xFE
};

struct EncodingTable {
  const char* name;         // "GB2312", "ISO8859-5"
  EncodingShape shape;
  const EncodingRun* runs;  // sorted by code
  size_t runCount;
  size_t mappedCodes;       // codes with a character
};

extern const uint16_t kEncodingListedCharacters[];
extern const EncodingTable kEncodingTables[];
extern const size_t kEncodingTableCount;
extern const size_t kEncodingTableBytes;

}  // namespace cutimage
