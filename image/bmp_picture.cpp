/*
 * Reads a whole bitmap file held in memory into an RgbaPicture with 8-bit channels, rows from the
 * top. DecodeBmpPicture walks the file header and then either the 12-byte core header or an info
 * header of 40 bytes or more through Cursor, which reads little-endian fields and fails rather
 * than read past the span. After its size, compression and depth checks it uses a colour table for
 * 1 to 8 bits, or three or four channel masks for 16 to 32 bits. Each pixel is then looked up in
 * the table or split by one Channel per mask. Every refusal is a Fail whose message starts with
 * the given name.
 */
#include "image/bmp_picture.h"

#include <string>

namespace cutimage {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // the oldest form: 16-bit width and height
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBitFieldsCompression = 3;
constexpr uint32_t kAlphaBitFieldsCompression = 6;

// A little-endian reader that refuses to read past the end.
class Cursor {
 public:
  // at is the offset of the next field; u16 and u32 widen their field into a uint32_t and advance
  // only when the whole field lies inside bytes.
  Cursor(std::span<const uint8_t> bytes, size_t at) : bytes_(bytes), at_(at) {}
  bool u16(uint32_t& value) { return read(2, value); }
  bool u32(uint32_t& value) { return read(4, value); }

 private:
  bool read(size_t size, uint32_t& value) {
    // The test is written as a subtraction so that at_ + size cannot overflow; on failure neither
    // value nor at_ changes.
    if (at_ > bytes_.size() || bytes_.size() - at_ < size) return false;
    value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint32_t(bytes_[at_ + i]) << (8 * i);
    at_ += size;
    return true;
  }
  std::span<const uint8_t> bytes_;
  size_t at_;
};

// A colour channel of a bit-field mask as 0 to 255; an empty mask gives fallback.
struct Channel {
  uint32_t mask = 0;
  int shift = 0, bits = 0;
  // shift counts the zero bits below the mask's lowest set bit, and bits counts the run of set
  // bits from there, so 0x7C00 gives shift 10 and bits 5; set bits above a gap are not counted.
  explicit Channel(uint32_t m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1) == 0) ++shift;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1) != 0) ++bits;
  }
  uint8_t Of(uint32_t pixel, uint8_t fallback) const {
    if (mask == 0) return fallback;
    const uint32_t value = (pixel & mask) >> shift;
    // top is the largest value the field holds, and a 32-bit run gets its own case because the
    // shift would overflow. The value is scaled to 0 to 255 with rounding: at 5 bits, 16 gives (16
    // x 255 + 15) / 31 = 132 and 31 gives 255.
    const uint32_t top = bits >= 32 ? 0xFFFFFFFFu : (uint32_t{1} << bits) - 1;
    return uint8_t((uint64_t{value} * 255 + top / 2) / top);
  }
};

}  // namespace

Result<RgbaPicture> DecodeBmpPicture(std::span<const uint8_t> file, std::string_view nameView) {
  const std::string name(nameView);
  const auto refuse = [&name](const std::string& why) { return Fail(name + ": " + why); };
  Cursor header(file, 0);
  uint32_t type = 0, fileSize = 0, reserved = 0, pixelOffset = 0, infoSize = 0;
  // 0x4D42 is the bytes "BM" read little-endian.
  if (!header.u16(type) || type != 0x4D42) return refuse("not a BMP picture");
  // Both 16-bit reserved words are read as one 32-bit value, which is never checked.
  if (!header.u32(fileSize) || !header.u32(reserved) || !header.u32(pixelOffset) || !header.u32(infoSize)) {
    return refuse("the file ends inside its headers");
  }
  uint32_t widthField = 0, heightField = 0, planes = 0, bitCount = 0, compression = 0, coloursUsed = 0;
  int64_t width = 0, height = 0;
  uint32_t masks[4] = {0, 0, 0, 0};
  bool topDown = false;
  // A core header holds unsigned 16-bit sizes, so its width and height are never negative and its
  // rows are always read bottom-up.
  if (infoSize == kCoreHeaderSize) {
    if (!header.u16(widthField) || !header.u16(heightField) || !header.u16(planes) || !header.u16(bitCount)) {
      return refuse("the file ends inside its headers");
    }
    width = widthField;
    height = heightField;
  } else if (infoSize >= kInfoHeaderSize) {
    uint32_t skip = 0;
    // The skipped fields are, in order, the image size, both resolutions and the important-colour
    // count; none of them affects decoding.
    if (!header.u32(widthField) || !header.u32(heightField) || !header.u16(planes) || !header.u16(bitCount) ||
        !header.u32(compression) || !header.u32(skip) || !header.u32(skip) || !header.u32(skip) ||
        !header.u32(coloursUsed) || !header.u32(skip)) {
      return refuse("the file ends inside its headers");
    }
    // The fields are read as signed here: a negative width is refused below, and a negative height
    // marks rows stored top-down.
    width = int32_t(widthField);
    height = int32_t(heightField);
    if (height < 0) topDown = true, height = -height;
    // The masks follow a 40-byte header with bit fields, or lie inside a larger one.
    if (compression == kBitFieldsCompression || compression == kAlphaBitFieldsCompression || infoSize >= 56) {
      const int count = infoSize >= 56 || compression == kAlphaBitFieldsCompression ? 4 : 3;
      for (int i = 0; i < count; ++i) {
        if (!header.u32(masks[i])) return refuse("the file ends inside its colour masks");
      }
    }
  } else {
    return refuse("an info header of " + std::to_string(infoSize) + " bytes is not one of a bitmap");
  }
  if (width <= 0 || height <= 0) return refuse("a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  // Each side is below 2^31, so the product cannot overflow 64 bits; the cap bounds the output at
  // 4 bytes a pixel.
  if (uint64_t(width) * uint64_t(height) > kMaxBmpPicturePixels) {
    return refuse("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels is larger than this program places (" + std::to_string(kMaxBmpPicturePixels) + " pixels)");
  }
  const bool bitFields = compression == kBitFieldsCompression || compression == kAlphaBitFieldsCompression;
  // Bit fields are accepted only at 16 and 32 bits. Any other compression, including bit fields at
  // another depth, is refused with its name.
  if (compression != 0 && !(bitFields && (bitCount == 16 || bitCount == 32))) {
    static const char* const kNames[] = {"none", "RLE8", "RLE4", "bit fields", "JPEG", "PNG", "alpha bit fields"};
    const std::string kind = compression < 7 ? kNames[compression] : "type " + std::to_string(compression);
    return refuse("compressed pixels (" + kind + ") at " + std::to_string(bitCount) +
                  " bits are not read; save the picture uncompressed");
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return refuse(std::to_string(bitCount) + " bits a pixel are not read (1, 4, 8, 16, 24 or 32 are)");
  }
  if (!bitFields) {
    // Without bit fields, 16 bits mean 5 bits each of red, green and blue, and 24 or 32 bits mean
    // a byte each; a 32-bit file whose header is 56 bytes or more keeps the alpha mask read from
    // it.
    if (bitCount == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (bitCount == 32 || bitCount == 24) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (bitCount == 32 && infoSize < 56) masks[3] = 0;  // the fourth byte of a plain 32-bit file is unused
  }
  // The colour table: after the headers (and the masks of a 40-byte header with bit fields).
  std::vector<uint32_t> table;
  if (bitCount <= 8) {
    // A count of 0, or one above 2^bitCount, means the full table, so a 4-bit file with
    // coloursUsed 0 reads 16 entries.
    const uint64_t entries = coloursUsed != 0 && coloursUsed <= (1u << bitCount) ? coloursUsed : (1u << bitCount);
    // Core entries take 3 bytes and later ones 4, the fourth unused; bytes are read as blue,
    // green, red, so red lands in bits 16 to 23.
    const uint64_t entrySize = infoSize == kCoreHeaderSize ? 3 : 4;
    const uint64_t tableStart = uint64_t{kFileHeaderSize} + infoSize;
    for (uint64_t i = 0; i < entries; ++i) {
      const uint64_t at = tableStart + i * entrySize;
      // Reading stops at the file's end or where an entry would run into the pixels. A short table
      // is kept as far as it goes; only an empty one is refused.
      if (at + 3 > file.size() || (pixelOffset >= tableStart && at + 3 > pixelOffset)) break;
      table.push_back(uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16);
    }
    if (table.empty()) return refuse("the file has no colour table");
  }
  // Rows are padded to whole 32-bit words: 10 pixels at 4 bits take (40 + 31) / 32 x 4 = 8 bytes.
  const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
  // Dividing the remaining bytes by stride avoids multiplying stride by height. stride is at least
  // 4, since width and bitCount are positive.
  if (pixelOffset > file.size() || (file.size() - pixelOffset) / stride < uint64_t(height)) {
    return refuse("the file ends before its last row of pixels (" + std::to_string(file.size()) + " bytes, " +
                  std::to_string(uint64_t{pixelOffset} + stride * uint64_t(height)) + " needed)");
  }
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  RgbaPicture picture;
  picture.width = uint32_t(width);
  picture.height = uint32_t(height);
  picture.pixels.resize(size_t(width) * size_t(height) * 4);
  for (int64_t y = 0; y < height; ++y) {
    // Output rows run from the top, so a bottom-up file's row y comes from stored row height - 1 -
    // y.
    const uint8_t* row = file.data() + pixelOffset + stride * uint64_t(topDown ? y : height - 1 - y);
    uint8_t* out = picture.pixels.data() + size_t(y) * size_t(width) * 4;
    for (int64_t x = 0; x < width; ++x, out += 4) {
      if (bitCount <= 8) {
        const uint64_t bit = uint64_t(x) * bitCount;
        // The leftmost pixel sits in a byte's high bits: at 4 bits, x = 3 gives bit 12, byte 1 and
        // shift 8 - 4 - 4 = 0, the low nibble.
        const uint32_t index = (row[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
        // An index past the table shows its first colour, as viewers do.
        const uint32_t colour = table[index < table.size() ? index : 0];
        out[0] = uint8_t(colour >> 16), out[1] = uint8_t(colour >> 8), out[2] = uint8_t(colour), out[3] = 255;
        continue;
      }
      // A 16-bit pixel is two bytes, a 24-bit one three and a 32-bit one four, assembled
      // little-endian before the masks split it.
      const uint8_t* p = row + size_t(x) * (bitCount / 8);
      uint32_t pixel = p[0] | uint32_t(p[1]) << 8;
      if (bitCount >= 24) pixel |= uint32_t(p[2]) << 16;
      if (bitCount == 32) pixel |= uint32_t(p[3]) << 24;
      // An absent colour mask gives 0 and an absent alpha mask 255, so a plain 24-bit or 32-bit
      // file comes out opaque.
      out[0] = red.Of(pixel, 0), out[1] = green.Of(pixel, 0), out[2] = blue.Of(pixel, 0), out[3] = alpha.Of(pixel, 255);
    }
  }
  return picture;
}

}  // namespace cutimage
