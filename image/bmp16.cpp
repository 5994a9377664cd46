/*
 * Reads and writes 16-colour, 4-bit BMP files. DecodeBmp16Headers checks the headers against the
 * file's size and copies the colour table without touching pixels; DecodeBmp16 then either moves
 * uncompressed rows to the front of the file's own buffer or expands an RLE4 stream, and rewrites
 * the headers so the image describes a standard uncompressed file. PixelIndexes and BottomUpRows
 * convert between stored rows, two pixels a byte with the high nibble first and each row padded to
 * 4 bytes, and a top-down array of one index per pixel. EncodeBmp16Headers writes the headers and
 * colour table back in the order ParseBmpHeaders reads them.
 */
#include "image/bmp16.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/little_endian.h"

namespace cutimage {
namespace {

// An empty name leaves the reason unprefixed.
std::string Describe(std::string_view name, const std::string& reason) {
  return name.empty() ? reason : std::string(name) + ": " + reason;
}

// Even columns take the high nibble and odd ones the low, keeping the other nibble: x = 3 sets the
// low nibble of byte 1.
void SetNibble(std::vector<uint8_t>& pixels, size_t stride, uint64_t x, uint64_t row, uint8_t index) {
  uint8_t& byte = pixels[row * stride + x / 2];
  byte = (x % 2 == 0) ? static_cast<uint8_t>((byte & 0x0F) | (index << 4)) : static_cast<uint8_t>((byte & 0xF0) | index);
}

// Decodes an RLE4 stream into plain bottom-up rows. Pixels the stream skips stay 0;
// a stream that ends early is decoded as far as it goes.
void DecodeRle4(std::span<const uint8_t> stream, uint64_t width, uint64_t rows, size_t stride,
                std::vector<uint8_t>& pixels) {
  uint64_t x = 0;
  uint64_t row = 0;
  size_t pos = 0;
  // Pixels past the width or the last row are dropped but still advance x, so later positions keep
  // their place.
  auto put = [&](uint8_t index) {
    if (x < width && row < rows) SetNibble(pixels, stride, x, row, index);
    ++x;
  };
  // Decoding stops once every row is filled or fewer than two bytes remain.
  while (pos + 2 <= stream.size() && row < rows) {
    uint8_t count = stream[pos];
    uint8_t value = stream[pos + 1];
    pos += 2;
    if (count > 0) {  // encoded run: the two nibbles of value alternate
      // Only pixels inside the width are drawn; the rest just move x: width 10, x 8, count 5 draws
      // 2 pixels and leaves x at 13.
      uint64_t visible = x < width ? std::min<uint64_t>(count, width - x) : 0;
      for (uint64_t i = 0; i < visible; ++i) put(i % 2 == 0 ? value >> 4 : value & 0x0F);
      x += count - visible;
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta: right and up
      if (pos + 2 > stream.size()) break;
      x += stream[pos];
      row += stream[pos + 1];
      pos += 2;
    } else {  // absolute run of value pixels, padded to 16 bits
      // An absolute run of value pixels fills (value + 1) / 2 bytes, padded to an even count:
      // value 5 reads 3 bytes and moves pos by 4; a stream ending mid-run draws what is there.
      size_t dataBytes = (value + 1u) / 2u;
      for (unsigned i = 0; i < value && pos + i / 2 < stream.size(); ++i) {
        uint8_t byte = stream[pos + i / 2];
        put(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
      }
      pos += (dataBytes + 1) & ~size_t{1};
    }
  }
}

}  // namespace

// Four bits a pixel rounded up to whole bytes, then up to a multiple of 4: width 5 needs 3 bytes
// and strides 4, width 9 needs 5 and strides 8; the 64-bit product keeps w * 4 from overflowing.
int32_t RowStride(int32_t width) {
  int64_t w = width;
  return static_cast<int32_t>(((w * 4 + 7) / 8 + 3) / 4 * 4);
}

// Output row y from the top is read from stored row height - 1 - y when biHeight is positive, else
// from row y.
std::vector<uint8_t> PixelIndexes(const Bmp16Image& image) {
  const int64_t width = image.InfoHeader.biWidth;
  const int64_t height = std::llabs(int64_t{image.InfoHeader.biHeight});
  const size_t stride = static_cast<size_t>(RowStride(image.InfoHeader.biWidth));
  const bool bottomUp = image.InfoHeader.biHeight > 0;
  std::vector<uint8_t> indexes(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int64_t y = 0; y < height; ++y) {
    const uint8_t* row = image.Pixels.data() + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride;
    uint8_t* out = indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int64_t x = 0; x < width; ++x) out[x] = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
  }
  return indexes;
}

std::vector<uint8_t> BottomUpRows(int32_t width, int32_t height, std::span<const uint8_t> indexes) {
  const size_t stride = static_cast<size_t>(RowStride(width));
  // The rows start zeroed because the loop ORs nibbles in, and the output is always bottom-up
  // whatever the source's order.
  std::vector<uint8_t> rows(stride * static_cast<size_t>(height), 0);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = rows.data() + static_cast<size_t>(height - 1 - y) * stride;
    const uint8_t* in = indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int32_t x = 0; x < width; ++x) row[x / 2] |= x % 2 == 0 ? static_cast<uint8_t>(in[x] << 4) : in[x];
  }
  return rows;
}

bool ParseBmpHeaders(std::span<const uint8_t> file, BmpFileHeader& fileHeader, BmpInfoHeader& infoHeader) {
  // An input shorter than kBmpHeadersSize is refused before any field is read.
  if (file.size() < kBmpHeadersSize) return false;
  LittleEndianReader in(file);
  fileHeader.bfType = in.u16();
  fileHeader.bfSize = in.u32();
  fileHeader.bfReserved1 = in.u16();
  fileHeader.bfReserved2 = in.u16();
  fileHeader.bfOffBits = in.u32();
  infoHeader.biSize = in.u32();
  infoHeader.biWidth = in.i32();
  infoHeader.biHeight = in.i32();
  infoHeader.biPlanes = in.u16();
  infoHeader.biBitCount = in.u16();
  infoHeader.biCompression = in.u32();
  infoHeader.biSizeImage = in.u32();
  infoHeader.biXPelsPerMeter = in.i32();
  infoHeader.biYPelsPerMeter = in.i32();
  infoHeader.biClrUsed = in.u32();
  infoHeader.biClrImportant = in.u32();
  return in.ok();
}

uint64_t Bmp16HeadersEnd(const BmpInfoHeader& infoHeader) {
  // Summed in 64 bits so a huge biSize cannot wrap.
  return uint64_t{kBmpFileHeaderSize} + infoHeader.biSize + kPaletteBytes;
}

Result<Bmp16Image> DecodeBmp16Headers(std::span<const uint8_t> fileStart, uint64_t fileSize, std::string_view name) {
  Bmp16Image image;
  BmpFileHeader& fh = image.FileHeader;
  BmpInfoHeader& ih = image.InfoHeader;
  // Checks go from the most basic up, so a file that is no BMP is never reported for its bit
  // depth.
  if (!ParseBmpHeaders(fileStart, fh, ih) || fh.bfType != kBmpType) return Fail(kNotABmpFile);
  // A smaller info header has no biBitCount at offset 28: test its size first.
  if (ih.biSize < kBmpInfoHeaderSize) {
    return Fail(Describe(name, "the bitmap's info header has " + std::to_string(ih.biSize) +
                                   " bytes; only bitmaps with an info header of 40 bytes or more are supported"));
  }
  if (ih.biBitCount != 4) return Fail(kNot16Colors);
  if (ih.biWidth < 0) {
    return Fail(Describe(name, "the bitmap's width is negative (" + std::to_string(ih.biWidth) + ")"));
  }
  if (ih.biCompression != kCompressionNone && ih.biCompression != kCompressionRle4) {
    return Fail(Describe(name, "the bitmap's compression " + std::to_string(ih.biCompression) +
                                   " is not supported; only uncompressed and RLE4 bitmaps are"));
  }
  // A biClrUsed of 0 means a full table; a smaller count copies only those entries and leaves the
  // rest of the palette as constructed.
  const uint32_t colors = ih.biClrUsed == 0 ? kPaletteEntries : ih.biClrUsed;
  if (colors > kPaletteEntries) {
    return Fail(Describe(name, "the bitmap's colour table has " + std::to_string(ih.biClrUsed) +
                                   " entries; a 16-colour bitmap has at most 16"));
  }
  const uint64_t paletteOffset = uint64_t{kBmpFileHeaderSize} + ih.biSize;
  // The colour table must lie in fileStart, the bytes given, whereas the pixel checks use
  // fileSize, the whole file's length.
  if (paletteOffset + 4ull * colors > fileStart.size()) {
    return Fail(Describe(name, "the file is too short for its colour table"));
  }
  std::copy_n(fileStart.begin() + static_cast<ptrdiff_t>(paletteOffset), 4 * colors, image.Palette.bytes.begin());

  const uint64_t width = static_cast<uint64_t>(ih.biWidth);
  const uint64_t rows = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(ih.biHeight)));
  const uint64_t pixelBytes = uint64_t(RowStride(ih.biWidth)) * rows;
  if (ih.biCompression == kCompressionNone) {
    // bfOffBits is tested first so that fileSize - bfOffBits cannot wrap below zero.
    if (fh.bfOffBits > fileSize || pixelBytes > fileSize - fh.bfOffBits) {
      return Fail(Describe(name, "the file is too short for its pixel rows (" + std::to_string(pixelBytes) +
                                     " bytes from offset " + std::to_string(fh.bfOffBits) + ", the file has " +
                                     std::to_string(fileSize) + " bytes)"));
    }
  } else {
    if (ih.biHeight < 0) return Fail(Describe(name, "an RLE4 bitmap cannot be stored top-down"));
    // RLE4 output is not bounded by the file's length, so the decoded size is capped instead.
    if (pixelBytes > kMaxDecodedPixelBytes) {
      return Fail(Describe(name, "the RLE4 bitmap's picture is too large (" + std::to_string(width) + " x " +
                                     std::to_string(rows) + " pixels)"));
    }
    // An RLE4 stream may be empty; its pixels then all stay 0.
    if (fh.bfOffBits > fileSize) return Fail(Describe(name, "the file is too short for its pixel data"));
  }
  return image;
}

Result<Bmp16Image> DecodeBmp16(std::vector<uint8_t>&& file, std::string_view name) {
  // The whole file is passed as fileStart, so the colour table check sees every byte.
  Result<Bmp16Image> image = DecodeBmp16Headers(file, file.size(), name);
  if (!image) return image;
  BmpFileHeader& fh = image->FileHeader;
  BmpInfoHeader& ih = image->InfoHeader;
  const uint64_t rows = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(ih.biHeight)));
  const size_t stride = static_cast<size_t>(RowStride(ih.biWidth));
  const size_t pixelBytes = stride * rows;
  if (ih.biCompression == kCompressionNone) {
    // For a large sheet a copy costs more than the reading: the rows stay in the file's memory.
    std::memmove(file.data(), file.data() + fh.bfOffBits, pixelBytes);
    file.resize(pixelBytes);
    image->Pixels = std::move(file);
  } else {
    // Only the RLE4 path sets biSizeImage to the decoded size; uncompressed files keep the value
    // read.
    ih.biSizeImage = static_cast<uint32_t>(pixelBytes);
    image->Pixels.assign(pixelBytes, 0);
    DecodeRle4(std::span<const uint8_t>(file).subspan(fh.bfOffBits), static_cast<uint64_t>(ih.biWidth), rows,
               stride, image->Pixels);
  }

  // From here on the image is a standard file.
  fh.bfOffBits = kStandardPixelOffset;
  // bfSize now counts the standard header, colour table and rows, not the file that was read.
  fh.bfSize = static_cast<uint32_t>(kStandardPixelOffset + pixelBytes);
  ih.biSize = kBmpInfoHeaderSize;
  ih.biCompression = kCompressionNone;
  // Any biClrUsed other than 0 or kPaletteEntries becomes kPaletteEntries.
  if (ih.biClrUsed != 0 && ih.biClrUsed != kPaletteEntries) ih.biClrUsed = kPaletteEntries;
  return image;
}

std::vector<uint8_t> EncodeBmp16Headers(const Bmp16Image& image) {
  const BmpFileHeader& fh = image.FileHeader;
  const BmpInfoHeader& ih = image.InfoHeader;
  std::vector<uint8_t> file;
  // kStandardPixelOffset covers the headers and colour table, so the reserve fits everything
  // written; pixel rows are not included.
  file.reserve(kStandardPixelOffset);
  LittleEndianWriter out(file);
  out.u16(fh.bfType);
  out.u32(fh.bfSize);
  out.u16(fh.bfReserved1);
  out.u16(fh.bfReserved2);
  out.u32(fh.bfOffBits);
  out.u32(ih.biSize);
  out.i32(ih.biWidth);
  out.i32(ih.biHeight);
  out.u16(ih.biPlanes);
  out.u16(ih.biBitCount);
  out.u32(ih.biCompression);
  out.u32(ih.biSizeImage);
  out.i32(ih.biXPelsPerMeter);
  out.i32(ih.biYPelsPerMeter);
  out.u32(ih.biClrUsed);
  out.u32(ih.biClrImportant);
  out.bytes(image.Palette.bytes);
  return file;
}

}  // namespace cutimage
