// GNU Unifont's own bitmaps (Debian's unifont package: unifont.hex), from which
// tests work out what a sheet of Unifont must hold, whatever the version installed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace cutimage::testing {

inline constexpr const char* kUnifontHex = "/usr/share/unifont/unifont.hex";
inline constexpr int kUnifontHeight = 16;

// "4E00:" and 16 rows of 8 or 16 pixels in hexadecimal.
struct HexGlyph {
  int width = 0;
  std::vector<uint32_t> rows;  // the leftmost pixel in bit width - 1

  bool Ink(int x, int y) const { return x < width && (rows[y] >> (width - 1 - x) & 1) != 0; }

  // "X Y W H", the box of its ink as the character map gives it; "0 0 0 0" for none.
  std::string InkBox() const {
    int left = width, top = kUnifontHeight, right = -1, bottom = -1;
    for (int y = 0; y < kUnifontHeight; ++y) {
      for (int x = 0; x < width; ++x) {
        if (!Ink(x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return "0 0 0 0";
    return std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right - left + 1) + " " +
           std::to_string(bottom - top + 1);
  }
};

// The glyphs of the wanted code points that unifont.hex holds.
inline std::map<char32_t, HexGlyph> ReadUnifontHex(const std::vector<char32_t>& wanted) {
  std::map<char32_t, HexGlyph> glyphs;
  std::ifstream in(kUnifontHex);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    const char32_t codePoint = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    if (std::find(wanted.begin(), wanted.end(), codePoint) == wanted.end()) continue;
    const std::string hex = line.substr(colon + 1);
    HexGlyph glyph;
    glyph.width = static_cast<int>(hex.size()) * 4 / kUnifontHeight;
    const size_t digits = glyph.width / 4;
    for (int row = 0; row < kUnifontHeight; ++row) {
      glyph.rows.push_back(static_cast<uint32_t>(std::stoul(hex.substr(row * digits, digits), nullptr, 16)));
    }
    glyphs[codePoint] = glyph;
  }
  return glyphs;
}

}  // namespace cutimage::testing
