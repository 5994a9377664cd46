/*
 * Turns a headerless file of same-sized dot-matrix glyphs into BDF font text. The file's nth glyph
 * takes the encoding's nth code from CodeAt; a glyph whose code maps to no character and that has
 * no set bit is dropped, and every other one is re-read pixel by pixel through Pixel and written
 * as BDF's row-major, high-bit-first hex. The body is built before the header so the header can
 * state how many glyphs were kept.
 */
#include "fontsheet/raw_dot_matrix.h"

#include <cstdio>
#include <string>

namespace cutimage {
namespace {

// A 16-pixel-high glyph gets a descent of 2, a 24-pixel one 3; under 8 rows the descent is 0.
constexpr int kBaselineFraction = 8;  // the baseline lies height / 8 rows above a glyph's bottom

// Whole bytes for a row or column of pixels: 12 pixels take 2.
int BytesFor(int pixels) { return (pixels + 7) / 8; }

// The pixel at column x, row y of the glyph at glyph.
bool Pixel(const uint8_t* glyph, const RawGlyphLayout& layout, int x, int y) {
  switch (layout.order) {
    // Rows are padded to whole bytes: at width 12, pixel 9 of row y is in byte y * 2 + 1, shifted
    // right by 6.
    case RawBitOrder::RowMsb: return glyph[y * BytesFor(layout.width) + x / 8] >> (7 - x % 8) & 1;
    case RawBitOrder::RowLsb: return glyph[y * BytesFor(layout.width) + x / 8] >> (x % 8) & 1;
    // Column order stores each column top to bottom, padded to whole bytes of height.
    case RawBitOrder::ColumnMsb: return glyph[x * BytesFor(layout.height) + y / 8] >> (7 - y % 8) & 1;
  }
  return false;
}

bool HasInk(std::span<const uint8_t> glyph) {
  for (uint8_t byte : glyph) {
    if (byte != 0) return true;
  }
  return false;
}

// "GB2312" -> GB2312 and 0; "ISO8859-5" -> ISO8859 and 5; "KOI8-R" -> KOI8 and R.
void AppendCharset(std::string& bdf, const char* name) {
  // Split at the last dash; a name without one gets the encoding part "0".
  const std::string encoding = name;
  const size_t dash = encoding.rfind('-');
  const std::string registry = dash == std::string::npos ? encoding : encoding.substr(0, dash);
  const std::string part = dash == std::string::npos ? "0" : encoding.substr(dash + 1);
  bdf += "CHARSET_REGISTRY \"" + registry + "\"\nCHARSET_ENCODING \"" + part + "\"\n";
}

void AppendGlyph(std::string& bdf, const uint8_t* glyph, const RawGlyphLayout& layout, uint32_t code, int descent) {
  char line[96];
  // STARTCHAR names the code in hex and ENCODING gives it in decimal; the box starts descent rows
  // below the baseline and every glyph advances by the full width.
  std::snprintf(line, sizeof line, "STARTCHAR %04X\nENCODING %u\nDWIDTH %d 0\nBBX %d %d 0 %d\nBITMAP\n",
                static_cast<unsigned>(code), static_cast<unsigned>(code), layout.width, layout.width, layout.height,
                -descent);
  bdf += line;
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int y = 0; y < layout.height; ++y) {
    for (int byte = 0; byte < BytesFor(layout.width); ++byte) {
      int value = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = byte * 8 + bit;
        // Bits past the width stay zero, padding each row to whole bytes.
        if (x < layout.width && Pixel(glyph, layout, x, y)) value |= 0x80 >> bit;
      }
      bdf += kHex[value >> 4];
      bdf += kHex[value & 15];
    }
    bdf += '\n';
  }
  bdf += "ENDCHAR\n";
}

}  // namespace

Result<RawBitOrder> ParseRawBitOrder(std::string_view name) {
  if (name == "row-msb") return RawBitOrder::RowMsb;
  if (name == "row-lsb") return RawBitOrder::RowLsb;
  if (name == "column-msb") return RawBitOrder::ColumnMsb;
  return Fail("the bit order must be row-msb, row-lsb or column-msb, not \"" + std::string(name) + "\"");
}

size_t RawGlyphBytes(const RawGlyphLayout& layout) {
  if (layout.order == RawBitOrder::ColumnMsb) return static_cast<size_t>(layout.width) * BytesFor(layout.height);
  return static_cast<size_t>(layout.height) * BytesFor(layout.width);
}

Result<std::vector<uint8_t>> RawDotMatrixAsBdf(std::span<const uint8_t> raw, const RawGlyphLayout& layout,
                                               const LegacyEncoding& encoding) {
  const size_t glyphBytes = RawGlyphBytes(layout);
  const std::string glyphSize = std::to_string(layout.width) + " x " + std::to_string(layout.height) + " glyphs of " +
                                std::to_string(glyphBytes) + " bytes";
  if (raw.empty()) return Fail("an empty file, no " + glyphSize);
  // Every glyph must be whole; a file may hold fewer glyphs than the code space, and the codes
  // past its end get none.
  if (raw.size() % glyphBytes != 0) {
    return Fail("a file of " + std::to_string(raw.size()) + " bytes is no whole number of " + glyphSize);
  }
  const size_t glyphs = raw.size() / glyphBytes;
  if (glyphs > encoding.CodeSpaceSize()) {
    return Fail("a file of " + std::to_string(glyphs) + " " + glyphSize + " holds more than the " +
                std::to_string(encoding.CodeSpaceSize()) + " codes of " + encoding.Name());
  }
  std::string body;
  size_t kept = 0;
  const int descent = layout.height / kBaselineFraction;
  for (size_t i = 0; i < glyphs; ++i) {
    const std::span<const uint8_t> glyph = raw.subspan(i * glyphBytes, glyphBytes);
    const uint32_t code = encoding.CodeAt(static_cast<uint32_t>(i));
    // A code with no character is kept only if its glyph has ink, so nothing drawn is lost.
    if (encoding.ToUnicode(code) == kNoCharacter && !HasInk(glyph)) continue;
    AppendGlyph(body, glyph.data(), layout, code, descent);
    ++kept;
  }
  char header[256];
  // STARTPROPERTIES 5 counts the three properties written here and the two charset lines
  // AppendCharset adds; ascent and descent add up to the height.
  std::snprintf(header, sizeof header,
                "STARTFONT 2.1\nFONT raw-%dx%d\nSIZE %d 72 72\nFONTBOUNDINGBOX %d %d 0 %d\nSTARTPROPERTIES 5\n"
                "PIXEL_SIZE %d\nFONT_ASCENT %d\nFONT_DESCENT %d\n",
                layout.width, layout.height, layout.height, layout.width, layout.height, -descent, layout.height,
                layout.height - descent, descent);
  std::string bdf = header;
  AppendCharset(bdf, encoding.Name());
  bdf += "ENDPROPERTIES\nCHARS " + std::to_string(kept) + "\n" + body + "ENDFONT\n";
  return std::vector<uint8_t>(bdf.begin(), bdf.end());
}

}  // namespace cutimage
