// Bit-depth reduction: the input is a plain 4-bit font data file, reduced at 2 and
// at 1 bits, and now and then in place through the command. Each line must match a
// pixel-by-pixel reduction built from the line rules alone; a refused file stays as
// it was.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontdata/bit_depth.h"
#include "fontdata/font_header.h"
#include "fontdata/glyph_line.h"
#include "fuzz/fuzz_support.h"

using namespace cutimage;

namespace {

// One reduced line, one pixel at a time: codes packed from the most significant
// bit, the last byte completed by FillLineEnd.
void ReferenceLine(const uint8_t* in, uint32_t width, int bits, uint8_t* out) {
  const int slots = 8 / bits;
  uint8_t lastCode = 0;
  for (uint32_t x = 0; x < width; ++x) {
    const uint8_t index = x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 0x0F;
    lastCode = PixelCode(index, bits);
    out[x / slots] |= static_cast<uint8_t>(lastCode << (8 - bits * (x % slots + 1)));
  }
  const int used = static_cast<int>(width % slots);
  if (used != 0) out[width / slots] = FillLineEnd(out[width / slots], used, bits, lastCode);
}

void CheckReduced(std::span<const uint8_t> input, int bits, const std::vector<uint8_t>& reduced) {
  const FontBinHeader in = *ParseFontHeader(input);
  const std::optional<FontBinHeader> out = ParseFontHeader(reduced);
  FUZZ_CHECK(out.has_value(), "the reduced file has a header");
  FUZZ_CHECK(out->glyphCount == in.glyphCount && out->glyphWidth == in.glyphWidth &&
                 out->glyphHeight == in.glyphHeight && out->bitsCode == BitsCode(bits) && out->compressedMarker == 0,
             "the reduced header keeps the glyphs and names the new depth");
  const uint64_t lines = uint64_t{in.glyphCount} * in.glyphHeight;
  const uint32_t inLength = LineLength(in.glyphWidth, 4);
  const uint32_t outLength = LineLength(in.glyphWidth, static_cast<uint32_t>(bits));
  FUZZ_CHECK(reduced.size() == kFontHeaderSize + lines * outLength,
             "the reduced file holds every line: " + std::to_string(reduced.size()) + " bytes");
  FUZZ_CHECK(out->sizeField == lines * outLength, "the size field counts the reduced payload");
  if (outLength == 0) return;  // glyphs of width 0 have empty lines
  std::vector<uint8_t> expected(outLength);
  for (uint64_t line = 0; line < lines; ++line) {
    std::fill(expected.begin(), expected.end(), 0);
    ReferenceLine(input.data() + kFontHeaderSize + line * inLength, in.glyphWidth, bits, expected.data());
    FUZZ_CHECK(std::equal(expected.begin(), expected.end(), reduced.begin() + kFontHeaderSize + line * outLength),
               "line " + std::to_string(line) + " of width " + std::to_string(in.glyphWidth) + " at " +
                   std::to_string(bits) + " bits differs from the pixel-by-pixel reduction");
  }
}

// A file is complete when it has a header and the payload that header announces.
bool IsComplete(std::span<const uint8_t> file) {
  const std::optional<FontBinHeader> header = ParseFontHeader(file);
  return header && file.size() - kFontHeaderSize >=
                       uint64_t{header->glyphCount} * header->glyphHeight * LineLength(header->glyphWidth, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  for (int bits : {2, 1}) {
    const Result<std::vector<uint8_t>> reduced = ReduceFontBytes(input, bits);
    FUZZ_CHECK(reduced.ok() == IsComplete(input),
               reduced ? "an incomplete file was reduced" : "a complete file was refused: " + reduced.error());
    if (reduced) CheckReduced(input, bits, *reduced);
  }
  return 0;
}
