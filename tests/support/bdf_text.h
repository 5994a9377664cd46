// A bitmap font read as the BDF text pcf2bdf writes of it: a reading of PCF files
// apart from FreeType's, for tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cutimage::testing {

struct BdfGlyph {
  int advance = 0;                 // DWIDTH
  int width = 0, height = 0;       // BBX
  int left = 0, bottom = 0;        // BBX offsets: from the pen, and from the baseline up
  std::vector<std::string> rows;   // hexadecimal, top row first, the leftmost pixel in the top bit
  bool Ink(int x, int y) const;    // x from the left, y from the top of the bounding box
};

struct BdfFont {
  std::map<std::string, std::string> properties;  // CHARSET_REGISTRY -> GB2312.1980 (quotes removed)
  int ascent = 0, descent = 0;
  std::map<uint32_t, BdfGlyph> glyphs;            // by ENCODING
};

// The BDF text of a PCF font, written by pcf2bdf; a failure is a test failure.
BdfFont ReadPcfAsBdf(const std::string& path);

// The same, its properties only (FONT_ASCENT, CHARSET_REGISTRY, ...): no glyphs.
BdfFont ReadPcfProperties(const std::string& path);

// Reads BDF text.
BdfFont ParseBdf(const std::string& text);

}  // namespace cutimage::testing
