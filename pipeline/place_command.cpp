/*
 * Places picture files into cells of a font sheet, a 16-colour bitmap with a character map kept in
 * text, C source and header files beside it. The items come from the command line first, then from
 * a list file. OpenSheet reads the bitmap and its map, or plans a new sheet. PlacePictures picks
 * each item's cell, updates the map and kerning, grows the grid and draws the picture, matched to
 * the sheet's palette, into the cell. WriteSheet writes the four files together only after every
 * item is placed, so a refused item leaves the sheet as it was.
 */
#include "pipeline/place_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>

#include "fontdata/char_map_text.h"
#include "fontsheet/char_map.h"
#include "fontsheet/char_map_source.h"
#include "fontsheet/char_spec.h"
#include "fontsheet/font_face.h"
#include "fontsheet/sheet_bitmap.h"
#include "image/bmp16.h"
#include "image/picture_file.h"
#include "pipeline/output_files.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

bool IsAbsolute(std::string_view path) {
  // Paths rooted at a slash or backslash, and drive paths such as "C:\icons", are kept as written;
  // other list paths are joined to the list's folder.
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() > 1 && path[1] == ':');
}

// "U+E000" (or 0xE000, or decimal): exactly one character.
Result<char32_t> ParseOneCodePoint(std::string_view word) {
  // Any spec that ParseCharSpec accepts is read, and one naming a range or several characters is
  // refused.
  Result<std::vector<char32_t>> parsed = ParseCharSpec(word);
  if (!parsed) return Fail(parsed.error());
  if (parsed->size() != 1) return Fail("\"" + std::string(word) + "\" is not one character (write U+E000)");
  return parsed->front();
}

// The sheet's pixels as one palette entry a byte, rows from the top, and its grid.
struct SheetPixels {
  SheetLayout layout;
  std::vector<uint8_t> entries;  // layout.Width() x layout.Height()

  // Rows of cells added until cell lies inside the grid.
  void Reach(int64_t cell) {
    // The rows needed to hold the cell: at 16 cells a row, cell 35 needs 35 / 16 + 1 = 3 rows; the
    // grid never shrinks.
    const int rows = int(cell / layout.cols + 1);
    if (rows <= layout.rows) return;
    layout.rows = rows;
    // Rows lie one after another, so zero rows appended at the end leave every pixel already drawn
    // where it was.
    entries.resize(size_t(layout.Width() * layout.Height()), 0);
  }
  uint8_t* CellRow(int64_t cell, int y) {
    const int64_t column = cell % layout.cols, row = cell / layout.cols;
    // The line starts (row x cellHeight + y) lines down and column x cellWidth entries across: at
    // 16 a row, cell 17 is column 1 of row 1.
    return entries.data() + size_t((row * layout.cellHeight + y) * layout.Width() + column * layout.cellWidth);
  }
  // Entry 0 counts as empty; any other entry means the cell holds something.
  bool CellEmpty(int64_t cell) {
    for (int y = 0; y < layout.cellHeight; ++y) {
      const uint8_t* line = CellRow(cell, y);
      if (std::any_of(line, line + layout.cellWidth, [](uint8_t entry) { return entry != 0; })) return false;
    }
    return true;
  }
  InkBox Ink(int64_t cell) {
    // Starts from an inverted box so the first inked pixel sets all four edges: ink at x 2 to 5
    // and y 3 to 10 gives {2, 3, 4, 8}.
    int left = layout.cellWidth, top = layout.cellHeight, right = -1, bottom = -1;
    for (int y = 0; y < layout.cellHeight; ++y) {
      const uint8_t* line = CellRow(cell, y);
      for (int x = 0; x < layout.cellWidth; ++x) {
        if (line[x] == 0) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    // A cell without ink gives an empty InkBox.
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
  }
};

// "#define ICONS_MAP_BASELINE 12": the baseline of a map header, or nothing.
std::optional<int> HeaderBaseline(const std::string& headerPath) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(headerPath, bytes) != ReadStatus::Ok) return std::nullopt;
  const std::string text(bytes.begin(), bytes.end());
  // The number is read just past the ten characters of "_BASELINE "; a missing file, marker or
  // number gives nothing, and the caller falls back on the cell height.
  const size_t at = text.find("_BASELINE ");
  if (at == std::string::npos) return std::nullopt;
  int baseline = 0;
  if (std::sscanf(text.c_str() + at + 10, "%d", &baseline) != 1) return std::nullopt;
  return baseline;
}

// The picture file read and drawn into a cell of the layout's size.
Result<RgbaPicture> PictureInCell(const std::string& path, const SheetLayout& layout,
                                  std::optional<PictureScaling> scaling) {
  std::vector<uint8_t> bytes;
  // errno from the failed read names the cause in the message.
  if (ReadWholeFile(path, bytes) != ReadStatus::Ok) return Fail(path + ": cannot read the file: " + FileErrorText(errno));
  return PictureFileInCell(bytes, path, layout.cellWidth, layout.cellHeight, scaling);
}

// The items of the command line and of the list, in that order.
Result<std::vector<PlaceItem>> ReadItems(const PlaceOptions& options) {
  std::vector<PlaceItem> items;
  std::optional<char32_t> codePoint;
  if (!options.codePoint.empty()) {
    Result<char32_t> parsed = ParseOneCodePoint(options.codePoint);
    if (!parsed) return Fail("The character: " + parsed.error());
    codePoint = *parsed;
  }
  // A negative cell is refused before any picture's cell is derived from it.
  if (options.cell && *options.cell < 0) return Fail("The cell must be 0 or more, not " + std::to_string(*options.cell));
  // Command-line pictures take consecutive cells and code points from the ones given: cell 5 and
  // U+E000 with three pictures give cells 5, 6 and 7 and U+E000 to U+E002; without a cell, the
  // cell is chosen when the item is placed.
  for (size_t i = 0; i < options.pictures.size(); ++i) {
    PlaceItem item{options.pictures[i], std::nullopt, std::nullopt};
    if (options.cell) item.cell = *options.cell + int64_t(i);
    if (codePoint) item.codePoint = char32_t(*codePoint + i);
    items.push_back(std::move(item));
  }
  if (!options.list.empty()) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(options.list, bytes) != ReadStatus::Ok) {
      return Fail("Can not read the list " + options.list + ": " + FileErrorText(errno));
    }
    Result<std::vector<PlaceItem>> listed =
        ParsePlaceList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), options.list,
                       FolderPart(options.list));
    if (!listed) return Fail(listed.error());
    items.insert(items.end(), listed->begin(), listed->end());
  }
  // Also refuses a list that holds no items.
  if (items.empty()) return Fail("No picture to place: name one or a list of them");
  return items;
}

// The sheet as it is, or a new one of the options' grid.
struct Sheet {
  SheetPixels pixels;
  Palette16 colourTable;
  int bits = 1;
  // Written into the map header; a new sheet, or a header without a baseline, uses the cell
  // height.
  int baseline = 0;
  std::vector<MappedChar> map;
  std::vector<MappedKerning> kerning;  // the map's kerned pairs, kept as they were
  // True for a sheet planned because no bitmap existed.
  bool created = false;
};

Result<Sheet> OpenSheet(const PlaceOptions& options, const SheetFiles& files) {
  Sheet sheet;
  int cellWidth = 0, cellHeight = 0;
  const bool cellGiven = !options.cellSize.empty();
  // The cell size and the bits are checked first, whether or not the sheet exists.
  if (cellGiven && !ParseCellSize(options.cellSize, cellWidth, cellHeight)) {
    return Fail("The cell size must be WIDTHxHEIGHT, each 1 to 255, not \"" + options.cellSize + "\"");
  }
  if (options.bits != 1 && options.bits != 2 && options.bits != 4) {
    return Fail("The bits must be 1, 2 or 4, not " + std::to_string(options.bits));
  }
  // Without a bitmap a new, empty sheet is planned: it needs the cell size, and takes its bits and
  // columns from the options and its colours from SheetColourTable for the configuration folder
  // and that depth.
  if (!FileExists(files.bitmap)) {
    if (!cellGiven) return Fail(files.bitmap + " does not exist: a new sheet needs its cell size (WIDTHxHEIGHT)");
    // PlanSheet checks the grid for one cell; rows then go to 0 so that Reach adds exactly the
    // rows the placed cells need.
    Result<SheetLayout> layout = PlanSheet(1, options.cols, cellWidth, cellHeight);
    if (!layout) return Fail("The new sheet: " + layout.error());
    sheet.pixels.layout = *layout;
    sheet.pixels.layout.rows = 0;
    sheet.bits = options.bits;
    sheet.colourTable = SheetColourTable(AbsolutePath(options.configDir), options.bits);
    sheet.baseline = cellHeight;
    sheet.created = true;
    return sheet;
  }
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(files.bitmap, bytes) != ReadStatus::Ok) {
    return Fail(files.bitmap + ": cannot read the file: " + FileErrorText(errno));
  }
  Result<Bmp16Image> image = DecodeBmp16(std::move(bytes), files.bitmap);
  if (!image) return Fail(image.error());
  std::optional<CharMapSheetNote> note;
  // The map text is optional; without it the sheet has no map, and the grid must come from the
  // options.
  if (FileExists(files.text)) {
    std::vector<uint8_t> text;
    if (ReadWholeFile(files.text, text) != ReadStatus::Ok) {
      return Fail(files.text + ": cannot read the file: " + FileErrorText(errno));
    }
    const std::string_view mapText(reinterpret_cast<const char*>(text.data()), text.size());
    Result<CharMapTable> table = ParseCharMapText(files.text, mapText);
    if (!table) return Fail(table.error());
    note = ReadCharMapSheetNote(mapText);
    for (const CharMapLine& line : table->Lines()) {
      MappedChar mapped;
      mapped.codePoint = line.codePoint;
      mapped.glyph = int32_t(line.glyph);
      mapped.advance = int(line.advance);
      mapped.ink = {int(line.ink.x), int(line.ink.y), int(line.ink.width), int(line.ink.height)};
      sheet.map.push_back(mapped);
    }
    for (const CharMapKerning& pair : table->KernedPairs()) {
      // Kerned pairs name glyphs; each glyph is turned back into the first character mapped to it,
      // or 0 when none is.
      const auto character = [&](uint32_t glyph) {
        for (const CharMapLine& line : table->Lines()) {
          if (line.glyph == glyph) return char32_t(line.codePoint);
        }
        return char32_t{0};
      };
      sheet.kerning.push_back(
          {character(pair.left), character(pair.right), int32_t(pair.left), int32_t(pair.right), pair.pixels});
    }
  }
  // A BMP stores a negative height for rows from the top, so only the size counts here.
  const int32_t width = image->InfoHeader.biWidth, height = std::abs(image->InfoHeader.biHeight);
  // A map's note decides the grid: options given explicitly that contradict it are refused rather
  // than allowed to override it.
  if (note) {
    if (cellGiven && (note->cellWidth != cellWidth || note->cellHeight != cellHeight)) {
      return Fail(files.text + " says the cells are " + std::to_string(note->cellWidth) + "x" +
                  std::to_string(note->cellHeight) + ", not " + options.cellSize);
    }
    if (options.gridGiven && (note->bits != options.bits || note->columns != options.cols)) {
      return Fail(files.text + " says the sheet has " + std::to_string(note->columns) + " cells a row at " +
                  std::to_string(note->bits) + (note->bits == 1 ? " bit" : " bits") + ", not " +
                  std::to_string(options.cols) + " at " + std::to_string(options.bits));
    }
    cellWidth = note->cellWidth, cellHeight = note->cellHeight;
    sheet.bits = note->bits;
  } else {
    if (!cellGiven) {
      return Fail(files.bitmap + " has no character map saying its grid: give its cell size (WIDTHxHEIGHT)");
    }
    sheet.bits = options.bits;
  }
  SheetLayout& layout = sheet.pixels.layout;
  layout.cellWidth = cellWidth, layout.cellHeight = cellHeight;
  layout.cols = note ? note->columns : width / cellWidth;
  // The picture must be whole cells: 130 pixels wide in 8-pixel cells gives 16 columns, and 16 x 8
  // = 128 is not 130, so it is refused.
  if (layout.cols < 1 || width != layout.cols * cellWidth || height % cellHeight != 0) {
    return Fail(files.bitmap + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is not a grid of " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) +
                " cells" + (note ? ", " + std::to_string(layout.cols) + " a row" : std::string()));
  }
  layout.rows = height / cellHeight;
  sheet.pixels.entries = PixelIndexes(*image);
  sheet.colourTable = image->Palette;
  sheet.baseline = HeaderBaseline(files.header).value_or(cellHeight);
  return sheet;
}

// Refuses a list or picture that is one of the map's files, which the run rewrites.
Status MapSparesInputs(const PlaceOptions& options, const std::vector<PlaceItem>& items, const SheetFiles& files) {
  std::vector<std::string> inputs;
  if (!options.list.empty()) inputs.push_back(options.list);
  for (const PlaceItem& item : items) inputs.push_back(item.picture);
  for (const std::string& input : inputs) {
    // Only the three map files are compared; the overload that takes an error code returns false
    // for a missing file instead of throwing.
    for (const std::string& output : {files.text, files.source, files.header}) {
      std::error_code error;
      if (std::filesystem::equivalent(output, input, error)) {
        return Fail(output + " is the sheet's character map, which this run rewrites; name the list or "
                    "picture otherwise");
      }
    }
  }
  return {};
}

// Writes the sheet and its map, the map in sheet order with each glyph's ink box
// as the pixels are now: all four files or none.
Status WriteSheet(Sheet& sheet, const SheetFiles& files) {
  SheetPixels& pixels = sheet.pixels;
  // A stable sort keeps the order of characters that share one glyph.
  std::stable_sort(sheet.map.begin(), sheet.map.end(),
                   [](const MappedChar& a, const MappedChar& b) { return a.glyph < b.glyph; });
  for (MappedChar& mapped : sheet.map) {
    // Ink boxes are recomputed from the pixels now in the sheet; glyphs past the grid's last cell
    // keep the box they had.
    if (mapped.glyph < pixels.layout.Cells()) mapped.ink = pixels.Ink(mapped.glyph);
    // A character with no advance advances a whole cell.
    if (mapped.advance == 0) mapped.advance = pixels.layout.cellWidth;
  }
  const SheetLayout& layout = pixels.layout;
  const Bmp16Image bitmap = SheetBitmap(
      layout, sheet.colourTable, BottomUpRows(int32_t(layout.Width()), int32_t(layout.Height()), pixels.entries));
  const std::vector<uint8_t> bitmapHeaders = EncodeBmp16Headers(bitmap);
  const CharMapNames names = CharMapNamesFor(FileNamePart(files.bitmap));
  const std::string text =
      CharMapText({layout.cellWidth, layout.cellHeight, layout.cols, sheet.bits}, sheet.map, sheet.kerning);
  const std::string source = CharMapSource(names, sheet.map, sheet.kerning);
  const std::string header = CharMapHeader(names, sheet.map, layout.cellWidth, layout.cellHeight, sheet.baseline);
  // The headers and pixels go as two parts, so the pixels are not copied, and WriteOutputs writes
  // all four files or leaves the old ones.
  return WriteOutputs({{files.bitmap, {bitmapHeaders, bitmap.Pixels}},
                       {files.text, {BytesOf(text)}},
                       {files.source, {BytesOf(source)}},
                       {files.header, {BytesOf(header)}}});
}

}  // namespace

// Each line is "CELL n picture", "U+XXXX picture" or a picture alone; blank lines and lines
// starting with "#" are skipped, and each refusal names its line, counted from 1.
Result<std::vector<PlaceItem>> ParsePlaceList(std::string_view text, const std::string& name,
                                              const std::string& folder) {
  std::vector<PlaceItem> items;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is read too.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const auto refuse = [&](const std::string& why) {
      return Fail(name + ": line " + std::to_string(lineNumber) + ": " + why);
    };
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    // The first word, then the rest (a path may hold spaces).
    const auto split = [](std::string_view& rest) {
      const size_t blank = rest.find_first_of(" \t");
      std::string_view word = rest.substr(0, blank);
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
      return word;
    };
    PlaceItem item;
    std::string_view rest = line;
    const std::string_view first = split(rest);
    if (first == "CELL") {
      const std::string_view number = split(rest);
      int64_t cell = 0;
      // At most nine digits, so the number always fits: "CELL 12 icons/star.png" gives cell 12.
      bool digits = !number.empty() && number.size() <= 9;
      for (char c : number) digits = digits && c >= '0' && c <= '9', cell = cell * 10 + (c - '0');
      if (!digits) return refuse("CELL needs a cell number, not \"" + std::string(number) + "\"");
      item.cell = cell;
    } else if (first.size() > 2 && (first.substr(0, 2) == "U+" || first.substr(0, 2) == "u+")) {
      Result<char32_t> codePoint = ParseOneCodePoint(first);
      if (!codePoint) return refuse(codePoint.error());
      item.codePoint = *codePoint;
    } else {
      // When the first word is not a keyword, the whole line, spaces included, names the picture.
      rest = line;  // a picture alone: the next free cell
    }
    if (rest.empty()) return refuse("no picture named");
    // An empty folder leaves relative paths as written.
    item.picture = IsAbsolute(rest) || folder.empty() ? std::string(rest) : JoinPath(folder, rest);
    items.push_back(std::move(item));
  }
  return items;
}

// The grid and bit depth the sheet ended with, as a request to cut the sheet just written.
CutRequest PlaceOutcome::Cut() const {
  CutRequest request;
  request.Grid = {layout.cellWidth, layout.cellHeight, layout.cols, layout.rows};
  request.Bits = bits;
  return request;
}

PlaceOutcome PlacePictures(const PlaceOptions& options) {
  PlaceOutcome outcome;
  const auto refuse = [&outcome](std::string text) {
    outcome.problem = std::move(text);
    return outcome;
  };
  // Both percentages are checked before any file is read.
  if (options.alphaThreshold < 0 || options.alphaThreshold > 100) {
    return refuse("The alpha threshold must be 0 to 100 percent, not " + std::to_string(options.alphaThreshold));
  }
  if (options.threshold < 0 || options.threshold > 100) {
    return refuse("The threshold must be 0 to 100 percent, not " + std::to_string(options.threshold));
  }
  Result<std::vector<PlaceItem>> items = ReadItems(options);
  if (!items) return refuse(items.error());
  const SheetFiles files = SheetFilesFor(options.sheet);
  // Refused before the sheet is read, since the final write would replace a list or picture that
  // is also a map file.
  if (Status spared = MapSparesInputs(options, *items, files); !spared) return refuse(spared.error());
  Result<Sheet> opened = OpenSheet(options, files);
  if (!opened) return refuse(opened.error());
  Sheet& sheet = *opened;
  SheetPixels& pixels = sheet.pixels;

  // The next free cell: after the last one that holds a glyph of the map or any pixel.
  int64_t nextFree = 0;
  // The map's highest glyph 9 gives 10; scanning back from the last cell then finds the highest
  // cell with pixels, so ink in cell 14 raises it to 15. Cells below the map's glyphs are never
  // scanned.
  for (const MappedChar& mapped : sheet.map) nextFree = std::max<int64_t>(nextFree, int64_t{mapped.glyph} + 1);
  for (int64_t cell = pixels.layout.Cells() - 1; cell >= nextFree; --cell) {
    if (!pixels.CellEmpty(cell)) {
      nextFree = cell + 1;
      break;
    }
  }
  ColourMatching matching;
  matching.alphaThreshold = AlphaOfPercent(options.alphaThreshold);
  matching.threshold = options.threshold;
  matching.dithering = options.dithering;
  matching.invert = options.invert;
  for (const PlaceItem& item : *items) {
    PlacedPicture placed{item.picture, 0, item.codePoint, false};
    // An explicit cell wins; a code point already mapped returns to its own cell; anything else
    // takes the next free cell.
    if (item.cell) {
      placed.cell = *item.cell;
    } else if (item.codePoint) {
      auto found = std::find_if(sheet.map.begin(), sheet.map.end(),
                                [&](const MappedChar& mapped) { return mapped.codePoint == *item.codePoint; });
      placed.cell = found != sheet.map.end() ? found->glyph : nextFree;
    } else {
      placed.cell = nextFree;
    }
    // Asking PlanSheet for placed.cell + 1 cells checks that the grid can grow to hold this cell
    // before anything is changed.
    Result<SheetLayout> grown = PlanSheet(placed.cell + 1, pixels.layout.cols, pixels.layout.cellWidth,
                                          pixels.layout.cellHeight);
    if (!grown) return refuse(item.picture + ": cell " + std::to_string(placed.cell) + ": " + grown.error());
    if (item.codePoint) {
      auto found = std::find_if(sheet.map.begin(), sheet.map.end(),
                                [&](const MappedChar& mapped) { return mapped.codePoint == *item.codePoint; });
      if (found == sheet.map.end()) {
        MappedChar mapped;
        mapped.codePoint = *item.codePoint;
        mapped.glyph = int32_t(placed.cell);
        mapped.advance = pixels.layout.cellWidth;
        sheet.map.push_back(mapped);
        placed.addedToMap = true;
      } else if (found->glyph != placed.cell) {
        return refuse(item.picture + ": " + CodePointName(*item.codePoint) + " is cell " +
                      std::to_string(found->glyph) + " of the map, not cell " + std::to_string(placed.cell));
      }
    }
    // The cell's glyph is a picture now: the font's pairs with it no longer hold.
    std::erase_if(sheet.kerning, [&](const MappedKerning& pair) {
      return pair.leftGlyph == placed.cell || pair.rightGlyph == placed.cell;
    });
    // Grown before drawing, so that CellRow stays inside entries.
    pixels.Reach(placed.cell);
    Result<RgbaPicture> picture = PictureInCell(item.picture, pixels.layout, options.scaling);
    if (!picture) return refuse(picture.error());
    // One entry a pixel, row by row across the cell, as the loop below indexes them.
    const std::vector<int> entries = MatchPalette(*picture, sheet.colourTable, sheet.bits, matching);
    for (int y = 0; y < pixels.layout.cellHeight; ++y) {
      uint8_t* row = pixels.CellRow(placed.cell, y);
      for (int x = 0; x < pixels.layout.cellWidth; ++x) {
        const int entry = entries[size_t(y) * size_t(pixels.layout.cellWidth) + size_t(x)];
        // A transparent pixel keeps what the cell held when over is set, and clears to entry 0
        // otherwise.
        if (entry != kTransparent) row[x] = uint8_t(entry);
        else if (!options.over) row[x] = 0;
      }
    }
    // Later items without a cell go after this one, even when it was placed past the old next free
    // cell.
    nextFree = std::max(nextFree, placed.cell + 1);
    outcome.placed.push_back(std::move(placed));
  }

  // Reached only when every item was placed, so a refusal earlier writes nothing.
  if (Status written = WriteSheet(sheet, files); !written) return refuse(written.error());
  outcome.files = files;
  outcome.layout = pixels.layout;
  outcome.bits = sheet.bits;
  outcome.newSheet = sheet.created;
  return outcome;
}

std::string PlaceReport(const PlaceOutcome& outcome) {
  std::string report;
  // One line a picture: its cell, then its character and whether the map gained it.
  for (const PlacedPicture& placed : outcome.placed) {
    report += placed.picture + ": cell " + std::to_string(placed.cell);
    if (placed.codePoint) report += ", " + CodePointName(*placed.codePoint);
    if (placed.addedToMap) report += " (added to the map)";
    report += "\n";
  }
  const SheetLayout& layout = outcome.layout;
  char line[256];
  // The format opens with " (new)" or nothing, so the line reads on from the bitmap's path, as in
  // "font.bmp (new): ..."; the plurals follow the rows and the bits.
  std::snprintf(line, sizeof line, "%s: %lld cells of %d x %d pixels, %d a row, %d row%s (%lld x %lld pixels, %d bit%s)",
                outcome.newSheet ? " (new)" : "", static_cast<long long>(layout.Cells()), layout.cellWidth,
                layout.cellHeight, layout.cols, layout.rows, layout.rows == 1 ? "" : "s", static_cast<long long>(layout.Width()),
                static_cast<long long>(layout.Height()), outcome.bits, outcome.bits == 1 ? "" : "s");
  report += outcome.files.bitmap + line + "\n";
  // The last line names the three map files and ends without a newline.
  return report + "Character map: " + outcome.files.text + ", " + outcome.files.source + ", " + outcome.files.header;
}

}  // namespace cutimage
