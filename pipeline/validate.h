#pragma once

#include "pipeline/cut_state.h"

namespace cutimage {

// Reads the six numbers of the glyph grid from the window into the state, re-reads
// the source's headers and tests the numbers against each other and against the
// bitmap's size. The first failing test shows its message; returns false then.
bool ValidateCutParams(CutState& state);

}  // namespace cutimage
