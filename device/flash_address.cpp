/*
 * Turns a sector number into a 32-bit flash byte address.
 */
#include "device/flash_address.h"

namespace cutimage {

std::optional<uint32_t> FlashAddress(int32_t sector, uint64_t length) {
  if (sector < 0 || sector > kMaxSector) return std::nullopt;
  uint64_t address = uint64_t{static_cast<uint32_t>(sector)} * kSectorSize;
  // Subtracting avoids overflow: sector 0x7FFFFF gives 0xFFFFFE00, leaving room for 512 bytes.
  if (length > kFlashAddressRange - address) return std::nullopt;
  return static_cast<uint32_t>(address);
}

}  // namespace cutimage
