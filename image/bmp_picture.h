// Bitmap files of any common depth read as 8-bit red, green, blue and alpha: a
// picture to place into a sheet's cell. Read: 1, 4 and 8 bits with a colour
// table, 16, 24 and 32 bits, uncompressed or with bit fields (a 32-bit file's
// alpha where its alpha mask names one), rows stored either way up. Refused with
// the reason: compressed pixels (RLE, JPEG, PNG inside), other depths, a
// damaged or truncated file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "image/rgba_picture.h"
#include "platform/result.h"

namespace cutimage {

inline constexpr uint64_t kMaxBmpPicturePixels = uint64_t{16} << 20;

// The picture of a whole bitmap file; name starts every refusal.
Result<RgbaPicture> DecodeBmpPicture(std::span<const uint8_t> file, std::string_view name);

}  // namespace cutimage
