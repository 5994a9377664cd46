// A SheetEdit from a 16-colour bitmap and back, in memory (pipeline/ reads and
// writes the files).
#pragma once

#include "edit/sheet_edit.h"
#include "edit/sheet_grid.h"
#include "image/bmp16.h"
#include "platform/result.h"

namespace cutimage {

// The pixels of a decoded bitmap (DecodeBmp16: bottom-up rows, or top-down for a
// negative height), its colour table, and grid. Refused: a sheet too large to edit.
Result<SheetEdit> SheetEditOfBitmap(const Bmp16Image& bitmap, const SheetGrid& grid);

// The sheet as the standard bitmap the cut reads, as `sheet` writes one: a 40-byte
// info header, 16 colour table entries, rows bottom-up, the bytes after a row's last
// pixel 0. like gives what the sheet keeps of its file: the pixels per metre and
// the important colours. EncodeBmp16Headers gives the 118 bytes before the pixels.
Bmp16Image BitmapOfSheet(const SheetEdit& sheet, const BmpInfoHeader& like);

}  // namespace cutimage
