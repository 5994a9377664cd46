#include "fontdata/bit_depth.h"

#include <array>

#include "fontdata/font_header.h"
#include "fontdata/glyph_line.h"

namespace cutimage {
namespace {

// The pixel codes of both pixels of a 4-bit byte, high pixel first, side by side.
using PairCodeTable = std::array<uint8_t, 256>;

constexpr PairCodeTable MakePairCodeTable(int bits) {
  PairCodeTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    const uint8_t high = PixelCode(static_cast<uint8_t>(byte >> 4), bits);
    const uint8_t low = PixelCode(static_cast<uint8_t>(byte & 0x0F), bits);
    table[byte] = static_cast<uint8_t>((high << bits) | low);
  }
  return table;
}

constexpr PairCodeTable kPairCodes1 = MakePairCodeTable(1);
constexpr PairCodeTable kPairCodes2 = MakePairCodeTable(2);

// When a line fills whole bytes at the new depth there is no line end to fill in,
// and the payload reduces as one stream: 4 bytes to 1 at 1 bit, 2 bytes to 1 at 2 bits.
bool LinesFillWholeBytes(uint32_t width, int bits) { return width % (8u / unsigned(bits)) == 0; }

void ReduceStream(const uint8_t* in, size_t outBytes, int bits, uint8_t* out) {
  if (bits == 1) {
    for (size_t i = 0; i < outBytes; ++i, in += 4) {
      out[i] = static_cast<uint8_t>(kPairCodes1[in[0]] << 6 | kPairCodes1[in[1]] << 4 | kPairCodes1[in[2]] << 2 |
                                    kPairCodes1[in[3]]);
    }
    return;
  }
  for (size_t i = 0; i < outBytes; ++i, in += 2) {
    out[i] = static_cast<uint8_t>(kPairCodes2[in[0]] << 4 | kPairCodes2[in[1]]);
  }
}

}  // namespace

void ReduceGlyphLine(const uint8_t* in, uint32_t width, int bits, uint8_t* out) {
  const PairCodeTable& pairCodes = bits == 1 ? kPairCodes1 : kPairCodes2;
  const unsigned pairBits = 2u * unsigned(bits);  // divides 8: pairs never straddle an output byte
  const uint32_t pairs = width / 2;
  unsigned pending = 0;  // codes of the byte under construction, right-aligned
  unsigned pendingBits = 0;
  for (uint32_t i = 0; i < pairs; ++i) {
    pending = (pending << pairBits) | pairCodes[in[i]];
    pendingBits += pairBits;
    if (pendingBits == 8) {
      *out++ = static_cast<uint8_t>(pending);
      pending = 0;
      pendingBits = 0;
    }
  }
  uint8_t lastCode = 0;
  if (width % 2 != 0) {  // the last pixel is the high nibble of one more byte
    lastCode = PixelCode(in[pairs] >> 4, bits);
    pending = (pending << bits) | lastCode;
    pendingBits += unsigned(bits);
  } else if (pairs > 0) {
    lastCode = PixelCode(in[pairs - 1] & 0x0F, bits);
  }
  if (pendingBits > 0) {
    const uint8_t partial = static_cast<uint8_t>(pending << (8 - pendingBits));
    *out = FillLineEnd(partial, int(pendingBits) / bits, bits, lastCode);
  }
}

Result<std::vector<uint8_t>> ReduceFontBytes(std::span<const uint8_t> file, int bits) {
  const int depth = bits == 1 ? 1 : 2;
  std::optional<FontBinHeader> input = ParseFontHeader(file);
  if (!input) return Fail("file shorter than the " + std::to_string(kFontHeaderSize) + "-byte header");
  const uint32_t width = input->glyphWidth;
  const uint64_t lines = uint64_t{input->glyphCount} * input->glyphHeight;
  const uint32_t inLength = LineLength(width, 4);
  const uint64_t expected = lines * inLength;
  const uint64_t payload = file.size() - kFontHeaderSize;
  if (payload < expected) {
    return Fail("payload shorter than its header says (" + std::to_string(expected) + " bytes for " +
                std::to_string(input->glyphCount) + " glyphs of " + std::to_string(width) + " x " +
                std::to_string(input->glyphHeight) + ", the file has " + std::to_string(payload) + ")");
  }

  const uint32_t outLength = LineLength(width, uint32_t(depth));
  std::vector<uint8_t> reduced;
  reduced.reserve(kFontHeaderSize + lines * outLength);
  AppendFontHeader(MakePlainHeader(input->glyphCount, input->glyphWidth, input->glyphHeight, depth), reduced);
  reduced.resize(kFontHeaderSize + lines * outLength);
  const uint8_t* in = file.data() + kFontHeaderSize;
  uint8_t* out = reduced.data() + kFontHeaderSize;
  if (LinesFillWholeBytes(width, depth)) {
    ReduceStream(in, lines * outLength, depth, out);
    return reduced;
  }
  for (uint64_t line = 0; line < lines; ++line, in += inLength, out += outLength) {
    ReduceGlyphLine(in, width, depth, out);
  }
  return reduced;
}

}  // namespace cutimage
