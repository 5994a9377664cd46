/*
 * Builds in memory the font a rendered sheet becomes once cut. The character map text the sheet
 * command would write is composed and parsed back. The sheet's pixels then go through the same
 * font-file builder the cut uses, with each file reduced to the bit depth and inspected before it
 * is kept. A failure at any step returns its message, and no partial font is returned.
 */
#include "pipeline/sheet_device_font.h"

#include <algorithm>
#include <utility>

#include "fontdata/bit_depth.h"
#include "fontdata/font_header.h"
#include "fontdata/font_inspect.h"
#include "fontdata/sheet_writers.h"
#include "fontsheet/char_map.h"
#include "fontsheet/sheet_bitmap.h"
#include "fontsheet/font_face.h"
#include "image/palette.h"

namespace cutimage {

Result<DeviceFont> DeviceFontOfSheet(const SheetRender& render, int bits) {
  const SheetLayout& layout = render.plan.layout;
  const std::vector<MappedChar> glyphs =
      MappedChars(render.chars, render.plan.glyphIndices, render.plan.advances, render.drawing.inkBoxes);
  const std::vector<MappedKerning> kerning = MappedKernings(render.chars, render.plan.kerning);
  const std::string mapText = CharMapText({layout.cellWidth, layout.cellHeight, layout.cols, bits}, glyphs, kerning);
  // Parsing the text just composed gives the map in the same form a written OUT.txt is read back
  // in, so a text the parser refuses fails here.
  Result<CharMapTable> map = ParseCharMapText("the sheet's character map", mapText);
  if (!map) return Fail(map.error());

  // The colour table does not count: the writers take the pixels' entries.
  std::vector<uint8_t> pixels = render.drawing.pixels;
  const Bmp16Image sheet = SheetBitmap(layout, GreyRamp(InkLevel(bits)), std::move(pixels));
  const GlyphGrid grid = {layout.cellWidth, layout.cellHeight, layout.cols, layout.rows};
  // When the grid holds more glyphs than kMaxGlyphsPerSeriesFile, the font becomes a series of
  // files; for example, 16 columns by 20 rows is 320 glyphs.
  const bool split = GlyphTotal(grid) > uint64_t(kMaxGlyphsPerSeriesFile);
  if (Status fits = CheckFontFileLayout(grid, split); !fits) return Fail(fits.error());
  DeviceFont font;
  std::string problem;
  uint32_t firstGlyph = 0;
  // The builder calls this once for each file, in order. firstGlyph carries the glyph count so
  // far, so each file is inspected at the number of its first glyph. Returning false stops
  // BuildFontFiles, with problem saying why.
  const FontFileSink keep = [&](int fileNumber, std::vector<uint8_t>&& file) {
    if (bits != 4) {
      Result<std::vector<uint8_t>> reduced = ReduceFontBytes(file, bits);
      if (!reduced) {
        problem = reduced.error();
        return false;
      }
      file = std::move(*reduced);
    }
    const std::string name = "font data file " + std::to_string(fileNumber);
    const FontFileReport report = InspectFontBytes(name, file, firstGlyph, false);
    if (!report.Sound()) {
      problem = ProblemMessage(report);
      return false;
    }
    firstGlyph += report.info.glyph_count;
    font.files.push_back({name, std::move(file), report.info});
    return true;
  };
  if (!BuildFontFiles(sheet, grid, split, keep)) return Fail(problem);
  font.map = std::move(*map);
  font.cellWidth = uint32_t(layout.cellWidth);
  font.cellHeight = uint32_t(layout.cellHeight);
  font.glyphCount = firstGlyph;
  // The highest pixel code at the depth: 1 at 1 bit, 3 at 2 bits, 15 at 4 bits.
  font.highestCode = (1 << bits) - 1;
  font.baseline = render.plan.baseline;
  return font;
}

}  // namespace cutimage
