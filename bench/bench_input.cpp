/*
 * Builds the input of each benchmark stage from one glyph sheet, once per process. The results
 * live in a function-local static BenchInput, which Input() hands out read-only. PrepareBenchInput
 * must run before any benchmark reads Input(). Each step feeds the next: copy and decode the
 * sheet, remap it, cut the grid, build the split 4-bit files, reduce them, then compress them.
 */
#include "bench/bench_input.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "fontdata/bit_depth.h"
#include "fontdata/font_header.h"
#include "fontdata/nibble_rle.h"
#include "fontdata/sheet_writers.h"
#include "image/region_cut.h"
#include "image/remap.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace cutimage::bench {
namespace {

BenchInput& MutableInput() {
  static BenchInput input;
  return input;
}

// The palette of the glyph sheets scripts/make-glyph-sheet draws: black, white
// and two greys, the other entries the default grey.
Palette16 SheetPalette() {
  Palette16 palette;
  // Every entry starts grey, so unused entries have a defined colour; only entries 0, 1 and 3 are
  // then changed.
  for (int entry = 0; entry < kPaletteEntries; ++entry) palette.Set(entry, 170, 170, 170);
  palette.Set(0, 0, 0, 0);
  palette.Set(1, 255, 255, 255);
  palette.Set(3, 85, 85, 85);
  return palette;
}

bool Fail(const std::string& reason) {
  std::fprintf(stderr, "cutimage_bench: %s\n", reason.c_str());
  return false;
}

FontFiles Each(const FontFiles& files, std::vector<uint8_t> (*stage)(std::span<const uint8_t>)) {
  FontFiles out;
  for (const auto& file : files) out.push_back(stage(file));
  return out;
}

std::vector<uint8_t> ReduceTo(std::span<const uint8_t> file, int bits) {
  Result<std::vector<uint8_t>> reduced = ReduceFontBytes(file, bits);
  // A failed reduction leaves an empty file in its place, so plain2 and plain1 keep one entry per
  // plain4 file.
  return reduced ? std::move(*reduced) : std::vector<uint8_t>{};
}

CutRectangle WholeGrid(const GlyphGrid& grid) {
  // The rectangle starts at the origin and covers every cell: 256 columns and 256 rows of 16 px
  // give 4096 x 4096.
  return {0, 0, grid.FontWidth * grid.ColNum, grid.FontHeight * grid.RowNum};
}

}  // namespace

const BenchInput& Input() { return MutableInput(); }

uint64_t TotalBytes(const FontFiles& files) {
  uint64_t total = 0;
  for (const auto& file : files) total += file.size();
  return total;
}

GlyphGrid Grid(int32_t rows) { return {kGlyphSize, kGlyphSize, Input().cols, rows}; }

bool PrepareBenchInput(const std::string& sheetPath, const std::string& workDir) {
  BenchInput& input = MutableInput();
  input.workDir = AbsolutePath(workDir);
  std::error_code error;
  // The error is not checked here; if the directory cannot be made, the copy below fails and
  // reports it.
  std::filesystem::create_directories(input.workDir, error);
  input.sourcePath = JoinPath(input.workDir, "sheet.bmp");
  if (!std::filesystem::copy_file(sheetPath, input.sourcePath, std::filesystem::copy_options::overwrite_existing,
                                  error)) {
    return Fail("cannot copy " + sheetPath + " into " + input.workDir + ": " + error.message());
  }
  input.sourceBytes = std::filesystem::file_size(input.sourcePath);

  std::vector<uint8_t> file;
  if (ReadWholeFile(input.sourcePath, file) != ReadStatus::Ok) return Fail("cannot read " + sheetPath);
  Result<Bmp16Image> source = DecodeBmp16(std::move(file), sheetPath);
  if (!source) return Fail(source.error());
  input.source = std::move(*source);
  // Integer division drops a partial glyph at the edge: a 100 px wide sheet gives 6 columns.
  input.cols = input.source.InfoHeader.biWidth / kGlyphSize;
  input.rows = input.source.InfoHeader.biHeight / kGlyphSize;
  if (input.cols < 1 || input.rows < 1) return Fail(sheetPath + ": smaller than one glyph of 16 x 16");

  input.configured = SheetPalette();
  // The remap works on a copy, so source keeps the decoded pixels for the stages that start before
  // the remap.
  input.remapped = input.source;
  RemapPixels(input.remapped, input.configured, kFlagOneToOne);
  input.cut = CutGlyphGrid(Bmp16Image(input.remapped), WholeGrid(Grid(input.rows)));
  // Only the rows one file can hold are kept: with 256 columns and at most 65,535 glyphs a file,
  // that is 255 rows, never more than the sheet has.
  const GlyphGrid single = Grid(std::min(input.rows, kMaxGlyphsPerFile / input.cols));
  input.cutSingle = CutGlyphGrid(Bmp16Image(input.remapped), WholeGrid(single));

  // The callback returns true to keep the writer going, and appends each file in the order it is
  // built.
  BuildFontFiles(input.cut, Grid(input.rows), /*split=*/true, [&input](int, std::vector<uint8_t>&& built) {
    input.plain4.push_back(std::move(built));
    return true;
  });
  for (const auto& built : input.plain4) {
    input.plain2.push_back(ReduceTo(built, 2));
    input.plain1.push_back(ReduceTo(built, 1));
  }
  input.compressed4 = Each(input.plain4, CompressFontBytes);
  input.compressed1 = Each(input.plain1, CompressFontBytes);
  return true;
}

}  // namespace cutimage::bench
