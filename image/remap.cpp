#include "image/remap.h"

#include <algorithm>
#include <cstdlib>

namespace cutimage {
namespace {

constexpr int kNoCandidate = -1;
constexpr uint8_t kUnmappedPixel = 0x0F;

struct Rgb {
  int blue;
  int green;
  int red;
  bool operator==(const Rgb&) const = default;
};

Rgb ColorOf(const Palette16& palette, int entry) {
  return {palette.Blue(entry), palette.Green(entry), palette.Red(entry)};
}

// Black and white are not greys.
bool IsGrey(const Rgb& color) {
  return color.red == color.green && color.green == color.blue && color.red != 0 && color.red != 255;
}

int GreyDistance(const Rgb& a, const Rgb& b) { return std::abs(a.red - b.red); }

// The square of the colour distance: the same order, no rounding.
int ColorDistanceSquared(const Rgb& a, const Rgb& b) {
  const int blue = a.blue - b.blue;
  const int green = a.green - b.green;
  const int red = a.red - b.red;
  return blue * blue + green * green + red * red;
}

std::array<bool, kPaletteEntries> EntriesInUse(const ColorMap& colorMap) {
  std::array<bool, kPaletteEntries> inUse{};
  for (uint8_t entry : colorMap) {
    if (entry < kPaletteEntries) inUse[entry] = true;
  }
  return inUse;
}

// The highest-numbered source entry with a candidate, replaced while scanning up
// from 0 by any entry strictly nearer. -1 when no entry has a candidate.
int ChooseWinner(const std::array<int, kPaletteEntries>& bestDistance) {
  int winner = kNoCandidate;
  for (int j = kPaletteEntries - 1; j >= 0 && winner == kNoCandidate; --j) {
    if (bestDistance[j] != kNoCandidate) winner = j;
  }
  if (winner == kNoCandidate) return kNoCandidate;
  for (int j = 0; j < kPaletteEntries; ++j) {
    if (bestDistance[j] != kNoCandidate && bestDistance[j] < bestDistance[winner]) winner = j;
  }
  return winner;
}

// One pass of mode 1: every unmapped source entry finds its nearest configured
// entry not in use (the first one on a tie), and the winner alone takes its own.
// With greysOnly both sides must be greys and the grey distance counts.
// Returns false when no source entry found a candidate.
bool MapOneEntry(ColorMap& colorMap, const Palette16& source, const Palette16& configured, bool greysOnly) {
  std::array<int, kPaletteEntries> bestDistance;
  std::array<uint8_t, kPaletteEntries> bestEntry;
  bestDistance.fill(kNoCandidate);
  bestEntry.fill(kUnmapped);
  const std::array<bool, kPaletteEntries> inUse = EntriesInUse(colorMap);
  for (int j = 0; j < kPaletteEntries; ++j) {
    const Rgb color = ColorOf(source, j);
    if (colorMap[j] != kUnmapped || (greysOnly && !IsGrey(color))) continue;
    for (int k = 0; k < kPaletteEntries; ++k) {
      const Rgb candidate = ColorOf(configured, k);
      if (inUse[k] || (greysOnly && !IsGrey(candidate))) continue;
      const int distance = greysOnly ? GreyDistance(color, candidate) : ColorDistanceSquared(color, candidate);
      if (bestDistance[j] == kNoCandidate || distance < bestDistance[j]) {
        bestDistance[j] = distance;
        bestEntry[j] = static_cast<uint8_t>(k);
      }
    }
  }
  const int winner = ChooseWinner(bestDistance);
  if (winner == kNoCandidate) return false;
  colorMap[winner] = bestEntry[winner];
  return true;
}

void BuildOneToOne(ColorMap& colorMap, const Palette16& source, const Palette16& configured) {
  for (int j = 0; j < kPaletteEntries; ++j) {
    for (int k = 0; k < kPaletteEntries; ++k) {
      if (ColorOf(source, j) == ColorOf(configured, k)) {
        colorMap[j] = static_cast<uint8_t>(k);
        break;
      }
    }
  }
  // Each pass maps one entry; the passes end when one finds nothing to map. Every
  // mapped source entry holds one configured entry at most, so the nearest-colour
  // passes always find an entry out of use while a source entry is unmapped.
  while (MapOneEntry(colorMap, source, configured, /*greysOnly=*/true)) {
  }
  while (MapOneEntry(colorMap, source, configured, /*greysOnly=*/false)) {
  }
}

// The first configured entry from 1 to 15 nearest to color; -1 when greysOnly
// finds no grey among them.
int NearestFromEntryOne(const Rgb& color, const Palette16& configured, bool greysOnly) {
  int best = kNoCandidate;
  int bestDistance = 0;
  for (int k = 1; k < kPaletteEntries; ++k) {
    const Rgb candidate = ColorOf(configured, k);
    if (greysOnly && !IsGrey(candidate)) continue;
    const int distance = greysOnly ? GreyDistance(color, candidate) : ColorDistanceSquared(color, candidate);
    if (best == kNoCandidate || distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  return best;
}

void BuildEntryZeroReserved(ColorMap& colorMap, const Palette16& source, const Palette16& configured) {
  int reserved = kNoCandidate;
  for (int j = 0; j < kPaletteEntries && reserved == kNoCandidate; ++j) {
    if (ColorOf(source, j) == ColorOf(configured, 0)) {
      colorMap[j] = 0;
      reserved = j;
    }
  }
  for (int j = 0; j < kPaletteEntries; ++j) {
    if (j == reserved || !IsGrey(ColorOf(source, j))) continue;
    const int grey = NearestFromEntryOne(ColorOf(source, j), configured, /*greysOnly=*/true);
    if (grey != kNoCandidate) colorMap[j] = static_cast<uint8_t>(grey);
  }
  for (int j = 0; j < kPaletteEntries; ++j) {
    if (colorMap[j] != kUnmapped) continue;
    colorMap[j] = static_cast<uint8_t>(NearestFromEntryOne(ColorOf(source, j), configured, /*greysOnly=*/false));
  }
}

// Byte b of the table is b with both of its pixels sent through the map; an
// unmapped entry gives pixel 15.
using PixelByteTable = std::array<uint8_t, 256>;

PixelByteTable BuildPixelByteTable(const ColorMap& colorMap) {
  PixelByteTable table;
  for (int byte = 0; byte < 256; ++byte) {
    const uint8_t left = colorMap[byte >> 4] & kUnmappedPixel;
    const uint8_t right = colorMap[byte & 0x0F] & kUnmappedPixel;
    table[byte] = static_cast<uint8_t>((left << 4) | right);
  }
  return table;
}

}  // namespace

ColorMap BuildColorMap(int32_t flag, const Palette16& source, const Palette16& configured) {
  ColorMap colorMap;
  colorMap.fill(kUnmapped);
  if (flag == kFlagOneToOne) BuildOneToOne(colorMap, source, configured);
  if (flag == kFlagEntryZeroReserved) BuildEntryZeroReserved(colorMap, source, configured);
  return colorMap;
}

void RemapPixels(Bmp16Image& image, const Palette16& configured, int32_t flag) {
  if (flag != kFlagKeepIndices) {
    const PixelByteTable table = BuildPixelByteTable(BuildColorMap(flag, image.Palette, configured));
    for (uint8_t& byte : image.Pixels) byte = table[byte];
  }
  image.Palette = configured;
}

}  // namespace cutimage
