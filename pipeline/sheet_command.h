// The sheet command: a font's characters rendered into a glyph sheet the cut reads,
// with the character map beside it. One implementation for the command line and
// the windows' Font tab: refusals and warnings go to the window as messages, the
// report to its status line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontsheet/glyph_renderer.h"
#include "fontsheet/sheet_layout.h"
#include "pipeline/cut_state.h"
#include "platform/result.h"
#include "platform/window.h"

namespace cutimage {

struct SheetOptions {
  std::vector<std::string> fonts;  // a character comes from the first that has it
  int size = 0;                    // pixels a line
  std::string chars;               // code points and ranges: "0x20-0x7E,U+3000"
  bool charsGiven = false;         // an empty spec given is refused
  std::string charsFile;           // a UTF-8 text: its distinct characters
  std::string text;                // typed characters: the distinct ones, in order
  int cols = kDefaultSheetColumns;
  std::string cell;                // "WxH", empty: from the fonts
  int bits = 1;
  std::string configDir = ".";
  bool configDirGiven = false;     // named in the cut line printed
  bool strict = false;             // characters no font has are refused
  int threads = 0;                 // 0: one a core
  std::string output;              // OUT.bmp
  std::string programName = "cutimage-cli";  // starts the cut line printed
};

// The characters of options, rendered but not written: what the Font tab shows.
struct SheetRender {
  std::vector<char32_t> chars;  // in sheet order
  SheetPlan plan;
  SheetDrawing drawing;
};

// Reads the fonts and the characters and renders them; the message of the first
// refusal otherwise (the same texts as RunSheet).
Result<SheetRender> RenderSheet(const SheetOptions& options);

// "U+0041 U+0042 ...": the first ten named, the dots for the rest.
std::string NameChars(const std::vector<char32_t>& chars);

// Writes OUT.bmp, OUT.txt, OUT_map.c and OUT_map.h, each beside its name, and
// renames them into place when all four are complete. Returns the grid of the
// sheet written, or nothing when it was refused (nothing is written then).
std::optional<SheetLayout> RunSheet(Window& window, const SheetOptions& options);

// The windows' Make sheet: asks where to save the sheet, writes it and its map with
// RunSheet (the window's configuration colouring it), then takes it as the source
// with its grid in the six boxes and its bit depth chosen, so that the next
// CutImage cuts it. Nothing when cancelled or refused.
std::optional<SheetLayout> MakeSheetAsSource(CutState& state, SheetOptions options);

}  // namespace cutimage
