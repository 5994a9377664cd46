// Sixteen-colour bitmap files: the two headers, the colour table and the pixels.
//
// The reader accepts info headers of 40 bytes or more (V4 and V5 included), up to
// 16 colour table entries, uncompressed and RLE4 pixels, and hands every caller the
// same normalised form: a standard file (40-byte info header, pixels at offset 118,
// no compression, 16 colour table entries) with plain rows stored bottom-up.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "image/palette.h"
#include "platform/window.h"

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

inline constexpr const char* kCanNotOpenFile = "Can not open file";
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
  std::vector<uint8_t> Pixels;  // RowStride(biWidth) x |biHeight| bytes, bottom-up
};

// Bytes per stored row of w pixels: ((w x 4 + 7) / 8 + 3) / 4 x 4.
int32_t RowStride(int32_t width);

// Row i of the result is row rows - 1 - i of the input; turns bottom-up into
// top-down and back. The input must hold at least rows x stride bytes.
std::vector<uint8_t> FlipRows(std::span<const uint8_t> pixels, size_t stride, size_t rows);

// The 54 header bytes of a file. A file shorter than that is not a bitmap.
bool ParseBmpHeaders(std::span<const uint8_t> file, BmpFileHeader& fileHeader, BmpInfoHeader& infoHeader);

// Decodes a whole file held in memory. On failure returns nothing and sets error.
// name, when given, starts the messages of the refusals this reader adds.
std::optional<Bmp16Image> DecodeBmp16(std::span<const uint8_t> file, std::string_view name, std::string& error);

enum class HeaderRead { Ok, CannotOpen, NotABitmap };

// Reads the two headers of the file at path. Shows "Can not open file" when it
// cannot be opened and the not-a-bmp message when it is shorter than 54 bytes.
HeaderRead ReadBmp16Headers(Window& window, const std::string& path, BmpFileHeader& fileHeader,
                      BmpInfoHeader& infoHeader);

// Reads a whole file; shows its message and returns nothing on failure.
std::optional<Bmp16Image> ReadBmp16(Window& window, const std::string& path);

// The file's bytes: file header, info header, palette and the pixel bytes.
std::vector<uint8_t> EncodeBmp16(const BmpFileHeader& fileHeader, const BmpInfoHeader& infoHeader,
                                 const Palette16& palette, std::span<const uint8_t> pixels);

// Writes the file (118 + pixels.size() bytes); shows a message naming the file
// and returns false when it cannot be written. The old file then stays as it was.
bool WriteBmp16(Window& window, const std::string& path, const BmpFileHeader& fileHeader,
                const BmpInfoHeader& infoHeader, const Palette16& palette, std::span<const uint8_t> pixels);

}  // namespace cutimage
