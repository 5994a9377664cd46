// A picture file's bytes (PNG, BMP or SVG, told apart by their first bytes) made
// into a picture of one cell's size: what place draws into a cell, and what the
// editor's import of a picture draws.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "image/cell_picture.h"
#include "image/rgba_picture.h"
#include "platform/result.h"

namespace cutimage {

// The scaling a picture gets when none is asked for: SVG is fitted into the cell,
// a PNG or BMP is drawn pixel for pixel (and refused when it does not fit).
// name starts every refusal ("battery.png: 32 x 32 pixels do not fit ...").
Result<RgbaPicture> PictureFileInCell(std::span<const uint8_t> bytes, const std::string& name, int cellWidth,
                                      int cellHeight, std::optional<PictureScaling> scaling);

}  // namespace cutimage
