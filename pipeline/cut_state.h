// The working state behind the main window, and the choice of the source bitmap.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "image/bmp16.h"
#include "image/palette.h"
#include "platform/window.h"

namespace cutimage {

// Byte j is the configured entry that replaces source entry j; 0xFF: not mapped.
using ColorMap = std::array<uint8_t, kPaletteEntries>;
inline constexpr uint8_t kUnmapped = 0xFF;

struct CutState {
  std::string SourceName;
  std::string BinPattern;
  std::string CPattern;
  std::string TargetBmpName;
  std::string DownloadFileName;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  std::string SourcePath;
  std::string TargetBmpPath;
  BmpFileHeader FileHeader;
  BmpInfoHeader InfoHeader;
  int32_t FontHeight = 0;
  int32_t FontWidth = 0;
  int32_t ColNum = 0;
  int32_t RowNum = 0;
  cutimage::ColorMap ColorMap{};
  // Program-wide: they live as long as the process.
  std::string StartDir;
  Window* MainWindow = nullptr;
  int32_t FileCounter = 0;
  Palette16 ConfiguredPalette;

  Window& window() const { return *MainWindow; }
};

// Remembers the window, captures the start-up directory, disables CutImage and
// empties the names.
void ResetCutState(CutState& state, Window& window);

// The "..." button beside SourceFile: choose the source bitmap, test it, derive
// every output name, enable CutImage. Returns true when a source was accepted.
bool SelectSourceImage(CutState& state);

// Accepts the bitmap at path as if it had been chosen (the command line's way in).
bool AcceptSourceImage(CutState& state, const std::string& path);

// The folder part, the separator and the file name's stem (up to its last "."):
// the base of every font data file and C source file name.
std::string BinBase(const std::string& sourcePath);

// "%s00%d.bin" style names: base + three-digit file number + extension.
std::string NumberedFileName(const std::string& binBase, int fileNumber, const char* extension);

}  // namespace cutimage
