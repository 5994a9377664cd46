#include "pipeline/cut_command.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "fontdata/bit_depth.h"
#include "fontdata/c_source.h"
#include "fontdata/font_header.h"
#include "fontdata/nibble_rle.h"
#include "fontdata/sheet_writers.h"
#include "image/region_cut.h"
#include "image/remap.h"
#include "pipeline/validate.h"
#include "platform/controls.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// stem + three digits + ".bin": the font data files of this source only, so a run
// on font.bmp leaves font2000.bin (of font2.bmp) alone.
bool IsFontFileOf(std::string_view name, std::string_view stem) {
  return name.size() == stem.size() + 7 && name.substr(0, stem.size()) == stem && IsDigit(name[stem.size()]) &&
         IsDigit(name[stem.size() + 1]) && IsDigit(name[stem.size() + 2]) && name.ends_with(".bin");
}

// Scratch files an interrupted run may have left beside this source's outputs.
bool IsScratchFileOf(std::string_view name, std::string_view stem, std::string_view targetName) {
  if (!name.ends_with(kScratchSuffix)) return false;
  std::string_view finalName = name.substr(0, name.size() - std::strlen(kScratchSuffix));
  if (finalName == targetName) return true;
  if (IsFontFileOf(finalName, stem)) return true;
  return finalName.ends_with(".c") && finalName.size() == stem.size() + 5 &&
         IsFontFileOf(std::string(finalName.substr(0, stem.size() + 3)) + ".bin", stem);
}

int BitDepthFromWindow(Window& window) {
  if (window.IsChecked(control::k4BitsRadio)) return 4;
  if (window.IsChecked(control::k2BitsRadio)) return 2;
  if (window.IsChecked(control::k1BitRadio)) return 1;
  return 4;  // the window never lets all three be clear
}

// What the cut makes of each 4-bit file the writers build: reduced, compressed,
// written, and its C source beside it, before the next file is built, so that no
// file is written twice or read back. The messages are those of the stages on files.
bool FinishFontFile(Window& window, const std::string& binBase, int fileNumber, std::vector<uint8_t>& file,
                    int bits, bool compress, bool inSeries) {
  const std::string binPath = NumberedFileName(binBase, fileNumber, ".bin");
  std::string error;
  if (bits != 4) {
    std::optional<std::vector<uint8_t>> reduced = ReduceFontBytes(file, bits, error);
    if (!reduced) {
      ShowMessage(window, binPath + ": " + error);
      return false;
    }
    file = std::move(*reduced);
  }
  if (compress) file = CompressFontBytes(file);
  if (!WriteFileAtomically(binPath, file, error)) {
    ShowMessage(window, error);
    return false;
  }
  return WriteCSource(window, file, NumberedFileName(binBase, fileNumber, ".c"), inSeries, fileNumber);
}

bool Failed(Window& window) {
  window.SetStatusText("Cut failed");
  return false;
}

}  // namespace

bool DeleteOldFontFiles(CutState& state, const std::string& binBase) {
  const std::string folder = FolderPart(binBase);
  const std::string stem = FileNamePart(binBase);
  const std::string targetName = FileNamePart(state.TargetBmpPath);
  std::vector<std::string> doomed;
  std::error_code error;
  for (const std::string& name : FileNamesIn(folder.empty() ? "." : folder, error)) {
    if (IsFontFileOf(name, stem) || IsScratchFileOf(name, stem, targetName)) doomed.push_back(JoinPath(folder, name));
  }
  for (const std::string& path : doomed) {
    if (RemoveFile(path) != 0 && errno != ENOENT) {
      ShowMessage(state.window(), "Can not delete the old font data file " + path + ": " + std::strerror(errno));
      return false;
    }
  }
  return true;
}

bool RunCutImage(CutState& state) {
  Window& window = state.window();
  if (!ValidateCutParams(state)) return false;

  const int64_t glyphCount = int64_t{state.RowNum} * state.ColNum;
  if (glyphCount > int64_t{kMaxGlyphsPerSeriesFile} * kMaxSeriesFiles) {
    ShowMessage(window, "The grid holds " + std::to_string(glyphCount) +
                            " glyphs; font data files can hold at most 256,000 (1,000 files of 256 glyphs)");
    return false;
  }

  // Asked before anything is written, so that a grid the chosen layout cannot hold
  // is refused while every file is as it was. A split grid holds more than 256
  // glyphs: always a series of two files or more.
  const bool split = glyphCount > kMaxGlyphsPerSeriesFile && AskYesNo(window, kSplitQuestion);
  if (!CheckFontFileLayout(window, {state.FontWidth, state.FontHeight, state.ColNum, state.RowNum}, split)) {
    return Failed(window);
  }

  // The picture passes from stage to stage in memory; each stage still writes the
  // target bitmap it always wrote.
  std::optional<Bmp16Image> target = RemapSourceImage(state);
  if (!target) return Failed(window);
  if (!CutRegion(state, *target)) return Failed(window);

  const std::string binBase = BinBase(state.SourcePath);
  const bool compress = window.IsChecked(control::kCompressCheck);
  const int bits = BitDepthFromWindow(window);

  if (!DeleteOldFontFiles(state, binBase)) return Failed(window);

  const FontFileSink finish = [&](int fileNumber, std::vector<uint8_t>& file) {
    return FinishFontFile(window, binBase, fileNumber, file, bits, compress, /*inSeries=*/split);
  };
  if (split) {
    if (WriteSplitFontFiles(state, *target, finish) == 0) return Failed(window);
  } else {
    if (WriteSingleFontFile(state, *target, finish) == 0) return Failed(window);
    state.FileCounter = 0;
  }
  window.SetStatusText("Cut ok");
  return true;
}

}  // namespace cutimage
