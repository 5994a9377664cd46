/*
 * Turns an ExportFont's cells into BDF text or an Arduino GFX header, reading each pixel through
 * Ink relative to the glyph's ink box. BdfFontText always succeeds. GfxFontHeader first refuses
 * fonts the GFX structures cannot hold, then builds the bitmap array and glyph table together, so
 * each glyph's offset matches the bytes before it.
 */
#include "fontdata/font_export.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace cutimage {
namespace {

// Output is cut to 255 characters by the buffer.
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string CodePointName(char32_t codePoint) { return Format("U+%04" PRIX32, uint32_t(codePoint)); }

bool Ink(const ExportFont& font, const ExportGlyph& glyph, uint32_t x, uint32_t y) {
  // x and y count from the ink box's top left; the cell holds cellWidth codes a row.
  return glyph.cell[size_t(glyph.inkY + y) * font.cellWidth + glyph.inkX + x] != 0;
}

}  // namespace

std::string BdfFontText(const ExportFont& font) {
  const uint32_t height = font.cellHeight, descent = font.cellHeight - font.baseline;
  std::string text = "STARTFONT 2.1\n";
  text += Format("FONT -cutimage-%s-medium-r-normal--%u-%u-75-75-p-%u-iso10646-1\n", font.name.c_str(), height,
                 height * 10, font.cellWidth * 10);
  text += Format("SIZE %u 75 75\n", height);
  text += Format("FONTBOUNDINGBOX %u %u 0 %d\n", font.cellWidth, height, -int(descent));
  text += "STARTPROPERTIES 5\n";
  text += Format("FONT_ASCENT %u\nFONT_DESCENT %u\nPIXEL_SIZE %u\n", font.baseline, descent, height);
  text += "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n";
  text += Format("CHARS %zu\n", font.glyphs.size());
  for (const ExportGlyph& glyph : font.glyphs) {
    // The scalable width in thousandths of the size: 72 / 75 points a pixel at 75 dpi.
    const uint32_t swidth = (glyph.advance * 1000 * 72 + height * 75 / 2) / (height * 75);
    // From the baseline up to the ink's bottom: baseline 12, inkY 4 and height 11 give -3.
    const int yOffset = int(font.baseline) - int(glyph.inkY + glyph.inkHeight);
    text += "STARTCHAR " + CodePointName(glyph.codePoint) + "\n";
    text += Format("ENCODING %" PRIu32 "\nSWIDTH %u 0\nDWIDTH %u 0\n", uint32_t(glyph.codePoint), swidth, glyph.advance);
    text += Format("BBX %u %u %u %d\nBITMAP\n", glyph.inkWidth, glyph.inkHeight, glyph.inkX,
                   glyph.inkHeight == 0 ? 0 : yOffset);
    for (uint32_t y = 0; y < glyph.inkHeight; ++y) {
      // Each row is padded to whole bytes, the leftmost pixel in the top bit: width 10 makes two
      // bytes a row.
      for (uint32_t byte = 0; byte * 8 < glyph.inkWidth; ++byte) {
        unsigned bits = 0;
        for (uint32_t bit = 0; bit < 8; ++bit) {
          const uint32_t x = byte * 8 + bit;
          if (x < glyph.inkWidth && Ink(font, glyph, x, y)) bits |= 0x80u >> bit;
        }
        text += Format("%02X", bits);
      }
      text += "\n";
    }
    text += "ENDCHAR\n";
  }
  return text + "ENDFONT\n";
}

Result<std::string> GfxFontHeader(const ExportFont& font) {
  if (font.glyphs.empty()) return Fail("The map holds no character");
  const char32_t first = font.glyphs.front().codePoint, last = font.glyphs.back().codePoint;
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    // Glyph i must be first + i, so glyphs are sorted, gapless and unrepeated: U+0020, U+0021,
    // U+0023 is refused, naming U+0022.
    if (font.glyphs[i].codePoint != first + i) {
      return Fail("A GFX font holds one run of consecutive characters: " + CodePointName(first + i) +
                  " is missing from the map (it goes on at " + CodePointName(font.glyphs[i].codePoint) + ")");
    }
  }
  if (last > 0xFFFF) return Fail("A GFX font holds characters up to U+FFFF, not " + CodePointName(last));
  if (font.cellHeight > 255) return Fail("A GFX font's lines are at most 255 pixels apart");

  std::string bitmaps, glyphs;
  uint32_t offset = 0;
  for (const ExportGlyph& glyph : font.glyphs) {
    // Bits of the ink box, row after row with no padding, most significant first.
    unsigned byte = 0, used = 0;
    std::string bytes;
    for (uint32_t y = 0; y < glyph.inkHeight; ++y) {
      for (uint32_t x = 0; x < glyph.inkWidth; ++x) {
        // Bits run on across rows: a 5 by 3 box fills one byte and 7 bits of the next, which is
        // then shifted left by one.
        byte = byte << 1 | (Ink(font, glyph, x, y) ? 1 : 0);
        if (++used == 8) {
          bytes += Format("0x%02X, ", byte);
          byte = used = 0;
        }
      }
    }
    if (used > 0) bytes += Format("0x%02X, ", byte << (8 - used));
    // Only the last space is dropped, keeping a trailing comma; a glyph without ink adds no line
    // and leaves offset unchanged.
    if (!bytes.empty()) bitmaps += "  " + bytes.substr(0, bytes.size() - 1) + "  // " + CodePointName(glyph.codePoint) + "\n";
    // GFX counts from the baseline to the ink's top, negative above it.
    const int yOffset = glyph.inkHeight == 0 ? 0 : int(glyph.inkY) - int(font.baseline);
    glyphs += Format("  {%5u, %3u, %3u, %3u, %4d, %4d},  // %s\n", offset, glyph.inkWidth, glyph.inkHeight,
                     glyph.advance, int(glyph.inkX), yOffset, CodePointName(glyph.codePoint).c_str());
    offset += (glyph.inkWidth * glyph.inkHeight + 7) / 8;
    if (offset > 0xFFFF) return Fail("A GFX font holds at most 64 KiB of glyph bits; these need more");
  }
  const std::string& name = font.name;
  std::string text = "// " + name + ": an Arduino GFX font made by cutimage-cli export (" + CodePointName(first) +
                     " to " + CodePointName(last) + ", " + std::to_string(font.cellHeight) + " pixels a line)\n";
  text += "#ifndef PROGMEM\n#define PROGMEM\n#endif\n\n";
  // An empty bitmap array gets one zero byte so the C array is not empty.
  text += "const uint8_t " + name + "Bitmaps[] PROGMEM = {\n" + (bitmaps.empty() ? "  0x00\n" : bitmaps) + "};\n\n";
  text += "const GFXglyph " + name + "Glyphs[] PROGMEM = {\n" + glyphs + "};\n\n";
  text += "const GFXfont " + name + " PROGMEM = {(uint8_t *)" + name + "Bitmaps, (GFXglyph *)" + name + "Glyphs, " +
          Format("0x%04X, 0x%04X, %u};\n", unsigned(first), unsigned(last), font.cellHeight);
  return text;
}

}  // namespace cutimage
