// The inspect command: font data files' headers and sizes, their damage, their
// glyphs decoded (to be shown as text) and drawn into one picture. Every file is
// inspected, whatever the others hold. It returns what it found as a value, which
// each front end shows its own way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontdata/font_inspect.h"
#include "fontdata/glyph_picture.h"

namespace cutimage {

inline constexpr int kMaxInspectScale = 64;

struct InspectOptions {
  std::vector<std::string> files;    // the glyphs of all are numbered from 0, in this order
  bool decodeGlyphs = false;         // every glyph's codes decoded, to be shown
  std::optional<uint64_t> glyph;     // the one glyph asked for
  std::string picture;               // a PNG of every glyph, when named
  int columns = kDefaultPictureColumns;  // glyphs a row of the picture, at least 1
  int scale = kDefaultPictureScale;      // each pixel a square of scale x scale, 1 to kMaxInspectScale
  std::string configDir = ".";       // its CutImage.ini's palette colours the picture
};

// The picture of every glyph, when one was asked for.
struct InspectPicture {
  std::string note;                    // the greys drawn for want of a palette; "" with one
  std::optional<std::string> problem;  // set: not written, and why
};

struct InspectOutcome {
  // A report a file, in order, each with its damage (ProblemMessage) and, when
  // asked for, its glyphs' codes; the glyphs are numbered on from file to file.
  std::vector<FontFileReport> reports;
  uint64_t numberedGlyphs = 0;              // the glyphs of all files, by their headers
  std::optional<std::string> glyphProblem;  // the glyph asked for that no file holds
  std::optional<InspectPicture> picture;

  // No file damaged or unreadable, the glyph asked for held, the picture written.
  bool ok() const;
};

InspectOutcome InspectFontFiles(const InspectOptions& options);

}  // namespace cutimage
