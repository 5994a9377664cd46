// Nibble run-length coding of a font data file's payload. The payload is read as
// one stream of nibbles, high nibble first; each run byte holds a count (1 to 15)
// in its high nibble and the repeated nibble value in its low nibble. A compressed
// file carries 0x44 in byte 8 and the number of run bytes in its size field.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/result.h"

namespace cutimage {

// The compressed form of a font data file of at least 16 bytes (empty for a shorter one): header bytes 0 to 7
// and 9 to 11 copied, byte 8 set to 0x44, the size field the number of run bytes.
std::vector<uint8_t> CompressFontBytes(std::span<const uint8_t> file);

// The plain form of a compressed font data file: byte 8 set to 0, the size field
// the decoded byte count (an unpaired last nibble is dropped). Refuses a file
// shorter than its header, one whose byte 8 is not 0x44, a run byte with a count of
// 0 (naming its offset), or a result too large for the size field.
Result<std::vector<uint8_t>> DecompressFontBytes(std::span<const uint8_t> file);

}  // namespace cutimage
