// The render command: a text drawn with a sheet's character map and font data
// files by the device's own text drawer (decoder/cuttext.h), into a PNG picture:
// what the camera's screen will show. It returns what it did as a value, which
// each front end shows its own way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/palette.h"
#include "image/rgba_picture.h"
#include "pipeline/device_font.h"
#include "platform/result.h"

namespace cutimage {

inline constexpr int kMaxRenderScale = 64;

struct RenderOptions {
  std::string map;         // the character map OUT.txt; OUT000.bin (OUT001.bin, ...) lie beside it
  std::string text;        // a line of UTF-8 text
  std::string textFile;    // or a UTF-8 text file, each line a row (used when named)
  bool fixed = false;      // every character a cell wide, not its advance
  bool kerning = true;     // the map's kerned pairs sit as the font kerns them (not with fixed)
  int scale = 1;           // each pixel a square of scale x scale, 1 to kMaxRenderScale
  std::string configDir = ".";  // its CutImage.ini's palette colours the picture
  std::string over;        // a PNG picture the text is drawn onto a copy of (empty: on code 0's colour)
  std::string at = "0,0";  // "X,Y": where the text's top left corner lies on that picture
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
  uint64_t width = 0, height = 0;  // pixels, scaled; over a picture, the picture's
  bool proportional = false;      // at the map's advances; else a cell a character
  uint32_t cellWidth = 0, cellHeight = 0;

  bool ok() const { return !problem.has_value(); }
};

// Lines of text drawn by the device's drawer, a code a pixel: each line a cell
// high, as wide as the widest.
struct DrawnText {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> codes;  // rows from the top
  uint32_t characters = 0;     // drawn, of every line
};

// Draws lines with font, proportional (at the map's advances, kerned unless
// kerning is false) or a cell a character. Refused, the refusal beginning with
// refusalStart ("OUT.png: not written"): a text that draws nothing, a picture that
// would be too large at scale.
Result<DrawnText> DrawTextLines(const DeviceFont& font, const std::vector<std::string>& lines, bool fixed,
                                bool kerning, uint64_t scale, const std::string& refusalStart);

// What lines hold that font cannot show, and what is drawn instead: "2 characters
// of the text are not in OUT.txt (U+4E2D, U+6587): drawn as '?'", a note for the
// byte sequences that are not UTF-8. mapName names the font's map.
std::vector<std::string> UnshownNotes(const DeviceFont& font, const std::vector<std::string>& lines,
                                      const std::string& mapName);

// Draws text, each pixel a square of scale, onto picture with its top left corner
// at (x, y): code 0 leaves the picture as it is, every other code is its colour
// in colours, opaque. False when the text lies wholly outside the picture.
bool DrawTextOverPicture(const DrawnText& text, const Palette16& colours, uint64_t scale, int64_t x, int64_t y,
                         RgbaPicture& picture);

// Reads the map and its font data files and the text, draws each line a cell high
// and as wide as its advances, and writes the picture: code 0 is the background
// (over a picture, transparent: the picture shows, keeping its size),
// characters the map lacks are drawn as U+FFFD, else '?', else left out. Refused
// before anything is written: a picture that would replace an input, a font that
// cannot be read or is damaged, a text that draws nothing, a picture too large.
RenderOutcome RenderText(const RenderOptions& options);

}  // namespace cutimage
