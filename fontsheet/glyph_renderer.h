// Renders the characters of one or more fonts into the pixels of a glyph sheet,
// on every core.
//
// Two steps, so that a caller can stop between them: the plan opens the fonts,
// finds each character's glyph in the first font that has it, measures the glyphs
// and fixes the grid; the drawing renders the glyphs into their cells, each thread
// with its own FreeType faces over blocks of rows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fontsheet/glyph_style.h"
#include "fontsheet/sheet_layout.h"
#include "platform/result.h"

namespace cutimage {

struct SheetFont {
  std::span<const uint8_t> bytes;  // kept by the caller while the sheet is made
  std::string name;                // starts the messages about the font
  std::string encoding;            // of a BDF or PCF font, instead of its registry's; empty: the registry's
};

// A font in a legacy encoding: its name and how many of its codes have no
// Unicode character.
struct FontCodes {
  std::string encoding;  // empty: a Unicode font
  size_t codes = 0;
  size_t withoutCharacter = 0;
};

struct SheetRequest {
  std::vector<SheetFont> fonts;  // a character comes from the first one that has it
  int pixelSize = 0;             // for every font
  int bits = 1;  // 1: monochrome, ink at entry 1; 2 and 4: anti-aliased, ink at entry 3 or 15
  int cols = kDefaultSheetColumns;
  int cellWidth = 0;   // 0: the widest advance among the characters' glyphs
  int cellHeight = 0;  // 0: the largest ascender plus the largest descender of the fonts used
  std::span<const char32_t> chars;  // in sheet order, each once
  int threads = 0;                  // 0: one a core
  // The entries of the coverage levels, an outline and a shadow; none: each level
  // is its own entry. The advances and the cell grow by the style's margins.
  std::optional<GlyphStyle> style;
  bool kerning = true;  // read the pairs the fonts kern
  int kernMin = 1;      // pairs kerned by fewer whole pixels than this are left out
};

// A pair of characters of one font that sit closer (or farther) apart than their
// advances say: the right one moves by pixels after the left one.
struct CharKerning {
  int64_t left = 0;   // characters of the request, by their place in chars
  int64_t right = 0;
  int pixels = 0;     // never 0
};

inline constexpr int kNoFont = -1;

struct SheetPlan {
  SheetLayout layout;
  int baseline = 0;                    // rows from a cell's top: the largest ascender of the fonts used,
                                       // and the style's top margin
  std::vector<uint32_t> glyphIndices;  // one a character, in its font; 0 where no font has it
  std::vector<int> fontNumbers;        // one a character: its font in request.fonts, or kNoFont
  std::vector<int> advances;           // one a character: its glyph's advance in whole pixels with the
                                       // style's margins, 0 if none
  std::vector<int64_t> charsPerFont;   // how many characters each font shows
  std::vector<char32_t> missing;       // the characters no font has, in sheet order
  std::vector<FontCodes> fontCodes;    // one a font
  std::vector<CharKerning> kerning;    // by left then right character; none without request.kerning
  std::vector<std::string> warnings;   // fonts whose kerning could not be read: their sheets are made without it
};

// Opens the fonts, looks up every character, reads the kerning of the pairs of
// characters that come from one font and fixes the grid. Refuses a file that
// is no font, a size outside 1 to 255, and a grid the cut cannot take.
Result<SheetPlan> PlanFontSheet(const SheetRequest& request);

struct SheetDrawing {
  std::vector<uint8_t> pixels;    // the bitmap's pixel rows: 4 bits a pixel, bottom-up
  std::vector<InkBox> inkBoxes;   // one a character: the ink in its cell
  std::vector<char32_t> clipped;  // characters with ink outside their cell, in sheet order
};

// Renders every glyph the plan found into its cell; the cells of missing
// characters and those after the last character stay paper (entry 0).
Result<SheetDrawing> DrawFontSheet(const SheetRequest& request, const SheetPlan& plan);

}  // namespace cutimage
