// Nibble run-length coding of a font data file's payload. The payload is read as
// one stream of nibbles, high nibble first; each run byte holds a count (1 to 15)
// in its high nibble and the repeated nibble value in its low nibble. A compressed
// file carries 0x44 in byte 8 and the number of run bytes in its size field.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/window.h"

namespace cutimage {

// The compressed form of a font data file of at least 16 bytes: header bytes 0 to 7
// and 9 to 11 copied, byte 8 set to 0x44, the size field the number of run bytes.
std::vector<uint8_t> CompressFontBytes(std::span<const uint8_t> file);

// The plain form of a compressed font data file: byte 8 set to 0, the size field
// the decoded byte count (an unpaired last nibble is dropped). Nothing, with the
// reason in error, for a file shorter than its header, one whose byte 8 is not
// 0x44, a run byte with a count of 0, or a result too large for the size field.
std::optional<std::vector<uint8_t>> DecompressFontBytes(std::span<const uint8_t> file, std::string& error);

// Rewrite the font data file at binPath in place, run-length coded or decoded.
// Each shows a message and returns false, the file untouched, on failure.
bool CompressFontFile(Window& window, const std::string& binPath);
bool DecompressFontFile(Window& window, const std::string& binPath);

}  // namespace cutimage
