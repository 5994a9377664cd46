// The CutImage button.
#pragma once

#include <string>

#include "pipeline/cut_state.h"
#include "platform/result.h"

namespace cutimage {

inline constexpr const char* kSplitQuestion = "Is the length of the target bin file limited in 256 ?";

// Reads the request from the window and the source from its file, validates the
// request against it, asks whether a grid of more than 256 glyphs is split, then
// remaps, cuts, writes the target bitmap, deletes the old font data files and
// writes each font data file (reduced, compressed) with its C source. Stops at the
// first stage that fails ("Cut failed" in the status line once the checks have
// passed); returns true after "Cut ok". The font data files written are listed in
// state.WrittenFontFiles.
bool RunCutImage(CutState& state);

// Deletes binBase followed by exactly three digits and ".bin", and the scratch
// files an interrupted run left beside the outputs of this source (targetBmpPath
// among them). Stops at the first file that cannot be deleted and says which.
Status DeleteOldFontFiles(const std::string& binBase, const std::string& targetBmpPath);

}  // namespace cutimage
