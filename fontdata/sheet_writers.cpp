#include "fontdata/sheet_writers.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "fontdata/font_header.h"
#include "fontdata/glyph_line.h"
#include "image/bmp16.h"
#include "platform/file_io.h"

namespace cutimage {
namespace {

// The target bitmap's pixel rows, addressed from the top whichever order they are
// stored in, with the grid they hold.
struct SheetRows {
  const uint8_t* top = nullptr;  // the first pixel byte of the top row
  ptrdiff_t step = 0;            // from one row to the next one down
  GlyphGrid grid;
};

uint64_t GlyphTotal(const GlyphGrid& grid) { return uint64_t(grid.ColNum) * uint64_t(grid.RowNum); }

// Refuses a grid the writers cannot lay out, before anything is read or written.
bool CheckGrid(Window& window, const GlyphGrid& grid) {
  if (grid.FontWidth > 0 && grid.FontHeight > 0 && grid.ColNum > 0 && grid.RowNum > 0) return true;
  ShowMessage(window, "Invalid glyph grid: FontWidth " + std::to_string(grid.FontWidth) + ", FontHeight " +
                          std::to_string(grid.FontHeight) + ", ColNum " + std::to_string(grid.ColNum) + ", RowNum " +
                          std::to_string(grid.RowNum));
  return false;
}

// Refuses a file whose payload size the header's 32-bit size field cannot hold.
bool CheckPayloadSize(Window& window, const GlyphGrid& grid, uint64_t glyphsInFile) {
  const uint64_t payload =
      uint64_t{LineLength(uint32_t(grid.FontWidth), 4)} * uint64_t(grid.FontHeight) * glyphsInFile;
  if (payload <= UINT32_MAX) return true;
  ShowMessage(window, "The glyph data of one bin file would be " + std::to_string(payload) +
                          " bytes, more than a bin file can hold");
  return false;
}

// Leaves the target bitmap's headers in the state, and refuses a bitmap whose size
// is not the grid's (the glyph lines must stay inside its rows).
std::optional<SheetRows> SheetOf(CutState& state, const Bmp16Image& target, const GlyphGrid& grid) {
  state.FileHeader = target.FileHeader;
  state.InfoHeader = target.InfoHeader;
  const int64_t width = int64_t{grid.ColNum} * grid.FontWidth;
  const int64_t height = int64_t{grid.RowNum} * grid.FontHeight;
  if (target.InfoHeader.biWidth != width || target.InfoHeader.biHeight != height) {
    ShowMessage(state.window(), state.TargetBmpPath + ": the target bitmap is " +
                                    std::to_string(target.InfoHeader.biWidth) + " x " +
                                    std::to_string(target.InfoHeader.biHeight) + " pixels, the glyph grid needs " +
                                    std::to_string(width) + " x " + std::to_string(height));
    return std::nullopt;
  }
  const auto stride = static_cast<ptrdiff_t>(RowStride(target.InfoHeader.biWidth));
  if (target.Pixels.size() < static_cast<size_t>(stride * height)) {  // never so for a decoded bitmap
    ShowMessage(state.window(), state.TargetBmpPath + ": the target bitmap's pixel rows are incomplete");
    return std::nullopt;
  }
  // Stored bottom-up: the top row is the last one.
  return SheetRows{target.Pixels.data() + (height - 1) * stride, -stride, grid};
}

// The glyphs firstGlyph to firstGlyph + glyphCount - 1 as one 4-bit file; the
// caller has checked the grid, the range and the payload size.
std::vector<uint8_t> BuildFontFileFrom(const SheetRows& sheet, uint32_t firstGlyph, uint32_t glyphCount) {
  const GlyphGrid& grid = sheet.grid;
  const uint32_t width = uint32_t(grid.FontWidth);
  const uint32_t lineLength = LineLength(width, 4);
  const size_t payloadSize = size_t{lineLength} * uint32_t(grid.FontHeight) * glyphCount;
  std::vector<uint8_t> file;
  file.reserve(kFontHeaderSize + payloadSize);
  AppendFontHeader(MakePlainHeader(glyphCount, grid.FontWidth, grid.FontHeight, 4), file);
  file.resize(kFontHeaderSize + payloadSize);
  uint8_t* out = file.data() + kFontHeaderSize;
  const ptrdiff_t glyphRowStep = sheet.step * grid.FontHeight;
  for (uint32_t k = firstGlyph; k < firstGlyph + glyphCount; ++k) {
    const uint32_t gx = k % uint32_t(grid.ColNum);
    const uint32_t gy = k / uint32_t(grid.ColNum);
    const uint8_t* row = sheet.top + ptrdiff_t{gy} * glyphRowStep;
    for (int32_t line = 0; line < grid.FontHeight; ++line, row += sheet.step, out += lineLength) {
      CopyGlyphLine4(row, gx * width, width, out);
    }
  }
  return file;
}

bool WriteFontFile(Window& window, const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (WriteFileAtomically(path, bytes, error)) return true;
  ShowMessage(window, error);
  return false;
}

// The sink of the writers that read the target bitmap: each file as it is built.
FontFileSink WriteAsBuilt(CutState& state) {
  return [&state, binBase = BinBase(state.SourcePath)](int fileNumber, std::vector<uint8_t>& file) {
    return WriteFontFile(state.window(), NumberedFileName(binBase, fileNumber, ".bin"), file);
  };
}

// The rows of the target bitmap's picture when it is at hand, else of the target
// bitmap read for them (and kept in read).
std::optional<SheetRows> LoadSheet(CutState& state, const Bmp16Image* target, std::optional<Bmp16Image>& read,
                                   const GlyphGrid& grid) {
  if (target == nullptr) {
    read = ReadBmp16(state.window(), state.TargetBmpPath);
    if (!read) return std::nullopt;
    target = &*read;
  }
  return SheetOf(state, *target, grid);
}

GlyphGrid GridOf(const CutState& state) { return {state.FontWidth, state.FontHeight, state.ColNum, state.RowNum}; }

// Both writers refuse what they cannot lay out before they read anything.
int WriteSingle(CutState& state, const Bmp16Image* target, const FontFileSink& sink) {
  const GlyphGrid grid = GridOf(state);
  if (!CheckFontFileLayout(state.window(), grid, /*split=*/false)) return 0;
  const uint64_t total = GlyphTotal(grid);
  std::optional<Bmp16Image> read;
  const std::optional<SheetRows> sheet = LoadSheet(state, target, read, grid);
  if (!sheet) return 0;
  std::vector<uint8_t> file = BuildFontFileFrom(*sheet, 0, uint32_t(total));
  return sink(0, file) ? 1 : 0;
}

int WriteSplit(CutState& state, const Bmp16Image* target, const FontFileSink& sink) {
  const GlyphGrid grid = GridOf(state);
  if (!CheckFontFileLayout(state.window(), grid, /*split=*/true)) return 0;
  const uint64_t total = GlyphTotal(grid);
  std::optional<Bmp16Image> read;
  const std::optional<SheetRows> sheet = LoadSheet(state, target, read, grid);
  if (!sheet) return 0;
  int fileNumber = 0;
  for (uint64_t first = 0; first < total; first += kMaxGlyphsPerSeriesFile, ++fileNumber) {
    const uint32_t count = uint32_t(std::min<uint64_t>(kMaxGlyphsPerSeriesFile, total - first));
    std::vector<uint8_t> file = BuildFontFileFrom(*sheet, uint32_t(first), count);
    if (!sink(fileNumber, file)) return 0;
  }
  state.FileCounter = fileNumber - 1;
  return 1;
}

}  // namespace

bool CheckFontFileLayout(Window& window, const GlyphGrid& grid, bool split) {
  if (!CheckGrid(window, grid)) return false;
  const uint64_t total = GlyphTotal(grid);
  if (!split && total > uint64_t{kMaxGlyphsPerFile}) {
    ShowMessage(window, "The grid holds " + std::to_string(total) + " glyphs, more than the " +
                            std::to_string(kMaxGlyphsPerFile) + " one bin file can hold");
    return false;
  }
  const uint64_t maxGlyphs = uint64_t{kMaxSeriesFiles} * kMaxGlyphsPerSeriesFile;
  if (split && total > maxGlyphs) {
    ShowMessage(window, "The grid holds " + std::to_string(total) + " glyphs, more than the " +
                            std::to_string(maxGlyphs) + " of " + std::to_string(kMaxSeriesFiles) + " bin files");
    return false;
  }
  return CheckPayloadSize(window, grid, split ? std::min<uint64_t>(total, kMaxGlyphsPerSeriesFile) : total);
}

void CopyGlyphLine4(const uint8_t* row, uint32_t firstColumn, uint32_t width, uint8_t* out) {
  const uint32_t pairs = width / 2;
  if (firstColumn % 2 == 0) {  // the line starts on a byte boundary
    const uint8_t* from = row + firstColumn / 2;
    std::memcpy(out, from, pairs);
    if (width % 2 != 0) out[pairs] = FillLineEnd(from[pairs] & 0xF0, 1, 4, from[pairs] >> 4);
    return;
  }
  // Every pixel straddles the sheet's byte pairs: low nibble, then the next high nibble.
  const uint8_t* from = row + firstColumn / 2;
  for (uint32_t k = 0; k < pairs; ++k) out[k] = static_cast<uint8_t>((from[k] << 4) | (from[k + 1] >> 4));
  if (width % 2 != 0) {
    const uint8_t last = from[pairs] & 0x0F;
    out[pairs] = FillLineEnd(static_cast<uint8_t>(last << 4), 1, 4, last);
  }
}

std::vector<uint8_t> BuildFontFile(std::span<const uint8_t> sheet, size_t stride, const GlyphGrid& grid,
                                   uint32_t firstGlyph, uint32_t glyphCount) {
  if (grid.FontWidth <= 0 || grid.FontHeight <= 0 || grid.ColNum <= 0 || grid.RowNum <= 0) return {};
  const uint64_t sheetWidth = uint64_t(grid.ColNum) * uint64_t(grid.FontWidth);
  const uint64_t sheetRows = uint64_t(grid.RowNum) * uint64_t(grid.FontHeight);
  if (stride < (sheetWidth + 1) / 2 || sheetRows > sheet.size() / stride) return {};
  if (uint64_t{firstGlyph} + glyphCount > GlyphTotal(grid)) return {};
  const uint64_t payloadSize =
      uint64_t{LineLength(uint32_t(grid.FontWidth), 4)} * uint32_t(grid.FontHeight) * glyphCount;
  if (payloadSize > UINT32_MAX) return {};  // the size field could not describe it
  return BuildFontFileFrom({sheet.data(), static_cast<ptrdiff_t>(stride), grid}, firstGlyph, glyphCount);
}

int WriteSingleFontFile(CutState& state) { return WriteSingle(state, nullptr, WriteAsBuilt(state)); }

int WriteSplitFontFiles(CutState& state) { return WriteSplit(state, nullptr, WriteAsBuilt(state)); }

int WriteSingleFontFile(CutState& state, const Bmp16Image& target, const FontFileSink& sink) {
  return WriteSingle(state, &target, sink);
}

int WriteSplitFontFiles(CutState& state, const Bmp16Image& target, const FontFileSink& sink) {
  return WriteSplit(state, &target, sink);
}

}  // namespace cutimage
