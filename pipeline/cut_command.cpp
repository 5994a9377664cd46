/*
 * Carries out the CutImage button. RunCutImage saves the request's grid into the state, reads and
 * validates the source, and settles whether to split before writing anything. It then remaps and
 * cuts the bitmap and writes the target atomically. Next it removes the old font files of this
 * source. Finally it lets BuildFontFiles hand each built file to FinishFontFile, which reduces,
 * compresses and writes it with its C source. Failures before the split question show only their
 * message. Failures after it also set "Cut failed".
 */
#include "pipeline/cut_command.h"

#include <cerrno>
#include <utility>
#include <vector>

#include "fontdata/bit_depth.h"
#include "fontdata/font_header.h"
#include "fontdata/nibble_rle.h"
#include "fontdata/sheet_writers.h"
#include "image/region_cut.h"
#include "image/remap.h"
#include "pipeline/font_file_names.h"
#include "pipeline/font_file_output.h"
#include "pipeline/messages.h"
#include "pipeline/validate.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

// This only sets the status line. Any message has already been shown by the caller or the failing
// step.
bool Failed(Window& window) {
  window.SetStatusText("Cut failed");
  return false;
}

bool Failed(Window& window, const std::string& message) {
  ShowMessage(window, message);
  return Failed(window);
}

// What becomes of each 4-bit file the writers build: reduced, compressed, then
// written with its C source before the next file is built.
bool FinishFontFile(Window& window, const std::string& binBase, int fileNumber, std::vector<uint8_t>&& file,
                    const CutRequest& request, bool inSeries, std::vector<std::string>& written) {
  const std::string binPath = NumberedFileName(binBase, fileNumber, kBinExtension);
  // The writers always build 4-bit data, so other depths are reduced here. On failure the message
  // names the file, and false goes back through the sink to BuildFontFiles.
  if (request.Bits != 4) {
    Result<std::vector<uint8_t>> reduced = ReduceFontBytes(file, request.Bits);
    if (!reduced) {
      ShowMessage(window, binPath + ": " + reduced.error());
      return false;
    }
    file = std::move(*reduced);
  }
  // Compression runs after reduction, so it works on the reduced bytes.
  if (request.Compress) file = CompressFontBytes(file);
  if (!WriteFontFileAndCSource(window, binPath, file, inSeries, fileNumber)) return false;
  // A path is listed only after it was written, so WrittenFontFiles holds only files that exist.
  written.push_back(binPath);
  return true;
}

// The request is stored before the source is read, so the state holds it even when the cut fails
// later.
void StoreRequest(CutState& state, const CutRequest& request) {
  state.FontWidth = request.Grid.FontWidth;
  state.FontHeight = request.Grid.FontHeight;
  state.ColNum = request.Grid.ColNum;
  state.RowNum = request.Grid.RowNum;
  state.OffsetX = request.OffsetX;
  state.OffsetY = request.OffsetY;
}

}  // namespace

Status DeleteOldFontFiles(const std::string& binBase, const std::string& targetBmpPath) {
  // The folder with its separator: "/" for a source at the root, "" for a bare name.
  const std::string folder = binBase.substr(0, binBase.size() - FileNamePart(binBase).size());
  const std::string stem = FileNamePart(binBase);
  const std::string targetName = FileNamePart(targetBmpPath);
  std::vector<std::string> doomed;
  std::error_code error;
  for (const std::string& name : FileNamesIn(folder.empty() ? "." : folder, error)) {
    // Paths are collected first and removed afterwards, so the folder is not changed while it is
    // being listed.
    if (IsFontFileOf(name, stem) || IsScratchFileOf(name, stem, targetName)) doomed.push_back(folder + name);
  }
  for (const std::string& path : doomed) {
    // A file that is already gone counts as deleted. Any other failure stops with that file's
    // path.
    if (RemoveFile(path) != 0 && errno != ENOENT) {
      return Fail("Can not delete the old font data file " + path + ": " + FileErrorText(errno));
    }
  }
  return {};
}

bool RunCutImage(CutState& state) {
  Window& window = state.window();
  // The list is cleared first, so after a failed cut it names only the files this cut wrote.
  state.WrittenFontFiles.clear();
  const CutRequest request = ReadCutRequest(window);
  StoreRequest(state, request);

  // The source is read once, and anew at every cut: users edit a sheet and cut again.
  std::vector<uint8_t> sourceFile;
  // Failures up to the layout check show their message but leave the status line as it was.
  if (ReadWholeFile(state.SourcePath, sourceFile) != ReadStatus::Ok) {
    ShowMessage(window, kCanNotOpenFile);
    return false;
  }
  if (!ParseBmpHeaders(sourceFile, state.FileHeader, state.InfoHeader)) {
    ShowMessage(window, kNotABmpFile);
    return false;
  }
  if (Status valid = ValidateCutParams(request, state.InfoHeader); !valid) {
    ShowMessage(window, valid.error());
    return false;
  }

  // Asked before anything is written, so that a grid the chosen layout cannot hold
  // is refused while every file is as it was.
  const GlyphGrid& grid = request.Grid;
  // The user is asked only when the grid has more glyphs than one series file holds, because &&
  // skips the question otherwise.
  const bool split = GlyphTotal(grid) > kMaxGlyphsPerSeriesFile && AskYesNo(window, kSplitQuestion);
  if (Status layout = CheckFontFileLayout(grid, split); !layout) return Failed(window, layout.error());

  const int32_t flag = ReadPaletteFlag(state.StartDir);
  Result<Bmp16Image> source = DecodeBmp16(std::move(sourceFile), state.SourcePath);
  if (!source) return Failed(window, source.error());
  // The whole source is remapped before the cut, so the target and the font files use the
  // configured palette.
  RemapPixels(*source, state.ConfiguredPalette, flag);
  const Bmp16Image target = CutGlyphGrid(std::move(*source), GlyphGridRectangle(request));
  std::string error;
  // The target bitmap is written before the old font files are deleted, so a failed write leaves
  // them in place.
  if (!WritePartsAtomically(state.TargetBmpPath, {EncodeBmp16Headers(target), target.Pixels}, error)) {
    return Failed(window, error);
  }

  const std::string binBase = BinBase(state.SourcePath);
  if (Status deleted = DeleteOldFontFiles(binBase, state.TargetBmpPath); !deleted) {
    return Failed(window, deleted.error());
  }
  const bool inSeries = InSeries(FontFileCount(grid, split));
  // The sink captures locals by reference, so it must not be called after RunCutImage returns.
  const FontFileSink finish = [&](int fileNumber, std::vector<uint8_t>&& file) {
    return FinishFontFile(window, binBase, fileNumber, std::move(file), request, inSeries, state.WrittenFontFiles);
  };
  if (!BuildFontFiles(target, grid, split, finish)) return Failed(window);
  window.SetStatusText("Cut ok");
  return true;
}

}  // namespace cutimage
