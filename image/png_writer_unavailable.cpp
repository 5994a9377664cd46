// The PNG writer of a build without libpng (CUTIMAGE_WITH_PNG off). Every picture
// is refused with the reason.
#include "image/png_writer.h"

namespace cutimage {

bool WritePalettePng(const std::string& path, uint64_t, uint64_t, std::span<const RgbColour>, const PngRowSource&,
                     std::string& error) {
  error = path + ": this build of cutimage-cli writes no PNG files (it was built without libpng)";
  return false;
}

bool WriteRgbaPng(const std::string& path, const RgbaPicture&, std::string& error) {
  error = path + ": this build of cutimage-cli writes no PNG files (it was built without libpng)";
  return false;
}

}  // namespace cutimage
