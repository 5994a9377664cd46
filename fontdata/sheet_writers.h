#pragma once

#include "pipeline/cut_state.h"

namespace cutimage {

// Write the cut target bitmap's glyphs as 4-bit font data files: one file
// BinBase + "000.bin", or a series of files of at most 256 glyphs. Return 1 on
// success (the split writer leaves the last file's number in FileCounter), 0 after
// showing a message; a file is never left half-written.
int WriteSingleFontFile(CutState& state);
int WriteSplitFontFiles(CutState& state);

}  // namespace cutimage
