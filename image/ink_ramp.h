// The entries a coverage level of an anti-aliased glyph is drawn in: a ramp of
// the palette's entries from a background entry to the ink entry, ordered by where
// their colours lie on the line between those two. Entries whose colour lies off
// that line (the reds and blues of a colour palette) take no part: an edge drawn in
// them would show a colour fringe.
#pragma once

#include <array>
#include <vector>

#include "image/palette.h"

namespace cutimage {

inline constexpr int kMaxCoverageLevels = 16;  // 0 to 15 at 4 bits

struct InkRamp {
  int background = 0;
  int ink = 1;
  int lastLevel = 1;       // (1 << bits) - 1
  std::vector<int> edges;  // between background and ink, in order of coverage
  // The entry of coverage level 0 to (1 << bits) - 1.
  std::array<uint8_t, kMaxCoverageLevels> entryOfLevel{};

  bool operator==(const InkRamp&) const = default;
};

// The entry from 1 to lastEntry whose colour lies farthest from entry 0's (its
// grey level, as the eye weighs red, green and blue); among equals the highest, as
// the ink sat at the last entry before there was a palette to choose from.
int DefaultInkEntry(const Palette16& palette, int lastEntry);

// The ramp from background to ink over the entries 0 to (1 << bits) - 1 (bits 1,
// 2 or 4). Level 0 is the background, the highest level the ink, each level
// between the ramp's entry nearest to its coverage.
InkRamp MakeInkRamp(const Palette16& palette, int bits, int background, int ink);

}  // namespace cutimage
