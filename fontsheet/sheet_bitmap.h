// The glyph sheet as a file: a standard 16-colour bitmap in the configured palette.
#pragma once

#include <cstdint>
#include <vector>

#include "fontsheet/sheet_layout.h"
#include "image/bmp16.h"
#include "image/palette.h"

namespace cutimage {

// The sheet's bitmap: a 40-byte info header, the palette as its colour table, and
// the pixels (4 bits a pixel, rows bottom-up) moved in. EncodeBmp16Headers gives
// the 118 bytes that go before them in the file.
Bmp16Image SheetBitmap(const SheetLayout& layout, const Palette16& palette, std::vector<uint8_t>&& pixels);

// The entries from 0 to lastEntry whose pixels a cut with this Flag turns into
// others: with modes 1 and 2, an entry whose colour an earlier entry shares (the
// default palette is grey 170 throughout); with an unknown mode, all but 15.
std::vector<int> EntriesTheCutMoves(int32_t flag, const Palette16& palette, int lastEntry);

}  // namespace cutimage
