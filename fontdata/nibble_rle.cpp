#include "fontdata/nibble_rle.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "fontdata/font_header.h"

namespace cutimage {
namespace {

constexpr uint8_t kMaxRunLength = 15;
// The payload is coded in slices of this many bytes (a multiple of 8).
constexpr size_t kSliceSize = size_t{16} << 10;
// Decoding stores eight bytes for every run, up to this far past the last byte.
constexpr size_t kRunStoreSlack = 16;

void PutSizeField(std::vector<uint8_t>& file, uint32_t size) {
  for (size_t i = 0; i < 4; ++i) file[kSizeFieldOffset + i] = static_cast<uint8_t>(size >> (8 * i));
}

// The header of the rewritten file: bytes 0 to 11 of the input with a new marker;
// the size field is filled in once the payload is known.
std::vector<uint8_t> RewrittenHeader(std::span<const uint8_t> file, uint8_t marker) {
  std::vector<uint8_t> out(file.begin(), file.begin() + kFontHeaderSize);
  out[kCompressedMarkerOffset] = marker;
  return out;
}

std::string HexByte(uint8_t value) {
  const char* digits = "0123456789ABCDEF";
  return {'0', 'x', digits[value >> 4], digits[value & 0x0F]};
}

// Sum of the run counts; refuses a run byte whose count is 0.
Result<uint64_t> CountNibbles(std::span<const uint8_t> runs) {
  uint64_t nibbles = 0;
  bool countOfZero = false;
  for (uint8_t run : runs) {  // one pass without an early exit, which the compiler vectorises
    nibbles += run >> 4;
    countOfZero |= run < 0x10;
  }
  if (!countOfZero) return nibbles;
  const size_t i = static_cast<size_t>(std::find_if(runs.begin(), runs.end(), [](uint8_t run) { return run < 0x10; }) -
                                       runs.begin());
  return Fail("run byte " + HexByte(runs[i]) + " at offset " + std::to_string(kFontHeaderSize + i) +
              " has a count of 0");
}

uint64_t LoadBigEndian64(const uint8_t* bytes) {
  uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = value << 8 | bytes[i];
  return value;
}

uint8_t* PutFullRuns(uint8_t* next, unsigned value, uint64_t count) {
  for (; count > 0; --count) *next++ = static_cast<uint8_t>(kMaxRunLength << 4 | value);
  return next;
}

// The run bytes of length nibbles (at least one) of value: runs of 15, then the rest.
uint8_t* PutRuns(uint8_t* next, unsigned value, uint64_t length) {
  const uint64_t fullRuns = (length - 1) / kMaxRunLength;
  next = PutFullRuns(next, value, fullRuns);
  *next++ = static_cast<uint8_t>((length - fullRuns * kMaxRunLength) << 4 | value);
  return next;
}

}  // namespace

std::vector<uint8_t> CompressFontBytes(std::span<const uint8_t> file) {
  if (file.size() < kFontHeaderSize) return {};
  std::span<const uint8_t> payload = file.subspan(kFontHeaderSize);
  std::vector<uint8_t> out = RewrittenHeader(file, kCompressedMarker);
  // At worst one run byte per nibble: the room is reserved, but only taken (and
  // cleared) slice by slice as the runs need it.
  out.reserve(kFontHeaderSize + 2 * payload.size());
  size_t used = kFontHeaderSize;
  if (!payload.empty()) {
    // A run starts at every nibble that differs from the one before it; the
    // nibbles are compared sixteen at a time.
    unsigned value = payload[0] >> 4;
    uint64_t runStart = 0;  // nibble positions
    uint64_t position = 0;
    unsigned lastNibble = value;
    const uint8_t* in = payload.data();
    const uint8_t* const end = in + payload.size();
    while (in < end) {
      const size_t slice = std::min<size_t>(kSliceSize, size_t(end - in));
      // Runs of 15 of the run still open are written now, leaving it at most 15
      // nibbles long, so that the slice's runs take at most one byte per nibble and
      // one more.
      const uint64_t open = position - runStart;
      const uint64_t fullRuns = open > 0 ? (open - 1) / kMaxRunLength : 0;
      out.resize(std::max<uint64_t>(out.size(), used + fullRuns + 2 * slice + 2));
      uint8_t* next = PutFullRuns(out.data() + used, value, fullRuns);
      runStart += fullRuns * kMaxRunLength;
      const uint8_t* const sliceEnd = in + slice;
      for (; sliceEnd - in >= 8; in += 8, position += 16) {
        const uint64_t nibbles = LoadBigEndian64(in);  // the first nibble on top
        const uint64_t differ = nibbles ^ (nibbles >> 4 | uint64_t{lastNibble} << 60);
        uint64_t starts = (differ | differ << 1 | differ << 2 | differ << 3) & 0x8888888888888888ull;
        while (starts != 0) {
          const int top = std::countl_zero(starts);
          next = PutRuns(next, value, position + unsigned(top) / 4 - runStart);
          runStart = position + unsigned(top) / 4;
          value = unsigned(nibbles >> (60 - top)) & 0x0F;
          starts ^= uint64_t{1} << (63 - top);
        }
        lastNibble = unsigned(nibbles) & 0x0F;
      }
      for (; in < sliceEnd; ++in, position += 2) {
        for (unsigned k = 0; k < 2; ++k) {
          const unsigned nibble = k == 0 ? *in >> 4 : *in & 0x0Fu;
          if (nibble == value) continue;
          next = PutRuns(next, value, position + k - runStart);
          runStart = position + k;
          value = nibble;
        }
        lastNibble = *in & 0x0Fu;
      }
      used = size_t(next - out.data());
    }
    const uint64_t last = position - runStart;
    out.resize(std::max<uint64_t>(out.size(), used + last / kMaxRunLength + 1));
    used = size_t(PutRuns(out.data() + used, value, last) - out.data());
  }
  out.resize(used);
  PutSizeField(out, static_cast<uint32_t>(used - kFontHeaderSize));
  return out;
}

Result<std::vector<uint8_t>> DecompressFontBytes(std::span<const uint8_t> file) {
  if (file.size() < kFontHeaderSize) return Fail("shorter than the 16-byte font data header");
  if (file[kCompressedMarkerOffset] != kCompressedMarker) return Fail("not a compressed font data file");
  std::span<const uint8_t> runs = file.subspan(kFontHeaderSize);
  Result<uint64_t> nibbles = CountNibbles(runs);
  if (!nibbles) return Fail(nibbles.error());
  const uint64_t decodedSize = *nibbles / 2;  // an unpaired last nibble is dropped
  if (decodedSize > UINT32_MAX) return Fail("decompressed data too large for a font data file");
  std::vector<uint8_t> out = RewrittenHeader(file, 0);
  out.resize(kFontHeaderSize + decodedSize + kRunStoreSlack);
  uint8_t* next = out.data() + kFontHeaderSize;
  unsigned pending = 0;  // 1 when a high nibble, pendingValue, waits for its low half
  unsigned pendingValue = 0;
  for (uint8_t run : runs) {
    const unsigned count = run >> 4;
    const unsigned value = run & 0x0Fu;
    // Without branches: the byte a pending nibble waits for is completed (or, with
    // none pending, overwritten next), then whole bytes of the value are stored
    // eight at a time, of which count / 2 are kept.
    *next = static_cast<uint8_t>(pendingValue << 4 | value);
    const uint64_t fill = 0x1111111111111111ull * value;
    std::memcpy(next + pending, &fill, sizeof fill);
    const unsigned rest = count - pending;
    next += pending + rest / 2;
    pending = rest % 2;
    pendingValue = value;
  }
  out.resize(kFontHeaderSize + decodedSize);
  PutSizeField(out, static_cast<uint32_t>(decodedSize));
  return out;
}

}  // namespace cutimage
