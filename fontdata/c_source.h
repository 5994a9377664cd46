// The C source form of a font data file: every byte of the file, header included,
// as one initialised unsigned char array named for the glyph size and depth.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace cutimage {

// "unsigned char UserFont<W>x<H>_<bits>[]= {", with the file number written behind
// the bits when the file belongs to a series. Empty for a file shorter than the header.
std::string CSourceHead(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber);

// The whole C source text: the head and LF, then "0x%02X," entries sixteen to a
// line (lines end in LF), the last entry "0x%02X};" followed by CR LF.
// Empty for a file shorter than the 16-byte header.
std::string CSourceText(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber);

}  // namespace cutimage
