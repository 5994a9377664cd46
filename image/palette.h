// The 16-colour palette: 16 entries of blue, green, red and 0, the layout of a
// bitmap's colour table, and its configuration in CutImage.ini.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace cutimage {

inline constexpr int kPaletteEntries = 16;
inline constexpr size_t kPaletteBytes = 64;

struct Palette16 {
  std::array<uint8_t, kPaletteBytes> bytes{};

  uint8_t Blue(int entry) const { return bytes[4 * entry]; }
  uint8_t Green(int entry) const { return bytes[4 * entry + 1]; }
  uint8_t Red(int entry) const { return bytes[4 * entry + 2]; }
  void Set(int entry, uint8_t red, uint8_t green, uint8_t blue) {
    bytes[4 * entry] = blue;
    bytes[4 * entry + 1] = green;
    bytes[4 * entry + 2] = red;
    bytes[4 * entry + 3] = 0;
  }
  bool SameColour(int a, int b) const { return Red(a) == Red(b) && Green(a) == Green(b) && Blue(a) == Blue(b); }
  bool operator==(const Palette16&) const = default;
};

inline constexpr const char* kConfigFileName = "CutImage.ini";
inline constexpr const char* kPaletteSection = "PALETTE";
inline constexpr int32_t kDefaultPaletteColor = 11184810;  // red, green and blue 170

// Path of CutImage.ini in the start-up directory.
std::string ConfigFilePath(const std::string& startDir);

// Reads COLOR00 to COLOR15 of section PALETTE: red in bits 0 to 7, green in bits
// 8 to 15, blue in bits 16 to 23; bits 24 to 31 are ignored. Missing keys give grey 170.
Palette16 LoadPaletteConfig(const std::string& startDir);

// Whether CutImage.ini in startDir has a PALETTE section. Without one every entry
// is the default grey, and a picture drawn in it shows nothing.
bool PaletteConfigured(const std::string& startDir);

// Greys for the pictures made to be looked at when no palette is configured:
// entry 0 black, entry white white, the entries between an even ramp, the ones
// after it white too. white is 1 to 15.
Palette16 GreyRamp(int white);

// The remapping mode, key Flag of section PALETTE, default 0. Read anew at every run.
int32_t ReadPaletteFlag(const std::string& startDir);

}  // namespace cutimage
