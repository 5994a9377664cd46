/*
 * Turns BDF text into a BdfFont. ParseBdf reads the text line by line and switches on the first
 * word of each line. The two readers feed it what pcf2bdf prints for a PCF file, and
 * ReadPcfProperties cuts that text off after the properties block. Ink then answers pixel by pixel
 * from a glyph's hexadecimal rows.
 */
#include "tests/support/bdf_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/process.h"

namespace cutimage::testing {

bool BdfGlyph::Ink(int x, int y) const {
  const std::string& row = rows[static_cast<size_t>(y)];
  // Each hex digit holds four pixels, leftmost in its top bit: for x = 5 the digit is the second
  // (5 / 4 = 1) and the bit 3 - 5 % 4 = 2, so row 0F gives (15 >> 2) & 1 = 1, ink.
  const int digit = std::stoi(row.substr(static_cast<size_t>(x / 4), 1), nullptr, 16);
  return (digit >> (3 - x % 4) & 1) != 0;
}

BdfFont ParseBdf(const std::string& text) {
  BdfFont font;
  std::istringstream in(text);
  std::string line;
  bool inProperties = false;
  // One glyph is filled at a time and stored under the last ENCODING when its ENDCHAR comes;
  // STARTCHAR resets it so no field of the glyph before carries over.
  BdfGlyph glyph;
  uint32_t code = 0;
  bool inBitmap = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (inBitmap) {
      if (keyword == "ENDCHAR") {
        font.glyphs[code] = glyph;
        inBitmap = false;
      } else {
        glyph.rows.push_back(keyword);
      }
    } else if (keyword == "STARTPROPERTIES") {
      inProperties = true;
    } else if (keyword == "ENDPROPERTIES") {
      inProperties = false;
    } else if (inProperties) {
      std::string value;
      std::getline(words >> std::ws, value);
      // A value that starts with a quote loses its first and last characters, so a quoted
      // GB2312.1980 is stored bare.
      if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
      font.properties[keyword] = value;
      if (keyword == "FONT_ASCENT") font.ascent = std::stoi(value);
      if (keyword == "FONT_DESCENT") font.descent = std::stoi(value);
    } else if (keyword == "STARTCHAR") {
      glyph = BdfGlyph{};
    } else if (keyword == "ENCODING") {
      words >> code;
    } else if (keyword == "DWIDTH") {
      words >> glyph.advance;
    } else if (keyword == "BBX") {
      words >> glyph.width >> glyph.height >> glyph.left >> glyph.bottom;
    } else if (keyword == "BITMAP") {
      inBitmap = true;
    }
  }
  return font;
}

BdfFont ReadPcfAsBdf(const std::string& path) {
  const ProcessResult converted = RunProcess("/usr/bin/pcf2bdf", {path});
  EXPECT_EQ(converted.exitCode, 0) << "pcf2bdf " << path << ": " << converted.err;
  return ParseBdf(converted.out);
}

BdfFont ReadPcfProperties(const std::string& path) {
  // sed prints up to the first line starting ENDPROPERTIES, so ParseBdf meets no STARTCHAR and no
  // glyphs; the exit code checked is sed's, the pipeline's last command.
  const ProcessResult converted = RunShellCommand("/usr/bin/pcf2bdf '" + path + "' | sed -n '1,/^ENDPROPERTIES/p'");
  EXPECT_EQ(converted.exitCode, 0) << "pcf2bdf " << path << ": " << converted.err;
  return ParseBdf(converted.out);
}

}  // namespace cutimage::testing
