/*
 * Chooses a reader by the first bytes: PNG, then BMP, then SVG. A decoded PNG or BMP is scaled
 * into the cell, by default pixel for pixel, while SVG is drawn straight at cell size, fitted by
 * default. Anything else is refused.
 */
#include "image/picture_file.h"

#include <algorithm>

#include "image/bmp_picture.h"
#include "image/png_reader.h"
#include "image/svg_picture.h"

namespace cutimage {

Result<RgbaPicture> PictureFileInCell(std::span<const uint8_t> bytes, const std::string& name, int cellWidth,
                                      int cellHeight, std::optional<PictureScaling> scaling) {
  static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
  // Only four signature bytes are compared here; DecodePng checks all eight and refuses a file
  // that fails.
  if (bytes.size() >= 4 && std::equal(kPngSignature, kPngSignature + 4, bytes.begin())) {
    Result<RgbaPicture> picture = DecodePng(bytes, name);
    // A failed decode is passed on as it is, its refusal already naming the file.
    if (!picture) return picture;
    return ScaleIntoCell(*picture, cellWidth, cellHeight, scaling.value_or(PictureScaling::None), name);
  }
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    Result<RgbaPicture> picture = DecodeBmpPicture(bytes, name);
    if (!picture) return picture;
    return ScaleIntoCell(*picture, cellWidth, cellHeight, scaling.value_or(PictureScaling::None), name);
  }
  if (LooksLikeSvg(bytes)) {
    return DrawSvgIntoCell(bytes, name, cellWidth, cellHeight, scaling.value_or(PictureScaling::Fit));
  }
  return Fail(name + ": not a PNG, BMP or SVG picture");
}

}  // namespace cutimage
