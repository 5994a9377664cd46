// What the CutImage command is asked to do, read from the window once, and the
// test of its numbers against the source bitmap.
#pragma once

#include <cstdint>

#include "fontdata/sheet_writers.h"
#include "image/bmp16.h"
#include "image/region_cut.h"
#include "platform/result.h"
#include "platform/window.h"

namespace cutimage {

struct CutRequest {
  GlyphGrid Grid;  // FontWidth, FontHeight, ColNum, RowNum
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  int Bits = 4;  // 4, 2 or 1 bits per pixel
  bool Compress = false;
};

// The six number boxes (read as the dialog reads integers), the bit depth buttons
// and the Compress box.
CutRequest ReadCutRequest(Window& window);

// The other way: the request's six numbers into the boxes and its bit depth into
// the buttons (Compress is left as the user set it).
void WriteCutRequest(Window& window, const CutRequest& request);

// Tests the six numbers against each other, the format's limits and the source's
// size, in the order the user reads the messages; the first failing test gives
// its message.
Status ValidateCutParams(const CutRequest& request, const BmpInfoHeader& source);

// The glyph grid's place in the source, for a request that passed ValidateCutParams.
CutRectangle GlyphGridRectangle(const CutRequest& request);

}  // namespace cutimage
