#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "image/bmp16.h"
#include "pipeline/cut_state.h"

namespace cutimage {

// Reads the target bitmap back, keeps only the glyph grid and writes it over the
// target bitmap. Shows its message and returns false when it fails (nothing is written).
bool CutRegion(CutState& state);

// The same on the target bitmap's picture held in memory (as the remapping hands
// it on): cuts it in place, so that image holds the cut picture once the glyph
// grid was found inside it, and writes the cut target bitmap.
bool CutRegion(CutState& state, Bmp16Image& image);

// The glyph grid inside a picture: its top left pixel and its size.
struct CutRectangle {
  int32_t OffsetX = 0;  // even
  int32_t OffsetY = 0;  // rows counted from the top of the picture
  int32_t Width = 0;    // FontWidth x ColNum
  int32_t Rows = 0;     // FontHeight x RowNum
};

// The rectangle's rows, RowStride(Width) bytes each, bottom-up as a file stores them.
// A row's bytes after its last pixel, and the low nibble of its last pixel byte when
// Width is odd, are 0. The picture holds rows of RowStride(pictureWidth) bytes,
// bottom-up; the caller makes sure that the rectangle lies inside it.
std::vector<uint8_t> CutRows(std::span<const uint8_t> picture, int32_t pictureWidth, int32_t pictureRows,
                             const CutRectangle& rectangle);

}  // namespace cutimage
