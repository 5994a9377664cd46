/*
 * Reads the palette of the configuration folder and sets the note, asks the maker for the picture
 * in that palette's colours, then writes it as a PNG, passing back the first failure.
 */
#include "pipeline/palette_picture.h"

#include "pipeline/picture_palette.h"
#include "platform/paths.h"

namespace cutimage {

Status WritePalettePicture(const std::string& path, const std::string& configDir, int highestCode,
                           const PalettePictureMaker& make, std::string& note) {
  const PicturePalette palette = ReadPicturePalette(AbsolutePath(configDir));
  note = palette.Note(highestCode);
  const Result<PalettePicture> picture = make(palette.Colours(highestCode));
  if (!picture) return Fail(picture.error());
  std::string error;
  if (!WritePalettePng(path, picture->width, picture->height, picture->colours, picture->rows, error)) {
    return Fail(error);
  }
  return {};
}

}  // namespace cutimage
