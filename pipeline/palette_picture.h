// A picture for people to look at (the glyphs of font data files, a text drawn
// with them), written as a PNG file in the picture palette of a configuration
// folder: its colours, or greys with a note that says so.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/palette.h"
#include "image/png_writer.h"
#include "platform/result.h"

namespace cutimage {

struct PalettePicture {
  uint64_t width = 0, height = 0;
  std::vector<RgbColour> colours;  // 1 to 256
  PngRowSource rows;               // colour numbers, a byte a pixel
};

// Makes the picture from the colours of codes 0 to highestCode, or says why there
// is none ("OUT.png: not written: ...").
using PalettePictureMaker = std::function<Result<PalettePicture>(const Palette16& codeColours)>;

// Writes to path the picture that make makes in the picture palette of configDir
// for codes 0 to highestCode. note gets what the user should know of that palette
// (that greys are drawn), empty with a configured palette; it is set before the
// picture is made, failed or not. The failure says why ("OUT.png: ...").
Status WritePalettePicture(const std::string& path, const std::string& configDir, int highestCode,
                           const PalettePictureMaker& make, std::string& note);

}  // namespace cutimage
