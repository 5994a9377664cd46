// What `cutimage-cli inspect` tells about font data files: each file's header in
// words and its sizes, as text or JSON, its damage with the byte offset, and its
// glyphs as text. Files are decoded by the device's own decoder (decoder/cutfont.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "decoder/cutfont.h"

namespace cutimage {

struct FontFileReport {
  std::string name;              // as given
  std::string readError;         // why the file could not be read; "" when it was
  uint64_t fileBytes = 0;
  bool headerRead = false;       // the file holds the 16 header bytes
  cutfont_info info{};           // the header, when read
  uint32_t firstGlyph = 0;       // the number of its first glyph over all files inspected
  cutfont_damage damage{};       // damage.code CUTFONT_OK for a sound file
  uint32_t glyphsDecoded = 0;    // complete glyphs: all of a sound file, those before the damage of another
  std::vector<uint8_t> codes;    // width x height pixel codes of each decoded glyph, one glyph after another

  bool Sound() const { return readError.empty() && damage.code == CUTFONT_OK; }
  // The glyphs the file counts in the numbering of all files: its header's glyph count.
  uint32_t NumberedGlyphs() const { return headerRead ? info.glyph_count : 0; }
  std::span<const uint8_t> GlyphCodes(uint32_t glyph) const;  // glyph < glyphsDecoded
};

// Inspects the bytes of one file; its glyphs are numbered from firstGlyph. With
// decode, the glyphs before any damage are decoded into codes.
FontFileReport InspectFontBytes(const std::string& name, std::span<const uint8_t> file, uint32_t firstGlyph,
                                bool decode);

// The same for a file that could not be read.
FontFileReport UnreadableFontFile(const std::string& name, const std::string& reason, uint32_t firstGlyph);

// Reads the file at path and inspects its bytes; a file that cannot be read gets
// the reason ("cannot open the file: No such file or directory").
FontFileReport InspectFontFile(const std::string& path, uint32_t firstGlyph, bool decode);

// "NAME: damaged at byte offset N: reason", or "NAME: reason" when it could not be
// read; "" for a sound file.
std::string ProblemMessage(const FontFileReport& report);

// The header in words and the sizes, one item a line, the name first.
std::string SummaryText(const FontFileReport& report);

// Every report as one JSON object: {"files": [...], "glyph_count": N, "damaged_files": N}.
std::string SummaryJson(const std::vector<FontFileReport>& reports);

// "glyph N", then one line per glyph line from the top, one character per pixel:
// '.' for code 0, else the code as an upper-case hexadecimal digit.
std::string GlyphAscii(uint32_t number, uint32_t width, uint32_t height, std::span<const uint8_t> codes);

}  // namespace cutimage
