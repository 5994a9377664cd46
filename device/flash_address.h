// Where a download goes in the device's flash: sectors of 512 bytes, addressed
// with 32 bits.
#pragma once

#include <cstdint>
#include <optional>

namespace cutimage {

inline constexpr uint32_t kSectorSize = 512;
inline constexpr int32_t kMaxSector = 0x7FFFFF;  // the last sector below 4 GiB
inline constexpr uint64_t kFlashAddressRange = uint64_t{1} << 32;

// The flash byte address of sector when the sector is 0 to kMaxSector and
// length bytes from there stay within the 32-bit address range.
std::optional<uint32_t> FlashAddress(int32_t sector, uint64_t length);

}  // namespace cutimage
