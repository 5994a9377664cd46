// How a rendered glyph's coverage becomes the palette entries of its cell: the
// levels along the ink ramp, and an outline and a shadow for text shown over a
// moving picture. A plain value made once a sheet and applied to every glyph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fontsheet/sheet_layout.h"
#include "image/ink_ramp.h"

namespace cutimage {

inline constexpr int kMaxOutlineWidth = 2;
inline constexpr int kMaxShadowOffset = 16;

// The pixels a styled glyph takes beyond its ink on each side.
struct GlyphMargins {
  int left = 0, right = 0, top = 0, bottom = 0;
};

struct GlyphStyle {
  InkRamp ramp;               // from the background (entry 0) to the ink
  int outline = 0;            // entry of the outline; 0: none
  int outlineWidth = 1;       // 1 or kMaxOutlineWidth pixels
  InkRamp outlineRamp;        // from the outline to the ink: the edges over it
  int shadow = 0;             // entry of the shadow; 0: none
  int shadowX = 1, shadowY = 1;  // its offset from the ink, pixels right and down
  InkRamp shadowRamp;         // from the shadow to the ink

  // Levels drawn as they are, nothing around them: the sheet of a grey ramp.
  bool Plain() const;
  GlyphMargins Margins() const;
};

// "ink 1, edges 3 2; outline 3 (1 pixel; edges 2); shadow 2 at 1,1": what a user
// reads of the style.
std::string DescribeStyle(const GlyphStyle& style);

// The glyph's levels in style: the outline (the ink's pixels grown by its width in
// all eight directions) over the shadow (the ink's pixels offset), the ink over
// both, each covered pixel's level drawn along the ramp from what lies under it
// to the ink. The result, in entries, is as much larger than the glyph as the
// margins say and lies left of and above it by their left and top; its levels
// live in pixels until the next call.
GlyphInk StyleGlyph(const GlyphInk& coverage, const GlyphStyle& style, std::vector<uint8_t>& pixels);

}  // namespace cutimage
