// Renders a font's characters into the pixels of a glyph sheet, on every core.
//
// Two steps, so that a caller can stop between them: the plan opens the font,
// finds each character's glyph and fixes the grid; the drawing renders the glyphs
// into their cells, each thread with its own FreeType face over blocks of rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fontsheet/sheet_layout.h"
#include "platform/result.h"

namespace cutimage {

struct SheetRequest {
  std::span<const uint8_t> fontBytes;
  std::string fontName;  // starts the messages about the font
  int pixelSize = 0;
  int bits = 1;  // 1: monochrome, ink at entry 1; 2 and 4: anti-aliased, ink at entry 3 or 15
  int cols = kDefaultSheetColumns;
  int cellWidth = 0;   // 0: the widest advance among the characters' glyphs
  int cellHeight = 0;  // 0: the font's ascender and descender
  std::span<const char32_t> chars;  // in sheet order, each once
  int threads = 0;                  // 0: one a core
};

struct SheetPlan {
  SheetLayout layout;
  int baseline = 0;                    // rows from a cell's top: the font's ascender
  std::vector<uint32_t> glyphIndices;  // one a character; 0 where the font lacks it
  std::vector<char32_t> missing;       // the characters the font lacks, in sheet order
};

// Opens the font, looks up every character and fixes the grid. Refuses a file that
// is no font, a size outside 1 to 255, and a grid the cut cannot take.
Result<SheetPlan> PlanFontSheet(const SheetRequest& request);

struct SheetDrawing {
  std::vector<uint8_t> pixels;    // the bitmap's pixel rows: 4 bits a pixel, bottom-up
  std::vector<char32_t> clipped;  // characters with ink outside their cell, in sheet order
};

// Renders every glyph the plan found into its cell; the cells of missing
// characters and those after the last character stay paper (entry 0).
Result<SheetDrawing> DrawFontSheet(const SheetRequest& request, const SheetPlan& plan);

}  // namespace cutimage
