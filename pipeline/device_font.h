// A glyph sheet's font as the firmware holds it: the character map text that
// cutimage-cli sheet wrote (OUT.txt) and the font data files the cut wrote beside
// it (OUT000.bin, or the series OUT000.bin, OUT001.bin, ...), read and checked
// against each other, and text drawn with them by the device's own drawer
// (decoder/cuttext.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/cuttext.h"
#include "fontdata/char_map_text.h"
#include "platform/result.h"

namespace cutimage {

struct DeviceFontFile {
  std::string path;
  std::vector<uint8_t> bytes;
  cutfont_info info{};
};

struct DeviceFont {
  CharMapTable map;
  std::vector<DeviceFontFile> files;
  uint32_t cellWidth = 0, cellHeight = 0;
  uint32_t glyphCount = 0;  // of all files
  int highestCode = 1;      // of the deepest file: 1, 3 or 15
  int32_t baseline = -1;    // rows from a cell's top, as OUT_map.h states it; -1 without one
};

// Reads the map at mapPath and the font data files beside it. Refused, with the
// file named: a file that is missing or cannot be read, a damaged file (with the
// byte offset of the damage), files of a series whose glyph sizes differ or whose
// first files do not hold 256 glyphs each, a map that names a glyph past the files'
// or an ink box outside their cells, and a C header (OUT_map.h, when it lies
// beside the map) whose glyph size is not theirs.
Result<DeviceFont> LoadDeviceFont(const std::string& mapPath);

// Draws one line of UTF-8 text with cuttext_draw, the map's lookup, advances and
// kerning (unless kerning is false) standing in for the generated C map's
// functions. pixel NULL measures it.
int DrawDeviceText(const DeviceFont& font, std::string_view text, int32_t x, int32_t y, int pen,
                  cuttext_pixel_fn pixel, void* context, cuttext_result* result, bool kerning = true);

}  // namespace cutimage
