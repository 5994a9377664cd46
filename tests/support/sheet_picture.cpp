/*
 * Reads back what the sheet command wrote. ReadSheet unpacks a 16-colour bitmap into one palette
 * index per pixel, top row first. ReadMapText parses the glyph lines of the map text, and
 * InkBoxOfCell finds the inked rectangle of one grid cell in an unpacked sheet. Failures are
 * nonfatal gtest failures, so a test goes on and reports more.
 */
#include "tests/support/sheet_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "image/bmp16.h"
#include "tests/support/test_files.h"

namespace cutimage::testing {

SheetPicture ReadSheet(const std::string& path) {
  Result<Bmp16Image> image = DecodeBmp16(ReadBytes(path), path);
  EXPECT_TRUE(image) << image.error();
  SheetPicture picture;
  // A bitmap that did not decode gives an empty picture, 0 by 0.
  if (!image) return picture;
  EXPECT_EQ(image->InfoHeader.biSize, kBmpInfoHeaderSize);
  EXPECT_EQ(image->FileHeader.bfOffBits, kStandardPixelOffset);
  picture.width = image->InfoHeader.biWidth;
  picture.height = image->InfoHeader.biHeight;
  picture.palette = image->Palette;
  const size_t stride = static_cast<size_t>(RowStride(picture.width));
  for (int y = 0; y < picture.height; ++y) {
    // Stored rows run bottom first, so row y comes from stored row height - 1 - y, each RowStride
    // bytes with padding; two pixels a byte, the left in the high nibble: 0x3A gives 3 at even x
    // and 10 at odd x.
    const uint8_t* row = image->Pixels.data() + (picture.height - 1 - y) * stride;
    for (int x = 0; x < picture.width; ++x) picture.indices.push_back(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15);
  }
  return picture;
}

std::vector<MapLine> ReadMapText(const std::string& path) {
  std::vector<MapLine> lines;
  std::istringstream text(ReadText(path));
  std::string line;
  while (std::getline(text, line)) {
    if (line.starts_with("#")) continue;  // a comment: the sheet's note on the first line
    if (line.starts_with("K ")) continue;  // a kerned pair, after the glyph lines
    MapLine parsed;
    unsigned codePoint = 0;
    char end = 0;
    // The %c after the seven fields catches anything left on the line: 0 U+0041 8 0 0 6 12 gives
    // 7, but even a trailing space or CR gives 8 and fails.
    const int fields = std::sscanf(line.c_str(), "%d U+%X %d %d %d %d %d%c", &parsed.glyph, &codePoint, &parsed.advance,
                                   &parsed.x, &parsed.y, &parsed.width, &parsed.height, &end);
    EXPECT_EQ(fields, 7) << path << ": " << line;
    // Read as unsigned for %X, then stored as char32_t.
    parsed.codePoint = codePoint;
    lines.push_back(parsed);
  }
  return lines;
}

std::string InkBoxOfCell(const SheetPicture& sheet, int cellX, int cellY, int cellWidth, int cellHeight) {
  // The box starts inverted, so the first inked pixel sets all four edges; right still -1 after
  // the scan means the cell has no ink.
  int left = cellWidth, top = cellHeight, right = -1, bottom = -1;
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      if (sheet.At(cellX * cellWidth + x, cellY * cellHeight + y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return "0 0 0 0";
  // Coordinates are within the cell: ink in columns 2 to 4 and rows 1 to 5 gives "2 1 3 5".
  return std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right - left + 1) + " " +
         std::to_string(bottom - top + 1);
}

}  // namespace cutimage::testing
