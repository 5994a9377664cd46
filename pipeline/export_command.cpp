/*
 * Turns a sheet's map and font data files into an in-memory font and writes it as BDF and/or a GFX
 * header. ReadExportFont loads and checks the device font, requires 1 bit a pixel, a baseline and
 * map metrics, decodes each mapped glyph's whole cell, and sorts the glyphs by code point.
 * ExportSheetFont builds the GFX text before writing anything, then writes the BDF and then the
 * GFX file, each atomically.
 */
#include "pipeline/export_command.h"

#include <algorithm>
#include <span>

#include "decoder/cutfont.h"
#include "fontdata/font_export.h"
#include "fontdata/font_header.h"
#include "pipeline/device_font.h"
#include "pipeline/font_file_names.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

// A C name from the map's file name: "status-16.txt" gives "status_16".
std::string FontName(const std::string& mapPath) {
  // Each character other than an ASCII letter or digit becomes '_'; a leading digit gets "font_"
  // in front, so "3d.txt" gives "font_3d".
  std::string name = FileNamePart(BinBase(mapPath));
  for (char& c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = '_';
  }
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) name = "font_" + name;
  return name;
}

// The font's glyphs as the cut wrote them, by code point.
Result<ExportFont> ReadExportFont(const std::string& mapPath) {
  Result<DeviceFont> font = LoadDeviceFont(mapPath);
  if (!font) return Fail(font.error());
  // highestCode 1 means every file is 1 bit a pixel.
  if (font->highestCode != 1) {
    return Fail(font->files.front().path + " holds " + std::to_string(font->files.front().info.bits_per_pixel) +
                " bits a pixel; BDF and GFX fonts hold 1 (make the sheet with --bits 1)");
  }
  // A baseline of -1 means no usable map header was found.
  if (font->baseline < 0) {
    return Fail(mapPath + ": the baseline is stated in " + BinBase(mapPath) + "_map.h, which is not beside it");
  }
  if (!font->map.HasMetrics()) return Fail(mapPath + ": the map has no advances and ink boxes (sheet writes them)");
  ExportFont exported{FontName(mapPath), font->cellWidth, font->cellHeight, uint32_t(font->baseline), {}};
  const size_t cellPixels = size_t(font->cellWidth) * font->cellHeight;
  for (const CharMapLine& line : font->map.Lines()) {
    // With a single file the glyph number is its slot. In a series it splits into a file and a
    // slot, e.g. with 256 glyphs a file, glyph 300 is slot 44 of the second file.
    const bool series = font->files.size() > 1;
    const DeviceFontFile& file = font->files[series ? line.glyph / kMaxGlyphsPerSeriesFile : 0];
    const uint32_t slot = series ? line.glyph % kMaxGlyphsPerSeriesFile : line.glyph;
    ExportGlyph glyph{line.codePoint, line.advance, line.ink.x, line.ink.y, line.ink.width, line.ink.height,
                      std::vector<uint8_t>(cellPixels)};
    // Decodes the full cell of cellPixels bytes; any nonzero code stops the export.
    if (const int code = cutfont_glyph(file.bytes.data(), file.bytes.size(), slot, glyph.cell.data(), cellPixels);
        code != 0) {
      return Fail(file.path + ": glyph " + std::to_string(slot) + ": " + cutfont_error_text(code));
    }
    exported.glyphs.push_back(std::move(glyph));
  }
  // Glyphs come out by code point, whatever the order of the map's lines.
  std::sort(exported.glyphs.begin(), exported.glyphs.end(),
            [](const ExportGlyph& a, const ExportGlyph& b) { return a.codePoint < b.codePoint; });
  return exported;
}

// A view of text's bytes; text must outlive it.
std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

ExportOutcome ExportSheetFont(const ExportOptions& options) {
  ExportOutcome outcome;
  Result<ExportFont> font = ReadExportFont(options.map);
  if (!font) {
    outcome.problem = font.error();
    return outcome;
  }
  std::string gfx;
  // The GFX text is built before any write, so if it is refused no file has been written.
  if (!options.gfx.empty()) {
    Result<std::string> header = GfxFontHeader(*font);
    if (!header) {
      outcome.problem = options.gfx + ": " + header.error();
      return outcome;
    }
    gfx = std::move(*header);
  }
  std::string error;
  if (!options.bdf.empty() && !WriteFileAtomically(options.bdf, BytesOf(BdfFontText(*font)), error)) {
    outcome.problem = error;
    return outcome;
  }
  if (!options.gfx.empty() && !WriteFileAtomically(options.gfx, BytesOf(gfx), error)) {
    outcome.problem = error;
    return outcome;
  }
  // The glyph count is set only once every requested file has been written.
  outcome.glyphs = font->glyphs.size();
  return outcome;
}

}  // namespace cutimage
