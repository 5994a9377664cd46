/*
 * Turns a glyph's coverage levels into palette entries, with an optional outline and drop shadow.
 * Margins says how far a styled glyph reaches past its coverage on each side; StyleGlyph sizes its
 * canvas by them, and the renderer widens advances and cells by them. Plain tells when a style
 * changes nothing, and DescribeStyle writes a style as text.
 */
#include "fontsheet/glyph_style.h"

#include <algorithm>

namespace cutimage {

// Plain only with no outline, no shadow, and a ramp that maps each level from 0 to lastLevel to
// itself.
bool GlyphStyle::Plain() const {
  if (outline != 0 || shadow != 0) return false;
  for (int level = 0; level <= ramp.lastLevel; ++level) {
    if (ramp.entryOfLevel[level] != level) return false;
  }
  return true;
}

GlyphMargins GlyphStyle::Margins() const {
  GlyphMargins margins;
  const int grown = outline != 0 ? outlineWidth : 0;
  // Each side takes the larger of the outline's width and the shadow's reach that way: width 1
  // with a shadow at 2,-1 gives left 1, right 2, top 1, bottom 1.
  margins.left = std::max(grown, shadow != 0 ? -shadowX : 0);
  margins.right = std::max(grown, shadow != 0 ? shadowX : 0);
  margins.top = std::max(grown, shadow != 0 ? -shadowY : 0);
  margins.bottom = std::max(grown, shadow != 0 ? shadowY : 0);
  return margins;
}

namespace {

std::string EdgesOf(const InkRamp& ramp) {
  if (ramp.edges.empty()) return "no edges";
  std::string text = "edges";
  for (int entry : ramp.edges) text += " " + std::to_string(entry);
  return text;
}

}  // namespace

std::string DescribeStyle(const GlyphStyle& style) {
  std::string text = "ink " + std::to_string(style.ramp.ink) + ", " + EdgesOf(style.ramp);
  if (style.outline != 0) {
    text += "; outline " + std::to_string(style.outline) + " (" + std::to_string(style.outlineWidth) +
            (style.outlineWidth == 1 ? " pixel; " : " pixels; ") + EdgesOf(style.outlineRamp) + ")";
  }
  if (style.shadow != 0) {
    text += "; shadow " + std::to_string(style.shadow) + " at " + std::to_string(style.shadowX) + "," +
            std::to_string(style.shadowY);
  }
  return text;
}

GlyphInk StyleGlyph(const GlyphInk& coverage, const GlyphStyle& style, std::vector<uint8_t>& pixels) {
  const GlyphMargins margins = style.Margins();
  const int width = coverage.width + margins.left + margins.right;
  const int rows = coverage.rows + margins.top + margins.bottom;
  // The canvas starts all 0, meaning no entry, which the ramp choice below relies on.
  pixels.assign(static_cast<size_t>(width) * rows, 0);
  const auto covered = [&](int x, int y) { return coverage.levels[static_cast<size_t>(y) * coverage.width + x] != 0; };
  const auto at = [&](int x, int y) -> uint8_t& {  // x, y of the glyph's own pixels
    return pixels[static_cast<size_t>(y + margins.top) * width + x + margins.left];
  };

  // Shadow first, outline over it, glyph last, so each layer covers the one before; the margins
  // keep x + shadowX and x ± grown inside the canvas.
  for (int y = 0; y < coverage.rows; ++y) {
    for (int x = 0; x < coverage.width; ++x) {
      if (!covered(x, y)) continue;
      if (style.shadow != 0) at(x + style.shadowX, y + style.shadowY) = static_cast<uint8_t>(style.shadow);
    }
  }
  if (style.outline != 0) {
    const int grown = style.outlineWidth;
    for (int y = 0; y < coverage.rows; ++y) {
      for (int x = 0; x < coverage.width; ++x) {
        if (!covered(x, y)) continue;
        for (int dy = -grown; dy <= grown; ++dy) {
          for (int dx = -grown; dx <= grown; ++dx) at(x + dx, y + dy) = static_cast<uint8_t>(style.outline);
        }
      }
    }
  }
  for (int y = 0; y < coverage.rows; ++y) {
    for (int x = 0; x < coverage.width; ++x) {
      const uint8_t level = coverage.levels[static_cast<size_t>(y) * coverage.width + x];
      if (level == 0) continue;
      uint8_t& pixel = at(x, y);
      // The ramp follows what lies under the covered pixel: nothing (0, since shadow and outline
      // are drawn only when their entries are nonzero), the outline's entry, or else the shadow.
      const InkRamp& ramp = pixel == 0                                        ? style.ramp
                            : style.outline != 0 && pixel == style.outline ? style.outlineRamp
                                                                            : style.shadowRamp;
      pixel = ramp.entryOfLevel[level];
    }
  }
  // The origin moves left by the left margin and up by the top one, so the glyph's pixels keep
  // their place.
  return GlyphInk{coverage.left - margins.left, coverage.top + margins.top, width, rows, pixels};
}

}  // namespace cutimage
