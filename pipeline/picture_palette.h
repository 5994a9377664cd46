// The colours of the pictures made for people to look at (inspect --png and the
// preview): the configured palette, or, when CutImage.ini has no palette, greys.
// Without one every entry is the same grey and a glyph would not show; the cut
// itself keeps that palette, so that its bytes never depend on a picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontdata/font_inspect.h"
#include "image/palette.h"
#include "pipeline/cut_state.h"

namespace cutimage {

struct PicturePalette {
  std::optional<Palette16> configured;  // none: no PALETTE section in CutImage.ini
  std::string configPath;               // that CutImage.ini, named in the note

  static PicturePalette Configured(const Palette16& palette) { return {palette, ""}; }

  // The colours of codes 0 to highestCode: the configured palette, or greys from
  // black (0) to white (highestCode).
  Palette16 Colours(int highestCode) const;

  // Empty with a configured palette; else says that greys are drawn.
  std::string Note(int highestCode) const;
};

// The palette of CutImage.ini in configDir.
PicturePalette ReadPicturePalette(const std::string& configDir);

// The palette the window read when it opened.
PicturePalette PicturePaletteOf(const CutState& state);

// The highest code of the files' bit depths (1, 3 or 15): the white of the greys.
// The deepest file decides when they differ; 15 when no header could be read.
int HighestCodeOf(const std::vector<FontFileReport>& reports);

}  // namespace cutimage
