/*
 * Builds palettes from the PALETTE section of the config file in a start directory and from a
 * computed grey ramp. Each reader joins startDir with the config file name and asks the profile
 * reader anew, so nothing is kept between calls.
 */
#include "image/palette.h"

#include <cstdio>

#include "platform/paths.h"
#include "platform/profile.h"

namespace cutimage {

std::string ConfigFilePath(const std::string& startDir) { return JoinPath(startDir, kConfigFileName); }

Palette16 LoadPaletteConfig(const std::string& startDir) {
  const std::string path = ConfigFilePath(startDir);
  Palette16 palette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    char key[16];
    std::snprintf(key, sizeof key, "COLOR%02d", entry);
    auto value = static_cast<uint32_t>(GetProfileInt(path, kPaletteSection, key, kDefaultPaletteColor));
    // The low byte is red, the next green, the third blue; the top byte is dropped.
    palette.Set(entry, value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
  }
  return palette;
}

bool PaletteConfigured(const std::string& startDir) {
  return HasProfileSection(ConfigFilePath(startDir), kPaletteSection);
}

Palette16 GreyRamp(int white) {
  Palette16 palette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    // Adding white / 2 rounds to the nearest grey: with white 4, entries 1, 2 and 3 get 64, 128
    // and 191, and entries 4 and up 255.
    const int grey = entry >= white ? 255 : (entry * 255 + white / 2) / white;
    palette.Set(entry, uint8_t(grey), uint8_t(grey), uint8_t(grey));
  }
  return palette;
}

int32_t ReadPaletteFlag(const std::string& startDir) {
  return GetProfileInt(ConfigFilePath(startDir), kPaletteSection, "Flag", 0);
}

}  // namespace cutimage
