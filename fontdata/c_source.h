// The C source form of a font data file: every byte of the file, header included,
// as one initialised unsigned char array named for the glyph size and depth.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/window.h"

namespace cutimage {

inline constexpr const char* kCanNotOpenAscFile = "Can not open asc file";

// "unsigned char UserFont<W>x<H>_<bits>[]= {", with the file number written behind
// the bits when the file belongs to a series. Reads header bytes 2, 3 and 9.
std::string CSourceHead(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber);

// The whole C source text: the head and LF, then "0x%02X," entries sixteen to a
// line (lines end in LF), the last entry "0x%02X};" followed by CR LF.
// Empty for a file shorter than the 16-byte header.
std::string CSourceText(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber);

// The name of the file numbered 001 of binPath's series: binPath less its three
// digits and ".bin", followed by "001.bin".
std::string SeriesProbePath(const std::string& binPath);

// Writes the C source file cPath declaring every byte of the font data file
// binPath as one unsigned char array. Shows a message and returns false on failure;
// the C file is then written completely or not at all.
bool EmitCSource(Window& window, const std::string& binPath, const std::string& cPath, int32_t fileNumber);

// The same for a font data file held in memory (at least its 16-byte header), in
// the series form when inSeries: what the cut uses, having the bytes at hand.
bool WriteCSource(Window& window, std::span<const uint8_t> file, const std::string& cPath, bool inSeries,
                  int32_t fileNumber);

}  // namespace cutimage
