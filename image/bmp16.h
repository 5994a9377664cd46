// Sixteen-colour bitmap files: the two headers, the colour table and the pixels.
//
// The reader accepts info headers of 40 bytes or more (V4 and V5 included), up to
// 16 colour table entries, uncompressed and RLE4 pixels, and hands every caller the
// same normalised form: a standard file (40-byte info header, pixels at offset 118,
// no compression, 16 colour table entries) with plain rows, stored bottom-up as the
// height is positive, or top-down as an uncompressed file with a negative height
// stores them (PixelIndexes reads either in order).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/palette.h"
#include "platform/result.h"

namespace cutimage {

inline constexpr uint16_t kBmpType = 19778;  // "BM"
inline constexpr uint32_t kBmpFileHeaderSize = 14;
inline constexpr uint32_t kBmpInfoHeaderSize = 40;
inline constexpr uint32_t kBmpHeadersSize = kBmpFileHeaderSize + kBmpInfoHeaderSize;  // 54
inline constexpr uint32_t kStandardPixelOffset = kBmpHeadersSize + kPaletteBytes;    // 118
inline constexpr uint32_t kCompressionNone = 0;
inline constexpr uint32_t kCompressionRle4 = 2;
// An RLE4 file may claim a huge picture in a few bytes; its plain pixels are capped.
inline constexpr uint64_t kMaxDecodedPixelBytes = uint64_t{1} << 30;

inline constexpr const char* kNotABmpFile = "Your select is not a bmp file,Please select another one";
inline constexpr const char* kNot16Colors = "This is not a 16 colors bmp file ,Please select another one";

struct BmpFileHeader {
  uint16_t bfType = 0;
  uint32_t bfSize = 0;
  uint16_t bfReserved1 = 0;
  uint16_t bfReserved2 = 0;
  uint32_t bfOffBits = 0;
};

struct BmpInfoHeader {
  uint32_t biSize = 0;
  int32_t biWidth = 0;
  int32_t biHeight = 0;
  uint16_t biPlanes = 0;
  uint16_t biBitCount = 0;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};

struct Bmp16Image {
  BmpFileHeader FileHeader;
  BmpInfoHeader InfoHeader;
  Palette16 Palette;
  std::vector<uint8_t> Pixels;  // RowStride(biWidth) x |biHeight| bytes, bottom-up (top-down for a negative height)
};

// Bytes per stored row of w pixels: ((w x 4 + 7) / 8 + 3) / 4 x 4.
int32_t RowStride(int32_t width);

// Each pixel's colour table index, one a byte, rows from the top, whichever way the
// file stores its rows (a negative height: top-down). image.Pixels must hold
// RowStride(biWidth) x |biHeight| bytes, as DecodeBmp16 gives them.
std::vector<uint8_t> PixelIndexes(const Bmp16Image& image);

// The indexes of a width x height picture, one a byte and rows from the top, as a
// standard file stores them: 4 bits a pixel, rows bottom-up, each padded to
// RowStride with zeros.
std::vector<uint8_t> BottomUpRows(int32_t width, int32_t height, std::span<const uint8_t> indexes);

// The 54 header bytes of a file. A file shorter than that is not a bitmap.
bool ParseBmpHeaders(std::span<const uint8_t> file, BmpFileHeader& fileHeader, BmpInfoHeader& infoHeader);

// Bytes from the start of a file up to the end of its colour table, as far as the
// info header's size tells: what DecodeBmp16Headers needs to see.
uint64_t Bmp16HeadersEnd(const BmpInfoHeader& infoHeader);

// Checks a file by its headers, colour table and size alone, without its pixels:
// fileStart holds the file's first bytes, up to Bmp16HeadersEnd or the file's end,
// and fileSize is the size of the whole file. Returns the headers as the file holds
// them and the colour table, without pixels, or why the file cannot be read. name, when given,
// starts the messages of the refusals this reader adds.
Result<Bmp16Image> DecodeBmp16Headers(std::span<const uint8_t> fileStart, uint64_t fileSize, std::string_view name);

// Decodes a whole file. The pixel rows of an uncompressed file are moved into place
// in the file's own memory rather than copied.
Result<Bmp16Image> DecodeBmp16(std::vector<uint8_t>&& file, std::string_view name);

// The bytes of a standard file before its pixels: file header, info header and
// colour table (118 bytes). The file is these followed by image.Pixels.
std::vector<uint8_t> EncodeBmp16Headers(const Bmp16Image& image);

}  // namespace cutimage
