#pragma once

#include "pipeline/cut_state.h"

namespace cutimage {

// Reads the target bitmap back, keeps only the glyph grid and writes it over the
// target bitmap. Shows its message and returns false when it fails (nothing is written).
bool CutRegion(CutState& state);

}  // namespace cutimage
