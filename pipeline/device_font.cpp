/*
 * Loads a sheet's font from its character map text and the numbered font data files beside it,
 * checks them against each other, and draws text with the device's drawer. LoadDeviceFont parses
 * the map, reads the file series, takes the cell size, glyph total and deepest bit depth from the
 * files' headers, then checks the map's lines against these and, when present, the map header,
 * which may also set the baseline. DrawDeviceText passes the drawer plain function pointers that
 * reach the map through a thread-local pointer, set only for the length of one cuttext_draw call
 * and restored afterwards.
 */
#include "pipeline/device_font.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "fontdata/font_header.h"
#include "fontdata/font_inspect.h"
#include "pipeline/font_file_names.h"
#include "platform/file_io.h"
#include "platform/file_system.h"

namespace cutimage {
namespace {

// Series numbers run from 0 to 999, so at most 1000 files are read even if more lie beside the
// map.
constexpr int kMaxSeriesFiles = 1000;  // three digits: 000 to 999
constexpr const char* kMapHeaderSuffix = "_map.h";
constexpr const char* kWidthMacroEnd = "_GLYPH_WIDTH";
constexpr const char* kHeightMacroEnd = "_GLYPH_HEIGHT";

// Turns ReadWholeFile's status into a message with the path and the errno text; ReadError leaves
// the switch and reaches the same final return as any status the switch does not list.
Result<std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  switch (ReadWholeFile(path, bytes)) {
    case ReadStatus::Ok: return bytes;
    case ReadStatus::CannotOpen: return Fail(path + ": cannot open the file: " + FileErrorText(errno));
    case ReadStatus::ReadError: break;
  }
  return Fail(path + ": read error: " + FileErrorText(errno));
}

std::string CodePointText(char32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

std::string SizeText(uint32_t width, uint32_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// The number of "#define NAME_GLYPH_WIDTH 16" in a map header; -1 when it has none.
int64_t MacroValue(std::string_view header, std::string_view nameEnd) {
  // Each "#define " is scanned in turn. The name runs from 8 characters past it up to the next
  // space, and the first name ending in nameEnd decides the answer: "#define SMALL_GLYPH_WIDTH 16"
  // with "_GLYPH_WIDTH" gives 16. A name with no space after it ends the scan with -1.
  for (size_t at = header.find("#define "); at != std::string_view::npos; at = header.find("#define ", at + 1)) {
    const size_t nameStart = at + 8;
    const size_t nameEnd_ = header.find(' ', nameStart);
    if (nameEnd_ == std::string_view::npos) break;
    const std::string_view name = header.substr(nameStart, nameEnd_ - nameStart);
    if (name.size() < nameEnd.size() || name.substr(name.size() - nameEnd.size()) != nameEnd) continue;
    int64_t value = 0;
    size_t digit = nameEnd_ + 1;
    // The value must start with a digit right after one space: "#define X_GLYPH_WIDTH (16)" gives
    // -1 instead of searching on.
    if (digit >= header.size() || header[digit] < '0' || header[digit] > '9') return -1;
    // Reading stops at the first non-digit, or once value reaches 100000, so the result has at
    // most six digits.
    for (; digit < header.size() && header[digit] >= '0' && header[digit] <= '9' && value < 100000; ++digit) {
      value = value * 10 + (header[digit] - '0');
    }
    return value;
  }
  return -1;
}

// The files OUT000.bin, OUT001.bin, ... as far as they go, each checked whole.
Result<std::vector<DeviceFontFile>> ReadFontFiles(const std::string& mapPath) {
  const std::string base = BinBase(mapPath);
  std::vector<DeviceFontFile> files;
  uint32_t firstGlyph = 0;
  // File 000 is always read, so a missing first file fails with its open error and files is never
  // empty below; for later numbers, the first gap ends the series.
  for (int number = 0; number < kMaxSeriesFiles; ++number) {
    const std::string path = NumberedFileName(base, number, kBinExtension);
    if (number > 0 && !FileExists(path)) break;
    Result<std::vector<uint8_t>> bytes = ReadFile(path);
    if (!bytes) return Fail(bytes.error() + " (a font data file of " + mapPath + ")");
    // firstGlyph is the running total, so each file is inspected knowing the overall index of its
    // first glyph.
    const FontFileReport report = InspectFontBytes(path, *bytes, firstGlyph, false);
    if (!report.Sound()) return Fail(ProblemMessage(report));
    firstGlyph += report.info.glyph_count;
    files.push_back({path, std::move(*bytes), report.info});
  }
  // Each file must have the first file's glyph size.
  const DeviceFontFile& first = files.front();
  for (size_t i = 0; i < files.size(); ++i) {
    const cutfont_info& info = files[i].info;
    if (info.width != first.info.width || info.height != first.info.height) {
      return Fail(files[i].path + ": glyphs of " + SizeText(info.width, info.height) + ", but " + first.path +
                  " holds glyphs of " + SizeText(first.info.width, first.info.height));
    }
    // Each file but the last must be full, so a glyph number splits into a file (glyph /
    // kMaxGlyphsPerSeriesFile) and a slot (the remainder).
    if (i + 1 < files.size() && info.glyph_count != kMaxGlyphsPerSeriesFile) {
      return Fail(files[i].path + ": " + std::to_string(info.glyph_count) + " glyphs, but a file of a series holds " +
                  std::to_string(kMaxGlyphsPerSeriesFile) + " unless it is the last (" + files.back().path + ")");
    }
  }
  return files;
}

// The map against the files: every glyph it names among theirs, every ink box in their cells.
Status CheckMapAgainstFiles(const std::string& mapPath, const DeviceFont& font) {
  // Names either the single file or the first-to-last range, for the messages below.
  const std::string filesText = font.files.size() == 1 ? font.files.front().path
                                                       : font.files.front().path + " to " + font.files.back().path;
  for (const CharMapLine& line : font.map.Lines()) {
    const std::string where = mapPath + ": line " + std::to_string(line.lineNumber) + ": " +
                              CodePointText(line.codePoint) + ", glyph " + std::to_string(line.glyph);
    // Glyph numbers are zero-based across all files, so each must be below the total.
    if (line.glyph >= font.glyphCount) {
      return Fail(where + ", lies past the " + std::to_string(font.glyphCount) + " glyphs of " + filesText);
    }
    // The ink box's right and bottom edges must fit the cell: in a cell 16 wide, ink x 10 with
    // width 7 ends at 17 and is refused.
    if (line.ink.x + line.ink.width > font.cellWidth || line.ink.y + line.ink.height > font.cellHeight) {
      return Fail(where + ": its ink box leaves the cells of " + SizeText(font.cellWidth, font.cellHeight) + " of " +
                  filesText);
    }
  }
  return {};
}

// OUT_map.h, when it lies beside the map, states the cell the firmware will use,
// and the baseline.
Status CheckMapHeader(const std::string& mapPath, DeviceFont& font) {
  // The header path is the map's base plus "_map.h", so a map OUT.txt pairs with OUT_map.h.
  const std::string path = BinBase(mapPath) + kMapHeaderSuffix;
  // An absent header is no error; the baseline then stays -1.
  if (!FileExists(path)) return {};
  Result<std::vector<uint8_t>> bytes = ReadFile(path);
  if (!bytes) return Fail(bytes.error());
  const std::string_view header(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  const int64_t width = MacroValue(header, kWidthMacroEnd), height = MacroValue(header, kHeightMacroEnd);
  // A file that lacks either macro is taken for some other header and ignored.
  if (width < 0 || height < 0) return {};  // not a header of a map
  if (width != font.cellWidth || height != font.cellHeight) {
    return Fail(path + ": cells of " + SizeText(uint32_t(width), uint32_t(height)) + ", but " +
                font.files.front().path + " holds glyphs of " + SizeText(font.cellWidth, font.cellHeight));
  }
  // The baseline is taken only when it lies within 0 to height rows; otherwise it stays -1.
  if (const int64_t baseline = MacroValue(header, "_BASELINE"); baseline >= 0 && baseline <= height) {
    font.baseline = int32_t(baseline);
  }
  return {};
}

// The drawer calls the map's functions without a context, as a firmware calls the
// generated ones: they answer from the map of the drawing under way.
thread_local const CharMapTable* mapInUse = nullptr;

// These three read mapInUse without a check, so they are only valid while DrawDeviceText is inside
// cuttext_draw; the kerning value is narrowed to int8_t.
int32_t FindInMapInUse(uint32_t codePoint) { return mapInUse->Find(char32_t(codePoint)); }
uint8_t AdvanceInMapInUse(uint32_t glyph) { return mapInUse->Advance(glyph); }
int8_t KerningInMapInUse(uint32_t left, uint32_t right) { return int8_t(mapInUse->Kerning(left, right)); }

}  // namespace

// The map is parsed before the files are read, so a map error is reported before any file error.
Result<DeviceFont> LoadDeviceFont(const std::string& mapPath) {
  Result<std::vector<uint8_t>> text = ReadFile(mapPath);
  if (!text) return Fail(text.error());
  Result<CharMapTable> map =
      ParseCharMapText(mapPath, std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  if (!map) return Fail(map.error());
  Result<std::vector<DeviceFontFile>> files = ReadFontFiles(mapPath);
  if (!files) return Fail(files.error());

  DeviceFont font;
  font.map = std::move(*map);
  font.files = std::move(*files);
  font.cellWidth = font.files.front().info.width;
  font.cellHeight = font.files.front().info.height;
  // Starting at 1 makes highestCode at least 1.
  int deepest = 1;
  for (const DeviceFontFile& file : font.files) {
    font.glyphCount += file.info.glyph_count;
    deepest = std::max(deepest, int(file.info.bits_per_pixel));
  }
  // The largest pixel value at the deepest depth: 2 bits give (1 << 2) - 1 = 3.
  font.highestCode = (1 << deepest) - 1;
  // Both checks need the cell size and glyph total set above; CheckMapHeader may also set
  // baseline, which is why it runs last.
  if (Status checked = CheckMapAgainstFiles(mapPath, font); !checked) return Fail(checked.error());
  if (Status checked = CheckMapHeader(mapPath, font); !checked) return Fail(checked.error());
  return font;
}

int DrawDeviceText(const DeviceFont& font, std::string_view text, int32_t x, int32_t y, int pen,
                  cuttext_pixel_fn pixel, void* context, cuttext_result* result, bool kerning) {
  // The drawer gets pointers into each file's bytes, so font must stay alive during the call.
  std::vector<cuttext_file> files;
  for (const DeviceFontFile& file : font.files) files.push_back({file.bytes.data(), file.bytes.size()});
  // Kerning is passed only when it is asked for and the map has pairs, and advances only when the
  // map has metrics; otherwise a null pointer goes in that slot.
  const bool kerned = kerning && !font.map.KernedPairs().empty();
  const cuttext_font drawerFont = {{&FindInMapInUse, font.map.HasMetrics() ? &AdvanceInMapInUse : nullptr,
                                    kerned ? &KerningInMapInUse : nullptr},
                                   files.data(),
                                   uint32_t(files.size()),
                                   uint8_t(font.cellWidth),
                                   uint8_t(font.cellHeight)};
  // The previous map is saved and put back, so a draw nested on the same thread leaves the outer
  // drawing's map in place.
  const CharMapTable* const before = mapInUse;
  mapInUse = &font.map;
  const int code = cuttext_draw(&drawerFont, text.data(), text.size(), x, y, pen, pixel, context, result);
  mapInUse = before;
  return code;
}

}  // namespace cutimage
