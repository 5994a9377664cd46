// The place command: pictures (PNG, BMP, SVG) drawn into cells of a glyph sheet,
// each cell chosen by number, by a character of the sheet's map (added to the map
// when it is not there) or as the next free cell; the map's files (OUT.txt,
// OUT_map.c, OUT_map.h) rewritten beside the sheet. One implementation for every
// front end: it returns what it did as a value. A rerun with the same inputs
// writes the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontsheet/sheet_layout.h"
#include "image/cell_picture.h"
#include "pipeline/sheet_command.h"
#include "pipeline/validate.h"
#include "platform/result.h"

namespace cutimage {

// One picture and where it goes: a cell by number, the cell of a character, or
// (neither) the next free cell.
struct PlaceItem {
  std::string picture;
  std::optional<int64_t> cell;
  std::optional<char32_t> codePoint;
};

// The lines of a list file: "U+E000 battery.svg" or "CELL 42 rec.png" or a picture
// alone (the next free cell); paths relative to the list's folder; blank lines and
// "#" comments passed over. name starts every refusal ("icons.txt: line 3: ...").
Result<std::vector<PlaceItem>> ParsePlaceList(std::string_view text, const std::string& name,
                                              const std::string& folder);

struct PlaceOptions {
  std::string sheet;                    // SHEET.bmp, made when it does not exist
  std::vector<std::string> pictures;    // IMAGE...
  std::optional<int64_t> cell;          // the first picture's cell; the others follow it
  std::string codePoint;                // "U+E000": the first picture's character; the others follow it
  std::string list;                     // ICONS.txt
  std::optional<PictureScaling> scaling;  // none given: Fit for SVG, None for the others
  int alphaThreshold = 50;              // percent: a pixel of less alpha is transparent
  int threshold = 50;                   // percent of lightness, at 1 bit
  Dithering dithering = Dithering::None;
  bool invert = false;
  bool over = false;                    // the picture drawn over the cell; else the cell replaced whole
  // A new sheet's grid and depth (an existing one's come from its map's first line):
  std::string cellSize;                 // "WxH"
  int cols = kDefaultSheetColumns;
  int bits = 1;
  bool gridGiven = false;               // cols or bits given: an existing sheet's must match
  std::string configDir = ".";          // a new sheet's palette
};

struct PlacedPicture {
  std::string picture;
  int64_t cell = 0;
  std::optional<char32_t> codePoint;
  bool addedToMap = false;
};

// What a place command did. Nothing is written unless all four files are.
struct PlaceOutcome {
  std::optional<std::string> problem;  // set: refused, nothing written
  SheetFiles files;
  SheetLayout layout;
  int bits = 1;
  bool newSheet = false;
  std::vector<PlacedPicture> placed;

  bool ok() const { return !problem.has_value(); }
  CutRequest Cut() const;
};

PlaceOutcome PlacePictures(const PlaceOptions& options);

// "battery.svg: cell 16, U+E000 (added to the map)" a picture, then the sheet
// ("icons.bmp: 18 cells of 16 x 16 pixels, 16 a row, 2 rows (256 x 32 pixels, 2
// bits)") and "Character map: icons.txt, icons_map.c, icons_map.h".
std::string PlaceReport(const PlaceOutcome& outcome);

}  // namespace cutimage
