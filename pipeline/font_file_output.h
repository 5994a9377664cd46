// Writing a font data file and its C source beside it: the last step of both the
// cut and DeCompress.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/window.h"

namespace cutimage {

// Writes file at binPath, then its C source at CSourcePathFor(binPath), in the
// series form with fileNumber when inSeries. Each file is written completely or
// not at all; shows a message naming the file and returns false on failure.
bool WriteFontFileAndCSource(Window& window, const std::string& binPath, std::span<const uint8_t> file,
                             bool inSeries, int32_t fileNumber);

}  // namespace cutimage
