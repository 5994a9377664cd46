// What cutimage-cli sheet wrote, read back for tests: the sheet's pixels and the
// lines of its character map text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/palette.h"

namespace cutimage::testing {

// The sheet's pixels, top row first, one colour table index a byte.
struct SheetPicture {
  int width = 0;
  int height = 0;
  Palette16 palette;
  std::vector<uint8_t> indices;
  int At(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

// Reads the 16-colour bitmap at path; a failure is a test failure.
SheetPicture ReadSheet(const std::string& path);

// A line of OUT.txt: "NUMBER U+XXXX ADVANCE X Y W H".
struct MapLine {
  int32_t glyph = 0;
  char32_t codePoint = 0;
  int advance = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

// Every glyph line of the map text at path, comments passed over; a malformed line
// is a test failure.
std::vector<MapLine> ReadMapText(const std::string& path);

// "x y width height" of the smallest rectangle holding the non-zero pixels of the
// cell at column cellX and row cellY of a grid of cells of cellWidth x cellHeight;
// "0 0 0 0" for a cell of paper.
std::string InkBoxOfCell(const SheetPicture& sheet, int cellX, int cellY, int cellWidth, int cellHeight);

}  // namespace cutimage::testing
