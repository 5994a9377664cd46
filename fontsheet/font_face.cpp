/*
 * Wraps FreeType to open a font from bytes held in memory. It sizes the font either as a scalable
 * font or by picking a bitmap strike. It answers glyph lookups and advances, and renders glyphs to
 * one byte a pixel, scaled to InkLevel(bits). Code points go through the Unicode character map,
 * or, for BDF and PCF fonts, through a legacy encoding table built once by MapLegacyCodes and
 * searched by GlyphIndex. Open or Describe must succeed first. Render refills the member buffers
 * windings_ and levels_ on every call.
 */
#include "fontsheet/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_BITMAP_H
#include FT_BDF_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstdio>
#include <string>

#include "fontsheet/legacy_encoding.h"

namespace cutimage {
namespace {

constexpr int kPixel26Dot6 = 64;          // FreeType's 26.6 fixed point: 64 a pixel
constexpr FT_Fixed kPixel16Dot16 = 65536;  // and 16.16

// Rounds half away from zero: 96 (1.5 px) gives 2, -96 gives -2, and 95 gives 1.
int RoundPixels26Dot6(FT_Pos value) {
  return static_cast<int>(value >= 0 ? (value + kPixel26Dot6 / 2) / kPixel26Dot6
                                     : -((-value + kPixel26Dot6 / 2) / kPixel26Dot6));
}

std::string FreeTypeProblem(FT_Error code) {
  if (code == FT_Err_Unknown_File_Format || code == FT_Err_Invalid_File_Format) return "not a font file (TrueType, OpenType, BDF or PCF)";
  if (code == FT_Err_Out_Of_Memory) return "out of memory";
  // When FreeType gives no text for the code, the code is reported in hex instead.
  const char* text = FT_Error_String(code);
  if (text != nullptr) return text;
  char number[48];
  std::snprintf(number, sizeof number, "FreeType error 0x%02X", static_cast<unsigned>(code));
  return number;
}

// A 1-bit sheet hints for the monochrome target; deeper sheets use the normal one.
FT_Int32 LoadFlags(int bits) { return bits == 1 ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL; }

// An outline of whole pixels: straight edges along the grid lines only (pixel fonts
// in outline form, such as Unifont). It covers each pixel wholly or not at all, so
// that every rasteriser draws the same pixels, which FillWholePixels finds faster.
bool CoversWholePixels(const FT_Outline& outline) {
  // Each contour is checked edge by edge, with its last point joined back to its first. Every
  // point must be on-curve and on the 64-unit grid, and each edge must be horizontal or vertical.
  // An outline with no contours passes.
  int first = 0;
  for (int contour = 0; contour < outline.n_contours; ++contour) {
    const int last = outline.contours[contour];
    for (int point = first; point <= last; ++point) {
      const FT_Vector& here = outline.points[point];
      const FT_Vector& next = outline.points[point == last ? first : point + 1];
      if (FT_CURVE_TAG(outline.tags[point]) != FT_CURVE_TAG_ON || here.x % kPixel26Dot6 != 0 ||
          here.y % kPixel26Dot6 != 0 || (here.x != next.x && here.y != next.y)) {
        return false;
      }
    }
    first = last + 1;
  }
  return true;
}

// Fills an outline of whole pixels (CoversWholePixels) at level ink into levels:
// a pixel is ink where the outline winds around it (nonzero, or odd with the
// even-odd rule). Each vertical edge adds its direction to the pixels right of it
// in the rows it spans; a sum along each row gives every pixel's winding. The
// rasterisers' pixels exactly, without their cost.
GlyphInk FillWholePixels(const FT_Outline& outline, uint8_t ink, std::vector<int>& windings,
                         std::vector<uint8_t>& levels) {
  // An empty outline, such as a space, has no ink.
  if (outline.n_points == 0) return {};
  FT_Pos left = outline.points[0].x, right = left, bottom = outline.points[0].y, top = bottom;
  for (int point = 1; point < outline.n_points; ++point) {
    left = std::min(left, outline.points[point].x);
    right = std::max(right, outline.points[point].x);
    bottom = std::min(bottom, outline.points[point].y);
    top = std::max(top, outline.points[point].y);
  }
  // The bounds are whole pixels, so these divisions are exact.
  const int width = static_cast<int>((right - left) / kPixel26Dot6);
  const int rows = static_cast<int>((top - bottom) / kPixel26Dot6);
  windings.assign(static_cast<size_t>(width) * rows, 0);
  int first = 0;
  for (int contour = 0; contour < outline.n_contours; ++contour) {
    const int last = outline.contours[contour];
    for (int point = first; point <= last; ++point) {
      const FT_Vector& here = outline.points[point];
      const FT_Vector& next = outline.points[point == last ? first : point + 1];
      // An edge at the right bound would add to column width, one past the row, and no pixel lies
      // right of it.
      if (here.x != next.x || here.x == right) continue;  // horizontal, or with no pixel right of it
      const int column = static_cast<int>((here.x - left) / kPixel26Dot6);
      // An upward edge adds +1 and a downward one -1. For a 2×2 square from (0,0) to (128,128),
      // the left edge adds 1 to column 0 of both rows; the right edge is skipped, and the row sums
      // give 1 to every pixel, so all four are ink.
      const int direction = next.y > here.y ? 1 : -1;
      const FT_Pos low = std::min(here.y, next.y), high = std::max(here.y, next.y);
      for (FT_Pos y = low; y < high; y += kPixel26Dot6) {
        // y counts up from the baseline while rows count down: with top 128, y 0 is row 1 and y 64
        // is row 0.
        const int row = static_cast<int>((top - y) / kPixel26Dot6) - 1;  // from the top
        windings[static_cast<size_t>(row) * width + column] += direction;
      }
    }
    first = last + 1;
  }
  const bool evenOdd = (outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;
  levels.assign(windings.size(), 0);
  // Raw pointers: a byte written through the vector would make the compiler
  // reload both vectors' data on every pixel.
  const int* edges = windings.data();
  uint8_t* pixel = levels.data();
  for (int row = 0; row < rows; ++row) {
    int winding = 0;
    for (int x = 0; x < width; ++x, ++edges, ++pixel) {
      winding += *edges;
      if (evenOdd ? winding % 2 != 0 : winding != 0) *pixel = ink;
    }
  }
  // left and top are the bitmap's offsets from the origin, top counted upward, like FreeType's
  // bitmap_left and bitmap_top.
  return GlyphInk{static_cast<int>(left / kPixel26Dot6), static_cast<int>(top / kPixel26Dot6), width, rows, levels};
}

// Sizes a bitmap font: the strike whose height is pixelSize.
Status SelectStrike(FT_Face face, int pixelSize) {
  // The first strike matching either its nominal height or its rounded y_ppem wins. Otherwise the
  // message lists every height the font has.
  std::string sizes;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    const FT_Bitmap_Size& strike = face->available_sizes[i];
    if (strike.height == pixelSize || RoundPixels26Dot6(strike.y_ppem) == pixelSize) {
      const FT_Error code = FT_Select_Size(face, i);
      if (code != 0) return Fail(FreeTypeProblem(code));
      return {};
    }
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(strike.height);
  }
  return Fail("a bitmap font without a " + std::to_string(pixelSize) + " px size (it has " +
              (sizes.empty() ? std::string("none") : sizes + " px") + ")");
}

// Only BDF and PCF fonts go through the legacy encodings; any other format, or none named, is
// treated as having a Unicode map.
bool IsBitmapFontFormat(FT_Face face) {
  const char* format = FT_Get_Font_Format(face);
  return format != nullptr && (std::string_view(format) == "BDF" || std::string_view(format) == "PCF");
}

// Registries of fonts whose codes are their own symbols (cursors, dingbats):
// "FontSpecific-0", "Misc-FontSpecific", "DEC-...", "SunOLcursor-1". No table maps
// them to characters.
bool IsSymbolCharset(std::string_view charset) {
  std::string lower;
  // ASCII lowercase; rfind with position 0 tests whether the charset starts with "dec".
  for (char c : charset) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  return lower.find("fontspecific") != std::string::npos || lower.rfind("dec", 0) == 0 ||
         lower.find("cursor") != std::string::npos || lower.find("glyph") != std::string::npos;
}

// The legacy encoding of a BDF or PCF font: the one named, or its registry's.
Result<LegacyEncoding> EncodingOfBitmapFont(FT_Face face, std::string_view named) {
  // An encoding the user names takes precedence over what the font's registry says.
  if (!named.empty()) return FindLegacyEncoding(named);
  const char* encoding = nullptr;
  const char* registry = nullptr;
  if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) != 0 || registry == nullptr || encoding == nullptr) {
    return Fail("the font names no registry and encoding (CHARSET_REGISTRY, CHARSET_ENCODING); name its "
                "encoding, one of " + KnownEncodingNames());
  }
  // Joins the registry and the encoding with a dash, for example "ISO8859" and "1" give
  // "ISO8859-1".
  const std::string charset = std::string(registry) + "-" + encoding;
  if (IsSymbolCharset(charset)) {
    return Fail("the font's registry " + charset + " is a set of symbols or cursors, no characters");
  }
  Result<LegacyEncoding> found = FindLegacyEncoding(charset);
  if (!found) return Fail("the font's registry " + charset + " is no encoding known here; known: " + KnownEncodingNames());
  return found;
}

}  // namespace

void FontFace::LibraryDeleter::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }
void FontFace::FaceDeleter::operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }

// Walks every code of the font's first character map, counting codes and those the encoding cannot
// convert. It keeps (character, glyph) pairs sorted by character, which GlyphIndex's binary search
// requires.
Status FontFace::MapLegacyCodes(std::string_view named) {
  FT_Face face = face_.get();
  Result<LegacyEncoding> encoding = EncodingOfBitmapFont(face, named);
  if (!encoding) return Fail(encoding.error());
  // A BDF or PCF font has one character map: the codes as the font gives them.
  if (face->num_charmaps < 1 || FT_Set_Charmap(face, face->charmaps[0]) != 0) {
    return Fail("the font has no character map");
  }
  encoding_ = encoding->Name();
  FT_UInt glyph = 0;
  // Codes come in ascending order, and glyph 0 from FT_Get_Next_Char ends the walk. Because the
  // sort is stable and unique keeps the first pair, the lower code's glyph wins for a shared
  // character.
  for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph)) {
    ++codes_;
    const char32_t character = encoding->ToUnicode(static_cast<uint32_t>(code));
    if (character == kNoCharacter) {
      ++codesWithoutCharacter_;
    } else {
      legacyGlyphs_.emplace_back(character, glyph);
    }
  }
  // By character; where two codes map to one character, the lower code's glyph.
  std::stable_sort(legacyGlyphs_.begin(), legacyGlyphs_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  legacyGlyphs_.erase(std::unique(legacyGlyphs_.begin(), legacyGlyphs_.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      legacyGlyphs_.end());
  return {};
}

namespace {

// The bytes of a font's OpenType table; empty when it has none.
std::vector<uint8_t> SfntTable(FT_Face face, FT_ULong tag) {
  // The first call, with no buffer, only asks for the length. A missing or empty table yields an
  // empty vector.
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0) return {};
  std::vector<uint8_t> bytes(length);
  if (FT_Load_Sfnt_Table(face, tag, 0, bytes.data(), &length) != 0) return {};
  return bytes;
}

}  // namespace

Result<std::vector<GlyphKerning>> FontFace::PairKerning(std::span<const uint16_t> glyphs) const {
  const FT_Face face = face_.get();
  // BDF and PCF fonts have no OpenType tables, so they and an empty glyph list yield no kerning.
  // Either table may be empty when passed to ReadPairKerning.
  if (!FT_IS_SFNT(face) || glyphs.empty()) return std::vector<GlyphKerning>{};
  return ReadPairKerning(SfntTable(face, TTAG_GPOS), SfntTable(face, TTAG_kern), glyphs);
}

int FontFace::UnitsPerEm() const {
  const FT_Face face = face_.get();
  // 0 for bitmap fonts and for scalable fonts that are not SFNT.
  return FT_IS_SFNT(face) && FT_IS_SCALABLE(face) ? face->units_per_EM : 0;
}

// Opens the face without sizing it. FreeType reads the bytes in place, so fontBytes must stay
// alive as long as the returned face.
Result<FontFace> FontFace::OpenFace(std::span<const uint8_t> fontBytes, std::string_view encoding) {
  if (fontBytes.empty()) return Fail("an empty file, not a font");
  FontFace font;
  FT_Library library = nullptr;
  FT_Error code = FT_Init_FreeType(&library);
  if (code != 0) return Fail(FreeTypeProblem(code));
  font.library_.reset(library);
  FT_Face face = nullptr;
  code = FT_New_Memory_Face(library, fontBytes.data(), static_cast<FT_Long>(fontBytes.size()), 0, &face);
  if (code != 0) {
    // A driver that probes a file of another kind may read past its end.
    const bool probeFailed = code == FT_Err_Invalid_Stream_Operation || code == FT_Err_Invalid_Stream_Read ||
                             code == FT_Err_Invalid_Stream_Seek || code == FT_Err_Invalid_Stream_Skip;
    return Fail(FreeTypeProblem(probeFailed ? FT_Err_Unknown_File_Format : code));
  }
  font.face_.reset(face);
  const bool bitmapFont = IsBitmapFontFormat(face);
  // A bitmap font goes through a legacy encoding when one is named or when it has no Unicode map.
  // Every other font must have a Unicode map.
  if (bitmapFont && (!encoding.empty() || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)) {
    if (Status mapped = font.MapLegacyCodes(encoding); !mapped) return Fail(mapped.error());
  } else if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    return Fail("the font has no Unicode character map");
  }
  return font;
}

// Opens without choosing a size. encoding_ and both code counts are only filled for fonts read
// through a legacy encoding. The strike heights are sorted ascending.
Result<FontDescription> FontFace::Describe(std::span<const uint8_t> fontBytes, std::string_view encoding) {
  Result<FontFace> font = OpenFace(fontBytes, encoding);
  if (!font) return Fail(font.error());
  const FT_Face face = font->face_.get();
  FontDescription description;
  description.name = face->family_name != nullptr ? face->family_name : "";
  if (face->style_name != nullptr) description.name += std::string(description.name.empty() ? "" : " ") + face->style_name;
  description.scalable = FT_IS_SCALABLE(face);
  for (int i = 0; i < face->num_fixed_sizes; ++i) description.strikes.push_back(face->available_sizes[i].height);
  std::sort(description.strikes.begin(), description.strikes.end());
  description.encoding = font->encoding_;
  description.codes = font->codes_;
  description.codesWithoutCharacter = font->codesWithoutCharacter_;
  return description;
}

// Sizes the opened face, either by pixel size for scalable fonts or by matching strike for bitmap
// fonts. It then stores ascender, descender and widest advance in whole pixels, the descender
// negated so it counts downward from the baseline.
Result<FontFace> FontFace::Open(std::span<const uint8_t> fontBytes, int pixelSize, std::string_view encoding) {
  if (pixelSize < 1 || pixelSize > kMaxPixelSize) {
    return Fail("The size must be 1 to 255 pixels, not " + std::to_string(pixelSize));
  }
  Result<FontFace> opened = OpenFace(fontBytes, encoding);
  if (!opened) return Fail(opened.error());
  FontFace font = std::move(*opened);
  FT_Face face = font.face_.get();
  if (FT_IS_SCALABLE(face)) {
    if (FT_Error code = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)); code != 0) {
      return Fail(FreeTypeProblem(code));
    }
    // Unrounded at this size, then rounded once.
    const FT_Size_Metrics& metrics = face->size->metrics;
    // FT_MulFix turns font units into 26.6 pixels at this size.
    font.ascender_ = RoundPixels26Dot6(FT_MulFix(face->ascender, metrics.y_scale));
    font.descender_ = -RoundPixels26Dot6(FT_MulFix(face->descender, metrics.y_scale));
    font.maxAdvance_ = RoundPixels26Dot6(FT_MulFix(face->max_advance_width, metrics.x_scale));
  } else {
    if (Status selected = SelectStrike(face, pixelSize); !selected) return Fail(selected.error());
    const FT_Size_Metrics& metrics = face->size->metrics;
    font.ascender_ = RoundPixels26Dot6(metrics.ascender);
    font.descender_ = -RoundPixels26Dot6(metrics.descender);
    font.maxAdvance_ = RoundPixels26Dot6(metrics.max_advance);
  }
  return font;
}

uint32_t FontFace::GlyphIndex(char32_t codePoint) const {
  // Glyph 0, the font's missing glyph, is returned when no character maps to it.
  if (encoding_.empty()) return FT_Get_Char_Index(face_.get(), codePoint);
  const auto found = std::lower_bound(legacyGlyphs_.begin(), legacyGlyphs_.end(), codePoint,
                                      [](const auto& entry, char32_t value) { return entry.first < value; });
  return found != legacyGlyphs_.end() && found->first == codePoint ? found->second : 0;
}

Result<int> FontFace::Advance(uint32_t glyphIndex, int bits) const {
  FT_Fixed advance = 0;
  const FT_Error code = FT_Get_Advance(face_.get(), glyphIndex, LoadFlags(bits), &advance);
  if (code != 0) return Fail(FreeTypeProblem(code));
  // FT_Get_Advance gives 16.16 pixels here; adding half rounds up, so 8.5 px (557056) becomes 9.
  return static_cast<int>((advance + kPixel16Dot16 / 2) / kPixel16Dot16);
}

// Outlines made of whole pixels are filled directly. Other outlines go through the rasteriser, and
// bitmap strikes arrive already as bitmaps.
Result<GlyphInk> FontFace::Render(uint32_t glyphIndex, int bits) {
  FT_Face face = face_.get();
  FT_Error code = FT_Load_Glyph(face, glyphIndex, LoadFlags(bits));
  const FT_GlyphSlot slot = face->glyph;
  if (code == 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (CoversWholePixels(slot->outline)) {
      return FillWholePixels(slot->outline, static_cast<uint8_t>(InkLevel(bits)), windings_, levels_);
    }
    code = FT_Render_Glyph(slot, bits == 1 ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL);
  }
  if (code != 0) return Fail(FreeTypeProblem(code));
  const FT_Bitmap* bitmap = &slot->bitmap;
  FT_Bitmap converted;
  // Initialised so that FT_Bitmap_Done at the end can run whether or not a conversion happened.
  FT_Bitmap_Init(&converted);
  // Grey levels of 2 and 4 bits and colour bitmaps become one byte a pixel first.
  if (bitmap->pixel_mode != FT_PIXEL_MODE_MONO && bitmap->pixel_mode != FT_PIXEL_MODE_GRAY) {
    // Alignment 1 makes the converted pitch equal to the width.
    code = FT_Bitmap_Convert(library_.get(), bitmap, &converted, 1);
    if (code != 0) {
      FT_Bitmap_Done(library_.get(), &converted);
      return Fail(FreeTypeProblem(code));
    }
    bitmap = &converted;
  }
  const int width = static_cast<int>(bitmap->width);
  const int rows = static_cast<int>(bitmap->rows);
  const int ink = InkLevel(bits);
  // Monochrome bitmaps report no grey levels, so greys becomes 1 to avoid dividing by zero.
  const int greys = bitmap->num_grays > 1 ? bitmap->num_grays - 1 : 1;
  levels_.assign(static_cast<size_t>(width) * rows, 0);
  const int pitch = bitmap->pitch;
  for (int row = 0; row < rows; ++row) {
    // A negative pitch stores the rows bottom-up.
    const uint8_t* source = bitmap->buffer + static_cast<ptrdiff_t>(pitch >= 0 ? row : rows - 1 - row) *
                                                 (pitch >= 0 ? pitch : -pitch);
    uint8_t* target = levels_.data() + static_cast<size_t>(row) * width;
    if (bitmap->pixel_mode == FT_PIXEL_MODE_MONO) {
      for (int x = 0; x < width; ++x) {
        if (source[x / 8] & (0x80 >> (x % 8))) target[x] = static_cast<uint8_t>(ink);
      }
    } else {
      // Rescales grey to the sheet's ink range, rounding to nearest: with 256 greys and ink 15,
      // source 128 gives (1920 + 127) / 255 = 8.
      for (int x = 0; x < width; ++x) target[x] = static_cast<uint8_t>((source[x] * ink + greys / 2) / greys);
    }
  }
  FT_Bitmap_Done(library_.get(), &converted);
  return GlyphInk{slot->bitmap_left, slot->bitmap_top, width, rows, levels_};
}

}  // namespace cutimage
