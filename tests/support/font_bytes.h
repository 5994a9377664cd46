// Font data files built byte by byte for tests: the 16 header bytes, then the payload.
#pragma once

#include <cstdint>
#include <vector>

namespace cutimage::testing {

// count glyphs of width x height at bits per pixel (4, 2 or 1), plain or compressed
// (marker 0x44), followed by payload; the size field holds the payload's length
// unless sizeField is given.
inline std::vector<uint8_t> FontFileBytes(uint16_t count, uint8_t width, uint8_t height, int bits, bool compressed,
                                          const std::vector<uint8_t>& payload, int64_t sizeField = -1) {
  const uint32_t size = sizeField < 0 ? uint32_t(payload.size()) : uint32_t(sizeField);
  const uint8_t bitsCode = bits == 4 ? 2 : bits == 2 ? 1 : 0;
  std::vector<uint8_t> file = {uint8_t(count), uint8_t(count >> 8), width, height, 'K', 'V', 0x00, 0x01,
                               uint8_t(compressed ? 0x44 : 0x00), bitsCode, 0x00, 0x00,
                               uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)};
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

// A plain payload as greedy nibble runs, written out independently of the
// compressor under test: the longest run of one nibble, at most 15, at a time.
inline std::vector<uint8_t> NibbleRuns(const std::vector<uint8_t>& plain) {
  std::vector<uint8_t> nibbles, runs;
  for (uint8_t byte : plain) nibbles.insert(nibbles.end(), {uint8_t(byte >> 4), uint8_t(byte & 0x0F)});
  for (size_t at = 0; at < nibbles.size();) {
    size_t count = 1;
    while (count < 15 && at + count < nibbles.size() && nibbles[at + count] == nibbles[at]) ++count;
    runs.push_back(uint8_t(count << 4 | nibbles[at]));
    at += count;
  }
  return runs;
}

}  // namespace cutimage::testing
