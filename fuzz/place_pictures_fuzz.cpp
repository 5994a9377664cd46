// The pictures place reads: the input is handed to the PNG, BMP and SVG readers
// alike (each must draw it or refuse it with a reason), and what a reader draws is
// scaled into a cell and matched to a palette at each bit depth, every entry one
// the depth reaches. Now and then the input goes through the command itself as a
// picture file placed into a new sheet, which is written whole or not at all.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "image/bmp_picture.h"
#include "image/cell_picture.h"
#include "image/png_reader.h"
#include "image/svg_picture.h"
#include "pipeline/place_command.h"
#include "platform/file_io.h"

using namespace cutimage;

namespace {

constexpr int kCellWidth = 12, kCellHeight = 10;
// Pictures larger than this are read (the readers cap them) but not scaled: the
// scaling's cost grows with the picture, not with the input's bytes.
constexpr uint64_t kMaxScaledPixels = uint64_t{1} << 20;

void CheckCell(const RgbaPicture& cell, const std::string& reader) {
  FUZZ_CHECK(cell.width == kCellWidth && cell.height == kCellHeight &&
                 cell.pixels.size() == size_t{kCellWidth} * kCellHeight * 4,
             reader + ": the cell is the cell's size");
  Palette16 palette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) palette.Set(entry, uint8_t(entry * 17), uint8_t(255 - entry * 17), 90);
  for (int bits : {1, 2, 4}) {
    ColourMatching matching;
    matching.dithering = bits == 2 ? Dithering::FloydSteinberg : bits == 4 ? Dithering::Bayer4 : Dithering::None;
    for (int entry : MatchPalette(cell, palette, bits, matching)) {
      FUZZ_CHECK(entry == kTransparent || (entry >= 0 && entry < (1 << bits)),
                 reader + ": entry " + std::to_string(entry) + " at " + std::to_string(bits) + " bits");
    }
  }
}

void CheckRaster(const Result<RgbaPicture>& picture, const std::string& reader) {
  FUZZ_CHECK(picture.ok() == picture.error().empty(), reader + ": a refusal, and only a refusal, says why");
  if (!picture) return;
  FUZZ_CHECK(picture->pixels.size() == uint64_t{picture->width} * picture->height * 4,
             reader + ": the pixels fill the picture");
  if (uint64_t{picture->width} * picture->height > kMaxScaledPixels) return;
  for (PictureScaling scaling : {PictureScaling::Fit, PictureScaling::Stretch, PictureScaling::None}) {
    const Result<RgbaPicture> cell = ScaleIntoCell(*picture, kCellWidth, kCellHeight, scaling, "p");
    FUZZ_CHECK(cell.ok() == cell.error().empty(), reader + ": scaling refuses with a reason or draws");
    if (cell) CheckCell(*cell, reader);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  CheckRaster(DecodePng(input, "p.png"), "PNG");
  CheckRaster(DecodeBmpPicture(input, "p.bmp"), "BMP");
  for (PictureScaling scaling : {PictureScaling::Fit, PictureScaling::Stretch, PictureScaling::None}) {
    const Result<RgbaPicture> svg = DrawSvgIntoCell(input, "p.svg", kCellWidth, kCellHeight, scaling);
    FUZZ_CHECK(svg.ok() == svg.error().empty(), "SVG: a refusal, and only a refusal, says why");
    if (svg) CheckCell(*svg, "SVG");
  }
  if (fuzz::ThroughFiles(input)) {
    const std::string picture = fuzz::ScratchPath("picture");
    const std::string sheet = fuzz::ScratchPath("icons.bmp");
    std::remove(sheet.c_str());
    fuzz::WriteInputFile(picture, input);
    PlaceOptions options;
    options.sheet = sheet;
    options.pictures = {picture};
    options.codePoint = "U+E000";
    options.cellSize = "12x10";
    options.bits = 2;
    const PlaceOutcome outcome = PlacePictures(options);
    FUZZ_CHECK(outcome.ok() || !outcome.problem->empty(), "place refuses with a reason");
    FUZZ_CHECK(outcome.ok() == FileExists(sheet), "the sheet is written when, and only when, place succeeds");
  }
  return 0;
}
