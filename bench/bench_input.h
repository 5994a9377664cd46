// The input of the stage benchmarks: a glyph sheet of 16 x 16 glyphs, and what
// each stage of the cut receives from the stage before it, made once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fontdata/sheet_writers.h"
#include "image/bmp16.h"
#include "image/palette.h"

namespace cutimage::bench {

inline constexpr int kGlyphSize = 16;

using FontFiles = std::vector<std::vector<uint8_t>>;

struct BenchInput {
  std::string workDir;     // every file a benchmark writes goes here
  std::string sourcePath;  // the sheet, copied into workDir
  uint64_t sourceBytes = 0;
  int32_t cols = 0;  // glyphs per row of the sheet
  int32_t rows = 0;
  Palette16 configured;       // the palette of scripts/make-glyph-sheet's sheets
  Bmp16Image source;          // the decoded sheet, as the remapping receives it
  Bmp16Image remapped;        // the remapped picture (Flag 1), as the cut receives it
  Bmp16Image cut;             // the whole grid cut out, as the writers receive it
  Bmp16Image cutSingle;       // the rows one file can hold (at most 65,535 glyphs)
  FontFiles plain4;           // the split writer's files at 4 bits
  FontFiles plain2;           // reduced to 2 bits
  FontFiles plain1;           // reduced to 1 bit
  FontFiles compressed4;      // plain4 compressed
  FontFiles compressed1;      // plain1 compressed: the files of the cut scripts/bench times
};

// Reads the sheet and prepares every stage's input; the files it writes go to
// workDir. Returns false, with the reason on standard error, when it cannot.
bool PrepareBenchInput(const std::string& sheetPath, const std::string& workDir);

const BenchInput& Input();

// The sheet's grid of 16 x 16 glyphs, Input().cols a row, rows rows.
GlyphGrid Grid(int32_t rows);

uint64_t TotalBytes(const FontFiles& files);

}  // namespace cutimage::bench
