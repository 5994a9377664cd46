// A sheet rendered in memory as the camera will hold it once cut: the character
// map the sheet command writes and the font data files the cut makes of the sheet,
// built the same way, with no file written.
#pragma once

#include "pipeline/device_font.h"
#include "pipeline/sheet_command.h"
#include "platform/result.h"

namespace cutimage {

// The font of render at bits a pixel: a single font data file, or a series of 256
// glyphs a file when the grid holds more. The cut keeps the sheet's entries (its
// colour table is the palette the cut maps onto), so the codes are the sheet's own.
Result<DeviceFont> DeviceFontOfSheet(const SheetRender& render, int bits);

}  // namespace cutimage
