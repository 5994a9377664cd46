#include "image/remap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "image/bmp16.h"
#include "platform/file_io.h"

namespace cutimage {
namespace {

constexpr int32_t kFlagKeepIndices = 0;     // only the colour table is replaced
constexpr int32_t kFlagOneToOne = 1;        // a configured entry once taken is not offered again
constexpr int32_t kFlagEntryZeroReserved = 2;  // entry 0 only for its exact colour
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

constexpr size_t kHeightFieldOffset = 22;  // biHeight, four bytes

// An uncompressed bitmap decoded with its pixel rows left where they were read,
// moved to the front of bytes, instead of copied into fresh memory: for a large
// sheet the copy costs more than the reading. The decoder still checks and
// normalises the headers and the colour table, given them alone as a bitmap of no
// rows. Nothing for any other file, which the decoder then reads as it is.
std::optional<Bmp16Image> TakePixelRows(std::vector<uint8_t>& bytes, const std::string& path) {
  BmpFileHeader fileHeader;
  BmpInfoHeader infoHeader;
  if (!ParseBmpHeaders(bytes, fileHeader, infoHeader) || infoHeader.biCompression != kCompressionNone ||
      infoHeader.biWidth < 0) {
    return std::nullopt;
  }
  const uint64_t offset = fileHeader.bfOffBits;
  const uint64_t rows = static_cast<uint64_t>(std::llabs(int64_t{infoHeader.biHeight}));
  const uint64_t pixelBytes = uint64_t(RowStride(infoHeader.biWidth)) * rows;
  if (offset < kBmpHeadersSize || offset > bytes.size() || pixelBytes > bytes.size() - offset) return std::nullopt;
  std::vector<uint8_t> headers(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(offset));
  std::fill_n(headers.begin() + kHeightFieldOffset, 4, 0);
  std::string error;
  std::optional<Bmp16Image> image = DecodeBmp16(headers, path, error);
  if (!image) return std::nullopt;
  image->InfoHeader.biHeight = infoHeader.biHeight;
  image->FileHeader.bfSize = static_cast<uint32_t>(kStandardPixelOffset + pixelBytes);
  std::memmove(bytes.data(), bytes.data() + offset, pixelBytes);
  bytes.resize(pixelBytes);
  image->Pixels = std::move(bytes);
  return image;
}

// The source bitmap, read and refused as ReadBmp16 reads and refuses it.
std::optional<Bmp16Image> ReadSourceBitmap(Window& window, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, bytes) != ReadStatus::Ok) {
    ShowMessage(window, kCanNotOpenFile);
    return std::nullopt;
  }
  if (std::optional<Bmp16Image> image = TakePixelRows(bytes, path)) return image;
  std::string error;
  std::optional<Bmp16Image> image = DecodeBmp16(bytes, path, error);
  if (!image) ShowMessage(window, error);
  return image;
}

}  // namespace

ColorMap BuildColorMap(int32_t flag, const Palette16& source, const Palette16& configured) {
  ColorMap colorMap;
  colorMap.fill(kUnmapped);
  if (flag == kFlagOneToOne) BuildOneToOne(colorMap, source, configured);
  if (flag == kFlagEntryZeroReserved) BuildEntryZeroReserved(colorMap, source, configured);
  return colorMap;
}

PixelByteTable BuildPixelByteTable(const ColorMap& colorMap) {
  PixelByteTable table;
  for (int byte = 0; byte < 256; ++byte) {
    const uint8_t left = colorMap[byte >> 4] & kUnmappedPixel;
    const uint8_t right = colorMap[byte & 0x0F] & kUnmappedPixel;
    table[byte] = static_cast<uint8_t>((left << 4) | right);
  }
  return table;
}

void RemapPixelBytes(std::span<uint8_t> pixels, const ColorMap& colorMap) {
  const PixelByteTable table = BuildPixelByteTable(colorMap);
  for (uint8_t& byte : pixels) byte = table[byte];
}

bool WriteTargetBitmap(Window& window, const std::string& path, const BmpFileHeader& fileHeader,
                       const BmpInfoHeader& infoHeader, const Palette16& palette, std::span<const uint8_t> pixels) {
  const std::vector<uint8_t> headers = EncodeBmp16(fileHeader, infoHeader, palette, {});
  std::string error;
  if (WritePartsAtomically(path, {headers, pixels}, error)) return true;
  ShowMessage(window, error);
  return false;
}

std::optional<Bmp16Image> RemapSourceImage(CutState& state) {
  Window& window = state.window();
  const int32_t flag = ReadPaletteFlag(state.StartDir);
  std::optional<Bmp16Image> image = ReadSourceBitmap(window, state.SourcePath);
  if (!image) return std::nullopt;
  state.FileHeader = image->FileHeader;
  state.InfoHeader = image->InfoHeader;
  if (flag != kFlagKeepIndices) {
    state.ColorMap = BuildColorMap(flag, image->Palette, state.ConfiguredPalette);
    RemapPixelBytes(image->Pixels, state.ColorMap);
  }
  image->Palette = state.ConfiguredPalette;
  if (!WriteTargetBitmap(window, state.TargetBmpPath, image->FileHeader, image->InfoHeader, image->Palette,
                         image->Pixels)) {
    return std::nullopt;
  }
  return image;
}

bool RemapToConfiguredPalette(CutState& state) { return RemapSourceImage(state).has_value(); }

}  // namespace cutimage
