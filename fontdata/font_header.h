// The font data file format: a 16-byte header, written and read field by field,
// followed by the glyph pixels packed at 4, 2 or 1 bits (see docs/font-data-format.md).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cutimage {

inline constexpr size_t kFontHeaderSize = 16;
inline constexpr uint16_t kFontFixedWord = 256;
inline constexpr uint8_t kCompressedMarker = 0x44;  // 'D'
inline constexpr size_t kCompressedMarkerOffset = 8;
inline constexpr size_t kSizeFieldOffset = 12;
inline constexpr int kMaxGlyphsPerSeriesFile = 256;
inline constexpr int kMaxGlyphsPerFile = 65535;  // what the glyph count field holds
inline constexpr int kMaxSeriesFiles = 1000;     // file numbers have three digits
inline constexpr int kMaxGlyphSize = 255;        // what the width and height fields hold

struct FontBinHeader {
  uint16_t glyphCount = 0;
  uint8_t glyphWidth = 0;   // 0 when the width is over 255
  uint8_t glyphHeight = 0;  // 0 when the height is over 255
  char magic[2] = {'K', 'V'};
  uint16_t fixedWord = kFontFixedWord;
  uint8_t compressedMarker = 0;
  uint8_t bitsCode = 2;  // log2 of the bits per pixel: 2, 1, 0 for 4, 2, 1 bits
  uint16_t reservedWord = 0;
  uint32_t sizeField = 0;
};

// Bytes of one glyph line: (width x bits + 7) / 8.
constexpr uint32_t LineLength(uint32_t width, uint32_t bitsPerPixel) { return (width * bitsPerPixel + 7) / 8; }

// log2 of 4, 2 or 1 bits per pixel.
constexpr uint8_t BitsCode(int bitsPerPixel) { return bitsPerPixel == 4 ? 2 : bitsPerPixel == 2 ? 1 : 0; }

// A header for glyphs of the given size at the given depth, plain, its size field
// the payload size LineLength x height x count. Sizes over 255 are stored as 0.
FontBinHeader MakePlainHeader(uint32_t glyphCount, int32_t glyphWidth, int32_t glyphHeight, int bitsPerPixel);

// Appends the 16 header bytes to out.
void AppendFontHeader(const FontBinHeader& header, std::vector<uint8_t>& out);

// The header at the start of a file; nothing when the file is shorter than 16 bytes.
std::optional<FontBinHeader> ParseFontHeader(std::span<const uint8_t> file);

}  // namespace cutimage
