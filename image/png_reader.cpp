#include "image/png_reader.h"

#include <png.h>

#include <cerrno>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/file_io.h"
#include "platform/file_system.h"

namespace cutimage {

Result<RgbaPicture> ReadPng(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, bytes) != ReadStatus::Ok) return Fail(path + ": cannot read the file: " + FileErrorText(errno));
  return DecodePng(bytes, path);
}

namespace {

// libpng's simplified reader takes a 16-bit file that says nothing of its colour
// space as linear light, and lightens it on the way to 8 bits; every other reader
// (and the PNG standard, for files without gAMA) takes it as sRGB. Such a file gets
// an sRGB chunk after its header: the bytes to read instead, or nothing.
std::optional<std::vector<uint8_t>> WithSrgbChunk(std::span<const uint8_t> bytes) {
  constexpr size_t kSignature = 8, kHeaderChunk = 25, kDepthAt = kSignature + 8 + 8;
  if (bytes.size() < kSignature + kHeaderChunk || bytes[kDepthAt] != 16) return std::nullopt;
  for (size_t at = kSignature; at + 8 <= bytes.size();) {
    const uint32_t length = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
                            uint32_t(bytes[at + 3]);
    const std::string_view type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
    if (type == "gAMA" || type == "sRGB" || type == "iCCP" || type == "cHRM") return std::nullopt;
    if (type == "IDAT" || type == "IEND" || uint64_t{length} + 12 > bytes.size() - at) break;
    at += size_t(length) + 12;
  }
  // Length 1, "sRGB", rendering intent 0 (perceptual), its CRC.
  static constexpr uint8_t kSrgbChunk[] = {0, 0, 0, 1, 's', 'R', 'G', 'B', 0, 0xAE, 0xCE, 0x1C, 0xE9};
  std::vector<uint8_t> marked(bytes.begin(), bytes.begin() + kSignature + kHeaderChunk);
  marked.insert(marked.end(), std::begin(kSrgbChunk), std::end(kSrgbChunk));
  marked.insert(marked.end(), bytes.begin() + kSignature + kHeaderChunk, bytes.end());
  return marked;
}

}  // namespace

Result<RgbaPicture> DecodePng(std::span<const uint8_t> original, std::string_view nameView) {
  const std::optional<std::vector<uint8_t>> marked = WithSrgbChunk(original);
  const std::span<const uint8_t> bytes = marked ? std::span<const uint8_t>(*marked) : original;
  const std::string path(nameView);
  constexpr size_t kSignatureBytes = 8;
  if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
    return Fail(path + ": not a PNG picture");
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    return Fail(path + ": a damaged PNG picture (" + image.message + ")");
  }
  if (uint64_t{image.width} * image.height > kMaxReadPngPixels) {
    png_image_free(&image);
    return Fail(path + ": a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels is larger than this program reads (" + std::to_string(kMaxReadPngPixels) + " pixels)");
  }
  image.format = PNG_FORMAT_RGBA;
  RgbaPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
    return Fail(path + ": a damaged PNG picture (" + image.message + ")");
  }
  return picture;
}

}  // namespace cutimage
