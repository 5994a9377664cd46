// The sheet command: a font's characters rendered into a glyph sheet the cut reads,
// with the character map beside it. One implementation for the command line, the
// windows' Font tab and the page: it returns what it did as a value (the files, the
// grid, the warnings, or why it refused), which each front end shows its own way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontsheet/glyph_renderer.h"
#include "fontsheet/sheet_layout.h"
#include "pipeline/cut_state.h"
#include "pipeline/validate.h"
#include "platform/result.h"
#include "platform/window.h"

namespace cutimage {

struct SheetOptions {
  std::vector<std::string> fonts;  // a character comes from the first that has it
  int size = 0;                    // pixels a line
  std::string chars;               // code points and ranges: "0x20-0x7E,U+3000"
  bool charsGiven = false;         // an empty list given is refused
  std::string charsFile;           // a UTF-8 text: its distinct characters
  std::string text;                // typed characters: the distinct ones, in order
  int cols = kDefaultSheetColumns;
  std::string cell;                // "WxH", empty: from the fonts
  int bits = 1;
  std::string configDir = ".";
  bool strict = false;             // characters no font has are refused
  int threads = 0;                 // 0: one a core
  std::string output;              // OUT.bmp
};

// The option a refusal is about, so that a front end can point at it: the
// windows at a box, the command line at its flag. Refusals that name their file
// (a character file, a font) or say what the fonts lack need no pointer.
enum class SheetOption { None, Size, Cell, Columns, Chars };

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
  size_t glyphs = 0;                    // characters drawn (some cells may stay empty)
  std::vector<char32_t> missing;        // characters no font has, in sheet order
  std::vector<char32_t> clipped;        // characters with ink outside their cell
  std::vector<int64_t> charsPerFont;    // how many characters each font gave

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

// Reads the fonts and the characters and renders them; the first refusal
// otherwise (the text of MakeSheet's).
Result<SheetRender> RenderSheet(const SheetOptions& options);

// "U+0041 U+0042 ...": the first ten named, the dots for the rest.
std::string NameChars(const std::vector<char32_t>& chars);

// Writes OUT.bmp, OUT.txt, OUT_map.c and OUT_map.h, each beside its name, and
// renames them into place when all four are complete. The configuration in
// options.configDir colours the sheet.
SheetOutcome MakeSheet(const SheetOptions& options);

// "OUT.bmp: 95 glyphs in 96 cells of 8 x 16 pixels, 16 a row, 6 rows (128 x 96
// pixels, 1 bit)", a line for each font when there are several, and "Character
// map: OUT.txt, OUT_map.c, OUT_map.h": what a written sheet holds.
std::string SheetReport(const SheetOutcome& outcome, const std::vector<std::string>& fonts);

// The windows' Make sheet: asks where to save the sheet, writes it with
// MakeSheet (the window's configuration colouring it), shows its warnings, then
// takes it as the source with its grid in the six boxes and its bit depth
// chosen, so that the next CutImage cuts it. A refusal is shown as a message.
// True when the sheet is the source now; false when the user cancelled the save
// or nothing was written.
bool MakeSheetAsSource(CutState& state, SheetOptions options);

}  // namespace cutimage
