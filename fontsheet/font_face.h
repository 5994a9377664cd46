// A font opened with FreeType at one pixel size: TrueType, OpenType, BDF and PCF.
//
// Each thread opens its own: FreeType's objects are not shared between threads,
// while the font's bytes, read once, are.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fontsheet/kerning.h"
#include "fontsheet/sheet_layout.h"
#include "platform/result.h"

// What a font file holds, for choosing a size: its name and, for a bitmap font,
// the heights of its strikes.
struct FontDescription {
  std::string name;          // family and style: "DejaVu Sans Book"
  bool scalable = false;     // any size; else only the strikes
  std::vector<int> strikes;  // pixels, smallest first
  std::string encoding;      // a bitmap font's legacy encoding ("GB2312"); empty: Unicode
  size_t codes = 0;          // in a legacy encoding: the font's codes
  size_t codesWithoutCharacter = 0;  // and how many of them map to no Unicode character
};

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace cutimage {

inline constexpr int kMaxPixelSize = 255;

class FontFace {
 public:
  // Opens the font in fontBytes (kept by the caller while the face lives) at
  // pixelSize, 1 to 255 pixels a line. A bitmap font must have a strike of that
  // height. A BDF or PCF font in a legacy encoding (its registry: GB2312.1980-0,
  // KOI8-R, ...) is looked up through that encoding's table; encoding, when not
  // empty, names the encoding of a BDF or PCF font instead of its registry.
  static Result<FontFace> Open(std::span<const uint8_t> fontBytes, int pixelSize, std::string_view encoding = {});

  // Refuses what Open refuses as no font.
  static Result<FontDescription> Describe(std::span<const uint8_t> fontBytes, std::string_view encoding = {});

  // Whole pixels from the baseline up to the font's top and down to its bottom, rounded.
  int Ascender() const { return ascender_; }
  int Descender() const { return descender_; }
  // The widest advance the font claims at this size: the cell of a sheet of glyphs it lacks.
  int MaxAdvance() const { return maxAdvance_; }

  // The font's glyph for a character; 0 when it has none.
  uint32_t GlyphIndex(char32_t codePoint) const;

  // A bitmap font's legacy encoding ("GB2312"); empty for a Unicode font.
  const std::string& Encoding() const { return encoding_; }
  // In a legacy encoding: the font's codes, and those without a Unicode character.
  size_t Codes() const { return codes_; }
  size_t CodesWithoutCharacter() const { return codesWithoutCharacter_; }

  // The pairs among glyphs (sorted, each once) that the font kerns, in font units
  // (UnitsPerEm() to an em); none for a bitmap font. A damaged GPOS or kern table
  // is refused with the text that says so.
  Result<std::vector<GlyphKerning>> PairKerning(std::span<const uint16_t> glyphs) const;
  // The font units of an em; 0 for a bitmap font.
  int UnitsPerEm() const;

  // How far the pen moves after the glyph, in whole pixels, as rendered at bits.
  Result<int> Advance(uint32_t glyphIndex, int bits) const;

  // Renders the glyph: monochrome at 1 bit (ink level 1), anti-aliased at 2 and 4
  // bits (coverage quantised to levels 0 to 3 or 15). The ink's levels stay valid
  // until the next call.
  Result<GlyphInk> Render(uint32_t glyphIndex, int bits);

 private:
  struct LibraryDeleter {
    void operator()(FT_LibraryRec_* library) const;
  };
  struct FaceDeleter {
    void operator()(FT_FaceRec_* face) const;
  };
  FontFace() = default;
  // The face of the font in fontBytes, without a size yet, its characters mapped.
  static Result<FontFace> OpenFace(std::span<const uint8_t> fontBytes, std::string_view encoding);
  // A bitmap font's codes mapped to Unicode through the legacy encoding named, or
  // else the one its registry names.
  Status MapLegacyCodes(std::string_view encoding);

  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face_;  // after the library: released before it
  int ascender_ = 0;
  int descender_ = 0;
  int maxAdvance_ = 0;
  std::string encoding_;
  std::vector<std::pair<char32_t, uint32_t>> legacyGlyphs_;  // character and glyph, by character
  size_t codes_ = 0;
  size_t codesWithoutCharacter_ = 0;
  std::vector<uint8_t> levels_;
  std::vector<int> windings_;  // of an outline of whole pixels being filled
};


// The highest level of a pixel at bits: 1, 3 or 15.
constexpr int InkLevel(int bits) { return (1 << bits) - 1; }

}  // namespace cutimage
