// inspect's core: the input is a font data file. The report must agree with the
// decoder's whole-file check, hold exactly the glyphs before any damage, and its
// texts and picture must show those glyphs: an ASCII line per glyph line of the
// glyph's width, and picture rows of grid or palette colours only.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "decoder/cutfont.h"
#include "fontdata/font_inspect.h"
#include "fontdata/glyph_picture.h"
#include "fuzz/fuzz_support.h"

using namespace cutimage;

namespace {

// Only the first 16 decoded glyphs get their text and picture checked, which keeps each input fast
// whatever count the header claims.
constexpr uint32_t kGlyphsChecked = 16;
constexpr uint32_t kPictureRowsChecked = 64;

// Entry e is given red e, green 3 × e and blue 0xF0. CheckPicture can then recognise a palette
// colour by its pattern alone: entry 5 is (5, 15, 0xF0).
Palette16 TestPalette() {
  Palette16 palette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) palette.Set(entry, uint8_t(entry), uint8_t(entry * 3), 0xF0);
  return palette;
}

// Reads the text back pixel by pixel. It starts just after the "glyph N\n" head and expects
// exactly width characters and a newline for each of the height lines, then the end of the text.
void CheckAscii(const FontFileReport& report, uint32_t glyph) {
  const std::string text =
      GlyphAscii(report.firstGlyph + glyph, report.info.width, report.info.height, report.GlyphCodes(glyph));
  const std::string head = "glyph " + std::to_string(report.firstGlyph + glyph) + "\n";
  FUZZ_CHECK(text.starts_with(head), "the text starts with the glyph's number");
  const uint32_t maxCode = (1u << report.info.bits_per_pixel) - 1;
  size_t at = head.size();
  for (uint32_t y = 0; y < report.info.height; ++y) {
    for (uint32_t x = 0; x < report.info.width; ++x, ++at) {
      const char c = text[at];
      // Decodes a single hexadecimal digit: '.' is 0, '7' is 7, 'C' is 12. Requiring c != '0'
      // means a zero code must be shown as '.', never as a digit.
      const uint32_t code = c == '.' ? 0 : c <= '9' ? uint32_t(c - '0') : uint32_t(c - 'A' + 10);
      FUZZ_CHECK(code == report.GlyphCodes(glyph)[y * report.info.width + x] && code <= maxCode && c != '0',
                 "a character per pixel: '.' or the code's hexadecimal digit");
    }
    FUZZ_CHECK(text[at++] == '\n', "a line per glyph line");
  }
  FUZZ_CHECK(at == text.size(), "nothing after the last line");
}

// Builds a picture from at most 16 decoded glyphs laid out in the given number of columns. Every
// pixel in its first 64 rows must be either the grid colour or a TestPalette colour.
void CheckPicture(const FontFileReport& report, uint32_t columns) {
  std::vector<GlyphCodesView> glyphs;
  for (uint32_t glyph = 0; glyph < std::min(report.glyphsDecoded, kGlyphsChecked); ++glyph) {
    glyphs.push_back({report.info.width, report.info.height, report.GlyphCodes(glyph)});
  }
  const Palette16 palette = TestPalette();
  const GlyphPicture picture(glyphs, columns, 1, palette);
  FUZZ_CHECK((picture.Width() == 0) == glyphs.empty(), "a picture exactly when there are glyphs");
  // Each pixel takes three bytes (red, green, blue), so one row needs Width() × 3 bytes.
  std::vector<uint8_t> row(picture.Width() * 3);
  for (uint32_t y = 0; y < std::min<uint64_t>(picture.Height(), kPictureRowsChecked); ++y) {
    picture.Row(y, row.data());
    for (size_t x = 0; x < picture.Width(); ++x) {
      const uint8_t* rgb = &row[3 * x];
      const bool grid = std::equal(rgb, rgb + 3, kPictureGridColour.begin());
      FUZZ_CHECK(grid || (rgb[2] == 0xF0 && rgb[1] == 3 * rgb[0] && rgb[0] < 16), "grid or palette colours only");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  // The first byte chooses the number the report gives its first glyph. CheckAscii expects that
  // offset in each glyph's head.
  const uint32_t firstGlyph = size > 0 ? data[0] : 0;
  const FontFileReport report = InspectFontBytes("font.bin", file, firstGlyph, true);
  cutfont_damage damage{};
  // The report must give the same verdict as cutfont_check, and record the same damage code and
  // offset.
  FUZZ_CHECK(report.Sound() == (cutfont_check(data, size, &damage) == CUTFONT_OK), "sound as the check says");
  FUZZ_CHECK(report.damage.code == damage.code && report.damage.offset == damage.offset, "the check's damage");
  FUZZ_CHECK(ProblemMessage(report).empty() == report.Sound(), "a message exactly for damage");
  const size_t glyphSize = size_t(report.info.width) * report.info.height;
  // The codes hold whole glyphs only: 3 decoded glyphs of 8 × 8 make 192 codes.
  FUZZ_CHECK(report.codes.size() == report.glyphsDecoded * glyphSize, "codes of whole glyphs only");
  FUZZ_CHECK(report.glyphsDecoded <= report.NumberedGlyphs(), "no more glyphs than the header counts");
  if (report.Sound()) FUZZ_CHECK(report.glyphsDecoded == report.info.glyph_count, "a sound file's glyphs all decode");
  FUZZ_CHECK(SummaryText(report).starts_with("font.bin\n"), "the summary names the file");
  const std::string json = SummaryJson({report});
  FUZZ_CHECK(json.starts_with("{\"files\":[{\"file\":\"font.bin\"") && json.ends_with("}\n"), "one JSON object");

  for (uint32_t glyph = 0; glyph < std::min(report.glyphsDecoded, kGlyphsChecked); ++glyph) CheckAscii(report, glyph);
  // The second byte chooses between 1 and 8 picture columns.
  CheckPicture(report, size > 1 ? 1u + data[1] % 8 : 1u);
  return 0;
}
