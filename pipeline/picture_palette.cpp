/*
 * Chooses the colours of pictures meant for people: a configured palette, read from disk or taken
 * from the window's state, or else a grey ramp up to the highest code, with a note saying so.
 */
#include "pipeline/picture_palette.h"

#include <algorithm>

namespace cutimage {
namespace {

constexpr int kHighestCode = kPaletteEntries - 1;

}  // namespace

Palette16 PicturePalette::Colours(int highestCode) const {
  return configured ? *configured : GreyRamp(highestCode);
}

std::string PicturePalette::Note(int highestCode) const {
  if (configured) return "";
  return "no palette in " + configPath + ": codes are drawn as greys from black (0) to white (" +
         std::to_string(highestCode) + ")";
}

PicturePalette ReadPicturePalette(const std::string& configDir) {
  PicturePalette palette{std::nullopt, ConfigFilePath(configDir)};
  if (PaletteConfigured(configDir)) palette.configured = LoadPaletteConfig(configDir);
  return palette;
}

PicturePalette PicturePaletteOf(const CutState& state) {
  PicturePalette palette{std::nullopt, ConfigFilePath(state.StartDir)};
  if (state.PaletteConfigured) palette.configured = state.ConfiguredPalette;
  return palette;
}

int HighestCodeOf(const std::vector<FontFileReport>& reports) {
  int highest = 0;
  for (const FontFileReport& report : reports) {
    const int bits = report.headerRead ? report.info.bits_per_pixel : 0;
    // A 1-bit file gives 1, a 2-bit file 3 and a 4-bit file 15; other depths and unread headers
    // are skipped, and the deepest file wins.
    if (bits == 1 || bits == 2 || bits == 4) highest = std::max(highest, (1 << bits) - 1);
  }
  // Zero remains only when no file gave a depth.
  return highest == 0 ? kHighestCode : highest;
}

}  // namespace cutimage
