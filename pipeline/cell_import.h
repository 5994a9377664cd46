// A picture (PNG, BMP or SVG) put into one cell of the sheet being edited, as
// place puts it with its defaults: an SVG fitted into the cell, a PNG or BMP pixel
// for pixel (refused when larger than the cell), alpha below 50 % transparent,
// each pixel the nearest entry the sheet's bit depth reaches (at 1 bit, the lighter
// entry from 50 % lightness), the whole cell replaced. One undo step; a refusal
// (place's message) changes nothing. The character map is not touched.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "edit/sheet_edit.h"
#include "platform/result.h"

namespace cutimage {

// The picture file's bytes into the cell of glyph; name starts every refusal.
Result<Redraw> ImportPictureIntoCell(SheetEdit& sheet, int bits, int64_t glyph, std::span<const uint8_t> bytes,
                                     const std::string& name);

// The same, the picture read from path ("path: cannot read the file: ..." when it
// cannot be).
Result<Redraw> ImportPictureFileIntoCell(SheetEdit& sheet, int bits, int64_t glyph, const std::string& path);

}  // namespace cutimage
