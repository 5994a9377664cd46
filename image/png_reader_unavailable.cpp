// The PNG reader of a build without libpng (CUTIMAGE_WITH_PNG off). Every picture
// is refused with the reason.
#include "image/png_reader.h"

namespace cutimage {

Result<RgbaPicture> ReadPng(const std::string& path) {
  return Fail(path + ": this build of cutimage-cli reads no PNG files (it was built without libpng)");
}

Result<RgbaPicture> DecodePng(std::span<const uint8_t>, std::string_view name) {
  return Fail(std::string(name) + ": this build reads no PNG files (it was built without libpng)");
}

}  // namespace cutimage
