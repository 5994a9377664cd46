#pragma once

#include "pipeline/cut_state.h"

namespace cutimage {

inline constexpr const char* kSplitQuestion = "Is the length of the target bin file limited in 256 ?";

// The CutImage button: validation, remapping, cut, deleting the old font data
// files, one file or a series, then for each file the reduction, compression and
// C source. Stops at the first stage that fails ("Cut failed" in the status line);
// returns true after "Cut ok".
bool RunCutImage(CutState& state);

// Deletes BinBase followed by exactly three digits and ".bin", and the scratch
// files an interrupted run left beside the outputs of this source. Returns false
// after showing a message when a file cannot be deleted.
bool DeleteOldFontFiles(CutState& state, const std::string& binBase);

}  // namespace cutimage
