// The region cut: the glyph grid taken out of a picture.
#pragma once

#include <cstdint>

#include "image/bmp16.h"

namespace cutimage {

// The glyph grid inside a picture: its top left pixel and its size.
struct CutRectangle {
  int32_t OffsetX = 0;  // even
  int32_t OffsetY = 0;  // rows counted from the top of the picture
  int32_t Width = 0;    // FontWidth x ColNum
  int32_t Rows = 0;     // FontHeight x RowNum
};

// The picture cut down to the rectangle, in the picture's own memory: rows of
// RowStride(Width) bytes, bottom-up, with headers to match. A row's bytes after
// its last pixel, and the low nibble of its last pixel byte when Width is odd, are
// 0. The rectangle must lie inside the bottom-up picture (the cut's validation
// makes sure of it).
Bmp16Image CutGlyphGrid(Bmp16Image&& picture, const CutRectangle& rectangle);

}  // namespace cutimage
