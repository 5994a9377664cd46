// The render command: a text drawn with a sheet's character map and font data
// files by the device's own text drawer (decoder/cuttext.h), into a PNG picture:
// what the camera's screen will show. It returns what it did as a value, which
// each front end shows its own way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cutimage {

inline constexpr int kMaxRenderScale = 64;

struct RenderOptions {
  std::string map;         // the character map OUT.txt; OUT000.bin (OUT001.bin, ...) lie beside it
  std::string text;        // a line of UTF-8 text
  std::string textFile;    // or a UTF-8 text file, each line a row (used when named)
  bool fixed = false;      // every character a cell wide, not its advance
  int scale = 1;           // each pixel a square of scale x scale, 1 to kMaxRenderScale
  std::string configDir = ".";  // its CutImage.ini's palette colours the picture
  std::string image;       // the PNG picture to write
};

// What a render did. The picture is written whole or not at all.
struct RenderOutcome {
  std::optional<std::string> problem;  // set: no picture written, and why
  // Notes a user should read, in the order they arose, also beside a problem: the
  // characters the map lacks, byte sequences that are not UTF-8, the greys drawn
  // for want of a palette.
  std::vector<std::string> notes;
  // The picture written:
  size_t lines = 0;
  uint32_t characters = 0;        // drawn, of every line
  uint64_t width = 0, height = 0;  // pixels, scaled
  bool proportional = false;      // at the map's advances; else a cell a character
  uint32_t cellWidth = 0, cellHeight = 0;

  bool ok() const { return !problem.has_value(); }
};

// Reads the map and its font data files and the text, draws each line a cell high
// and as wide as its advances, and writes the picture: code 0 is the background,
// characters the map lacks are drawn as U+FFFD, else '?', else left out. Refused
// before anything is written: a picture that would replace an input, a font that
// cannot be read or is damaged, a text that draws nothing, a picture too large.
RenderOutcome RenderText(const RenderOptions& options);

}  // namespace cutimage
