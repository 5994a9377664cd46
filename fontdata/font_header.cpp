/*
 * Builds, writes and reads the 16-byte header of a font data file. MakePlainHeader fills a header
 * for uncompressed glyphs and works out the payload size. AppendFontHeader writes the fields
 * little-endian in a fixed order, and ParseFontHeader reads them back in that same order, so the
 * two must always change together.
 */
#include "fontdata/font_header.h"

#include "platform/little_endian.h"

namespace cutimage {

FontBinHeader MakePlainHeader(uint32_t glyphCount, int32_t glyphWidth, int32_t glyphHeight, int bitsPerPixel) {
  FontBinHeader header;
  header.glyphCount = static_cast<uint16_t>(glyphCount);
  // A width of 256 or more does not fit the byte field and is stored as 0, but the size field
  // below still uses the full width.
  header.glyphWidth = glyphWidth > 255 ? 0 : static_cast<uint8_t>(glyphWidth);
  header.glyphHeight = glyphHeight > 255 ? 0 : static_cast<uint8_t>(glyphHeight);
  header.bitsCode = BitsCode(bitsPerPixel);
  // For example, 9 pixels wide at 4 bits gives (36 + 7) / 8 = 5 bytes a line, and 16 lines of 256
  // glyphs give 5 x 16 x 256 = 20480.
  header.sizeField = LineLength(static_cast<uint32_t>(glyphWidth), static_cast<uint32_t>(bitsPerPixel)) *
                     static_cast<uint32_t>(glyphHeight) * glyphCount;
  return header;
}

// The write order is the byte layout: count at 0, width at 2, height at 3, magic at 4, fixed word
// at 6, marker at 8, bits code at 9, reserved at 10 and size field at 12. The marker and size
// offsets must match kCompressedMarkerOffset and kSizeFieldOffset.
void AppendFontHeader(const FontBinHeader& header, std::vector<uint8_t>& out) {
  LittleEndianWriter writer(out);
  writer.u16(header.glyphCount);        // glyph count
  writer.u8(header.glyphWidth);         // glyph width
  writer.u8(header.glyphHeight);        // glyph height
  writer.u8(static_cast<uint8_t>(header.magic[0]));  // magic "KV"
  writer.u8(static_cast<uint8_t>(header.magic[1]));
  writer.u16(header.fixedWord);         // fixed word 256
  writer.u8(header.compressedMarker);   // 0, or 0x44 when compressed
  writer.u8(header.bitsCode);           // log2 of the bits per pixel
  writer.u16(header.reservedWord);      // reserved
  writer.u32(header.sizeField);         // payload bytes, or run bytes when compressed
}

std::optional<FontBinHeader> ParseFontHeader(std::span<const uint8_t> file) {
  // Only the length is checked; the magic, fixed word and marker are returned as read, for the
  // caller to judge.
  if (file.size() < kFontHeaderSize) return std::nullopt;
  LittleEndianReader reader(file);
  FontBinHeader header;
  header.glyphCount = reader.u16();
  header.glyphWidth = reader.u8();
  header.glyphHeight = reader.u8();
  header.magic[0] = static_cast<char>(reader.u8());
  header.magic[1] = static_cast<char>(reader.u8());
  header.fixedWord = reader.u16();
  header.compressedMarker = reader.u8();
  header.bitsCode = reader.u8();
  header.reservedWord = reader.u16();
  header.sizeField = reader.u32();
  return header;
}

}  // namespace cutimage
