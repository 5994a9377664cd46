// A sheet's 1-bit glyphs in the formats other toolchains read: a BDF 2.1 font
// (bitmap-font tools, and `sheet` itself) and the Arduino GFX font header
// (GFXglyph, GFXfont). Plain values in, the file's text out, or why not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"

namespace cutimage {

struct ExportGlyph {
  char32_t codePoint = 0;
  uint32_t advance = 0;
  uint32_t inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;  // in the cell, from its top left; 0s: no ink
  std::vector<uint8_t> cell;                                 // cellWidth x cellHeight codes, 0 or 1, rows from the top
};

struct ExportFont {
  std::string name;  // a C name for the GFX header; the family for BDF
  uint32_t cellWidth = 0, cellHeight = 0;
  uint32_t baseline = 0;  // rows from the cell's top
  std::vector<ExportGlyph> glyphs;  // in code point order for GFX
};

// The font as BDF 2.1: a strike of cellHeight pixels (ascent the baseline), each
// glyph its ink box with its advance, by code point (ISO 10646).
std::string BdfFontText(const ExportFont& font);

// The font as an Arduino GFX header: refused for glyphs that are not one run of
// consecutive code points, code points past U+FFFF, or more than 64 KiB of bitmap.
Result<std::string> GfxFontHeader(const ExportFont& font);

}  // namespace cutimage
