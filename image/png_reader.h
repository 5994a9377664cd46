// PNG pictures read whole through libpng, as 8-bit red, green, blue and alpha: a
// picture that text is drawn over.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "image/rgba_picture.h"
#include "platform/result.h"

namespace cutimage {

inline constexpr uint64_t kMaxReadPngPixels = uint64_t{64} << 20;  // 256 MiB of RGBA

// The picture in the PNG file at path; the refusal names the file ("frame.png:
// not a PNG picture").
Result<RgbaPicture> ReadPng(const std::string& path);

// The picture of a PNG file's bytes, of any colour type and depth (palette, grey,
// 16-bit, with alpha); name starts the refusal.
Result<RgbaPicture> DecodePng(std::span<const uint8_t> bytes, std::string_view name);

}  // namespace cutimage
