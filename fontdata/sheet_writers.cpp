/*
 * Cuts the glyphs of a 4-bit sheet image into font data files. The sheet is read as a grid of
 * ColNum x RowNum glyph cells, numbered row by row from the top left. CheckFontFileLayout bounds
 * the glyph counts and payload sizes that BuildFontFiles later casts to 32 bits and stores in the
 * header. BuildFontFiles then makes one file, or with split files of at most 256 glyphs, and hands
 * each to the sink with its number. CopyGlyphLine4 copies one glyph line out of a sheet row,
 * including glyphs that start mid-byte.
 */
#include "fontdata/sheet_writers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "fontdata/font_header.h"
#include "fontdata/glyph_line.h"

namespace cutimage {
namespace {

// The sheet's pixel rows, addressed from the top: stored bottom-up, the top row is the last one.
struct SheetRows {
  // Points at the last stored row, since the rows are stored bottom-up.
  const uint8_t* top = nullptr;  // the first pixel byte of the top row
  // The step is negative, so going down the picture goes back in memory.
  ptrdiff_t step = 0;            // from one row to the next one down
};

SheetRows RowsOf(const Bmp16Image& sheet) {
  // RowStride gives a row's padded byte length; 64 rows of stride 128 put the top row at byte
  // 8064.
  const auto stride = static_cast<ptrdiff_t>(RowStride(sheet.InfoHeader.biWidth));
  return {sheet.Pixels.data() + (sheet.InfoHeader.biHeight - 1) * stride, -stride};
}

// The glyphs firstGlyph to firstGlyph + glyphCount - 1 as one 4-bit file.
std::vector<uint8_t> BuildFontFile(const SheetRows& sheet, const GlyphGrid& grid, uint32_t firstGlyph,
                                   uint32_t glyphCount) {
  const uint32_t width = uint32_t(grid.FontWidth);
  const uint32_t lineLength = LineLength(width, 4);
  const size_t payloadSize = size_t{lineLength} * uint32_t(grid.FontHeight) * glyphCount;
  std::vector<uint8_t> file;
  file.reserve(kFontHeaderSize + payloadSize);
  AppendFontHeader(MakePlainHeader(glyphCount, grid.FontWidth, grid.FontHeight, 4), file);
  file.resize(kFontHeaderSize + payloadSize);
  uint8_t* out = file.data() + kFontHeaderSize;
  // Glyph row gy starts gy x FontHeight pixel rows below the top.
  const ptrdiff_t glyphRowStep = sheet.step * grid.FontHeight;
  for (uint32_t k = firstGlyph; k < firstGlyph + glyphCount; ++k) {
    // With 16 columns, glyph 37 sits in column 5 of glyph row 2.
    const uint32_t gx = k % uint32_t(grid.ColNum);
    const uint32_t gy = k / uint32_t(grid.ColNum);
    const uint8_t* row = sheet.top + ptrdiff_t(gy) * glyphRowStep;
    for (int32_t line = 0; line < grid.FontHeight; ++line, row += sheet.step, out += lineLength) {
      // Each glyph line fills lineLength bytes, written back to back after the header.
      CopyGlyphLine4(row, gx * width, width, out);
    }
  }
  return file;
}

}  // namespace

uint64_t GlyphTotal(const GlyphGrid& grid) { return uint64_t(grid.ColNum) * uint64_t(grid.RowNum); }

uint64_t FontFileCount(const GlyphGrid& grid, bool split) {
  // This is a ceiling division: 600 glyphs split into 3 files of 256, 256 and 88 glyphs.
  return split ? (GlyphTotal(grid) + kMaxGlyphsPerSeriesFile - 1) / kMaxGlyphsPerSeriesFile : 1;
}

Status CheckGlyphCount(const GlyphGrid& grid) {
  const uint64_t total = GlyphTotal(grid);
  // Files have three-digit numbers, so at most 1000 files of 256 glyphs can be made.
  if (total <= uint64_t{kMaxGlyphsPerSeriesFile} * kMaxSeriesFiles) return {};
  return Fail("The grid holds " + std::to_string(total) +
              " glyphs; font data files can hold at most 256,000 (1,000 files of 256 glyphs)");
}

Status CheckFontFileLayout(const GlyphGrid& grid, bool split) {
  if (Status count = CheckGlyphCount(grid); !count) return count;
  const uint64_t total = GlyphTotal(grid);
  // Unsplit, everything goes in one file, whose count field holds at most 65535.
  if (!split && total > uint64_t{kMaxGlyphsPerFile}) {
    return Fail("The grid holds " + std::to_string(total) + " glyphs, more than the " +
                std::to_string(kMaxGlyphsPerFile) + " one bin file can hold");
  }
  // The largest file decides: split, that is the first file, of at most 256 glyphs.
  const uint64_t glyphsInFile = split ? std::min<uint64_t>(total, kMaxGlyphsPerSeriesFile) : total;
  const uint64_t payload = uint64_t{LineLength(uint32_t(grid.FontWidth), 4)} * uint64_t(grid.FontHeight) * glyphsInFile;
  if (payload > UINT32_MAX) {
    return Fail("The glyph data of one bin file would be " + std::to_string(payload) +
                " bytes, more than a bin file can hold");
  }
  return {};
}

bool BuildFontFiles(const Bmp16Image& sheet, const GlyphGrid& grid, bool split, const FontFileSink& sink) {
  const SheetRows rows = RowsOf(sheet);
  const uint64_t total = GlyphTotal(grid);
  const uint64_t perFile = split ? kMaxGlyphsPerSeriesFile : total;
  int fileNumber = 0;
  for (uint64_t first = 0; first < total; first += perFile, ++fileNumber) {
    // The last file takes whatever remains.
    const uint32_t count = uint32_t(std::min(perFile, total - first));
    // A false from the sink stops the build at once and makes this return false.
    if (!sink(fileNumber, BuildFontFile(rows, grid, uint32_t(first), count))) return false;
  }
  return true;
}

void CopyGlyphLine4(const uint8_t* row, uint32_t firstColumn, uint32_t width, uint8_t* out) {
  const uint32_t pairs = width / 2;
  if (firstColumn % 2 == 0) {  // the line starts on a byte boundary
    const uint8_t* from = row + firstColumn / 2;
    std::memcpy(out, from, pairs);
    // With an odd width, the last byte keeps one pixel in its high nibble; FillLineEnd copies it
    // into the low nibble, so 0x7A gives 0x77.
    if (width % 2 != 0) out[pairs] = FillLineEnd(from[pairs] & 0xF0, 1, 4, from[pairs] >> 4);
    return;
  }
  // Every pixel straddles the sheet's byte pairs: low nibble, then the next high nibble.
  const uint8_t* from = row + firstColumn / 2;
  // Bytes 0x12 and 0x34 give 0x23.
  for (uint32_t k = 0; k < pairs; ++k) out[k] = static_cast<uint8_t>((from[k] << 4) | (from[k + 1] >> 4));
  if (width % 2 != 0) {
    // The odd last pixel is the low nibble of from[pairs]; 0x5B gives 0xB, stored as 0xBB.
    const uint8_t last = from[pairs] & 0x0F;
    out[pairs] = FillLineEnd(static_cast<uint8_t>(last << 4), 1, 4, last);
  }
}

}  // namespace cutimage
