// The export command: a sheet's font (its character map and the font data files
// beside it) written for other toolchains: as a BDF 2.1 font, and as an Arduino GFX
// font header. One implementation for every front end; it returns what it did.
#pragma once

#include <optional>
#include <string>

namespace cutimage {

struct ExportOptions {
  std::string map;  // OUT.txt, with OUT000.bin (...) and OUT_map.h beside it
  std::string bdf;  // set: the BDF font to write
  std::string gfx;  // set: the GFX header to write
};

struct ExportOutcome {
  std::optional<std::string> problem;  // set: refused, nothing written
  size_t glyphs = 0;
  bool ok() const { return !problem.has_value(); }
};

// Writes the files asked for, each replacing its name in one step, and only when
// all can be made: refused for a font of more than 1 bit a pixel, a map without
// OUT_map.h beside it (which states the baseline), and what GfxFontHeader refuses.
ExportOutcome ExportSheetFont(const ExportOptions& options);

}  // namespace cutimage
