// The working state behind the main window, and the choice of the source bitmap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/bmp16.h"
#include "image/palette.h"
#include "platform/window.h"

namespace cutimage {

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
  BmpFileHeader FileHeader;  // the source's, as its file holds them
  BmpInfoHeader InfoHeader;
  int32_t FontHeight = 0;
  int32_t FontWidth = 0;
  int32_t ColNum = 0;
  int32_t RowNum = 0;
  // The font data files the last cut wrote, with their C source, in order.
  std::vector<std::string> WrittenFontFiles;
  // Program-wide: they live as long as the process.
  std::string StartDir;
  Window* MainWindow = nullptr;
  Palette16 ConfiguredPalette;
  bool PaletteConfigured = false;  // CutImage.ini has a PALETTE section

  Window& window() const { return *MainWindow; }
};

// Remembers the window, captures the start-up directory, disables CutImage and
// empties the names.
void ResetCutState(CutState& state, Window& window);

// The "..." button beside SourceFile: choose the source bitmap, test it, derive
// every output name, enable CutImage. Returns true when a source was accepted.
bool SelectSourceImage(CutState& state);

// Accepts the bitmap at path as if it had been chosen. A file the cut could not
// read is refused at once, by its headers and size alone (its pixels are read by
// each cut, so that an edited sheet is cut as it is now).
bool AcceptSourceImage(CutState& state, const std::string& path);

// A source named on the command line when the window opens ("Open with"): taken
// as if "..." had chosen it, refused as it would refuse it.
bool OpenSourceArgument(CutState& state, const std::string& path);

}  // namespace cutimage
