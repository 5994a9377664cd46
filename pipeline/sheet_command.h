// The sheet command: a font's characters rendered into a glyph sheet the cut reads,
// with the character map beside it. One implementation for the command line, the
// windows' Font tab and the page: it returns what it did as a value (the files, the
// grid, the warnings, or why it refused), which each front end shows its own way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontsheet/glyph_renderer.h"
#include "fontsheet/glyph_style.h"
#include "image/palette.h"
#include "fontsheet/sheet_layout.h"
#include "pipeline/cut_state.h"
#include "pipeline/validate.h"
#include "platform/result.h"
#include "platform/window.h"

namespace cutimage {

inline constexpr int kNoEntry = -1;  // no outline, no shadow, the ink chosen from the palette

struct SheetOptions {
  std::vector<std::string> fonts;  // a character comes from the first that has it
  int size = 0;                    // pixels a line
  std::string chars;               // code points and ranges: "0x20-0x7E,U+3000"
  bool charsGiven = false;         // an empty list given is refused
  std::string charsFile;           // a text (UTF-8, UTF-16 with a byte order mark): its distinct characters
  std::string textEncoding;        // the character file's legacy encoding, when it has no byte order mark
  std::string text;                // typed characters: the distinct ones, in order
  int cols = kDefaultSheetColumns;
  std::string cell;                // "WxH", empty: from the fonts
  int bits = 1;
  int ink = kNoEntry;              // entry of the ink; none: the farthest from the background's colour
  int outline = kNoEntry;          // entry of an outline around the ink
  int outlineWidth = 1;            // 1 or 2 pixels
  int shadow = kNoEntry;           // entry of a shadow under the ink
  std::string shadowOffset = "1,1";  // "DX,DY": the shadow's pixels right and down of the ink
  std::string configDir = ".";
  bool strict = false;             // characters no font has are refused
  int threads = 0;                 // 0: one a core
  std::string output;              // OUT.bmp
  std::string depfile;             // set: a Make-style list of the files read, written with the sheet
  std::string encoding;            // of the BDF and PCF fonts and raw files, instead of their registries
  std::string raw;                 // "WxH": the fonts are raw dot-matrix files of glyphs of this size
  std::string rawOrder;            // how a raw glyph's bits lie: row-msb (empty), row-lsb, column-msb
  bool kerning = true;             // the fonts' pair kerning in the character map
  int kernMin = 1;                 // pairs kerned by fewer whole pixels are left out
};

// The option a refusal is about, so that a front end can point at it: the
// windows at a box, the command line at its flag. Refusals that name their file
// (a character file, a font) or say what the fonts lack need no pointer.
enum class SheetOption {
  None, Size, Cell, Columns, Chars, Ink, Outline, OutlineWidth, Shadow, ShadowOffset, Encoding, Raw, RawOrder,
  TextEncoding, KernMin
};

// Why nothing was written, in words of the thing ("The size must be 1 to 255
// pixels, not 0").
struct SheetProblem {
  SheetOption option = SheetOption::None;
  std::string text;
};

// The files of a sheet: OUT.bmp and, beside it, OUT.txt, OUT_map.c and OUT_map.h.
struct SheetFiles {
  std::string bitmap, text, source, header;
};
SheetFiles SheetFilesFor(const std::string& bitmap);

// What a sheet command did. Nothing is written unless all four files are.
struct SheetOutcome {
  std::optional<SheetProblem> problem;  // set: refused, nothing written
  // Notes a user should read, in the order they arose, also beside a refusal:
  // the characters no font has, a palette that would move the sheet's entries,
  // glyphs clipped at their cell.
  std::vector<std::string> warnings;
  SheetFiles files;                     // written when there is no problem
  SheetLayout layout;                   // the grid of the sheet
  int bits = 1;
  GlyphStyle style;                     // the ink, its edges, the outline and the shadow drawn
  size_t glyphs = 0;                    // characters drawn (some cells may stay empty)
  std::vector<char32_t> missing;        // characters no font has, in sheet order
  std::vector<char32_t> clipped;        // characters with ink outside their cell
  std::vector<int64_t> charsPerFont;    // how many characters each font gave
  std::vector<FontCodes> fontCodes;     // each font's legacy encoding, its codes and those without a character
  size_t kernedPairs = 0;               // pairs of characters the map kerns

  bool ok() const { return !problem.has_value(); }
  // The request that cuts this sheet: its grid from the top left corner, at its
  // bit depth.
  CutRequest Cut() const;
};

// The characters of options, rendered but not written: what the Font tab shows.
struct SheetRender {
  std::vector<char32_t> chars;  // in sheet order
  SheetPlan plan;
  SheetDrawing drawing;
};

// The sheet's colour table: the palette of CutImage.ini in configDir, or greys
// from black (entry 0) to white (the ink level of bits) without one.
Palette16 SheetColourTable(const std::string& configDir, int bits);

// The ink, outline and shadow of options over the sheet's colour table; the
// refusal of an entry the bit depth does not reach, that has the background's or
// the ink's colour, or of an outline or a shadow at 1 bit.
std::optional<SheetProblem> ReadGlyphStyle(const SheetOptions& options, const Palette16& colourTable,
                                           GlyphStyle& style);

// Reads the fonts and the characters and renders them in the style of options
// over the colour table (none: the greys of a sheet without a palette); the first
// refusal otherwise (the text of MakeSheet's).
Result<SheetRender> RenderSheet(const SheetOptions& options, const std::optional<Palette16>& colourTable = {});

// "U+0041 U+0042 ...": the first ten named, the dots for the rest.
std::string NameChars(const std::vector<char32_t>& chars);

// Writes OUT.bmp, OUT.txt, OUT_map.c and OUT_map.h (and the depfile, when asked),
// each beside its name, and renames them into place when all are complete. The configuration in
// options.configDir colours the sheet.
SheetOutcome MakeSheet(const SheetOptions& options);

// "16x24": a width and a height, each 1 to 255 (a cell, a raw glyph).
bool ParseCellSize(const std::string& text, int& width, int& height);

// "OUT.bmp: 95 glyphs in 96 cells of 8 x 16 pixels, 16 a row, 6 rows (128 x 96
// pixels, 1 bit)", anti-aliased "Drawn in ink 1, edges 3 2", a line for each font
// when there are several, a line for each font in a legacy encoding
// ("gb16st.pcf.gz: 7614 codes in GB2312, 0 without a Unicode character"), and
// "Character map: OUT.txt, OUT_map.c, OUT_map.h": what a written sheet holds.
std::string SheetReport(const SheetOutcome& outcome, const std::vector<std::string>& fonts);

// The windows' Make sheet: asks where to save the sheet, writes it with
// MakeSheet (the window's configuration colouring it), shows its warnings, then
// takes it as the source with its grid in the six boxes and its bit depth
// chosen, so that the next CutImage cuts it. A refusal is shown as a message.
// True when the sheet is the source now; false when the user cancelled the save
// or nothing was written.
bool MakeSheetAsSource(CutState& state, SheetOptions options);

}  // namespace cutimage
