/*
 * Holds the main window's state and accepts a source bitmap. A bitmap can come from the file
 * chooser or from the command line, and both routes go through AcceptSourceImage.
 * AcceptSourceImage records the path and reads only the headers and colour table, refusing what
 * the cut would refuse. It then derives each output name, fills the name boxes and enables
 * CutImage. ResetCutState captures the window and the start-up directory, and must run before any
 * other call uses state.window().
 */
#include "pipeline/cut_state.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "pipeline/font_file_names.h"
#include "pipeline/messages.h"
#include "platform/controls.h"
#include "platform/file_chooser.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

// The source's headers and colour table, refused as the cut would refuse them.
// Shows its message; nothing when the file cannot be opened or is refused, with
// SourcePath cleared for a file that is no usable bitmap.
std::optional<Bmp16Image> ReadSourceHeaders(CutState& state, const std::string& path) {
  Window& window = state.window();
  std::vector<uint8_t> start;
  // The file's size is needed so that DecodeBmp16Headers can check the headers against the actual
  // file length.
  const std::optional<uint64_t> size = RegularFileSize(path);
  if (!size || ReadFilePrefix(path, kBmpHeadersSize, start) != ReadStatus::Ok) {
    ShowMessage(window, kCanNotOpenFile);
    return std::nullopt;  // SourcePath keeps the chosen path
  }
  BmpFileHeader fileHeader;
  BmpInfoHeader infoHeader;
  // The second, longer read is capped at the file's size. When the first headers do not parse, it
  // is skipped and DecodeBmp16Headers gives the refusal message.
  if (ParseBmpHeaders(start, fileHeader, infoHeader) &&
      ReadFilePrefix(path, static_cast<size_t>(std::min(Bmp16HeadersEnd(infoHeader), *size)), start) !=
          ReadStatus::Ok) {
    ShowMessage(window, kCanNotOpenFile);
    return std::nullopt;
  }
  Result<Bmp16Image> headers = DecodeBmp16Headers(start, *size, path);
  if (!headers) {
    ShowMessage(window, headers.error());
    // SourcePath is cleared only when the file was read but refused. When the file cannot be
    // opened, SourcePath keeps its value.
    state.SourcePath.clear();
    return std::nullopt;
  }
  return std::move(*headers);
}

}  // namespace

void ResetCutState(CutState& state, Window& window) {
  state.MainWindow = &window;
  state.StartDir = CurrentDirectory();
  window.Enable(control::kCutImageButton, false);
  state.SourceName.clear();
  state.CPattern.clear();
  state.BinPattern.clear();
  state.TargetBmpName.clear();
  state.SourcePath.clear();
  state.TargetBmpPath.clear();
}

bool AcceptSourceImage(CutState& state, const std::string& path) {
  Window& window = state.window();
  // SourcePath is set before the headers are read, so it keeps the chosen path when the file
  // cannot be opened.
  state.SourcePath = path;
  std::optional<Bmp16Image> source = ReadSourceHeaders(state, path);
  if (!source) return false;
  state.FileHeader = source->FileHeader;
  state.InfoHeader = source->InfoHeader;

  state.SourceName = FileNamePart(path);
  // The stem comes from BinBase, so the font file and C source patterns match the names the cut
  // writes.
  const std::string stem = FileNamePart(BinBase(path));
  state.TargetBmpName = TargetBmpName(state.SourceName);
  state.TargetBmpPath = JoinPath(FolderPart(path), state.TargetBmpName);
  state.BinPattern = stem + "*" + kBinExtension;
  state.CPattern = stem + "*" + kCSourceExtension;
  window.SetText(control::kSourceFileBox, state.SourceName);
  window.SetText(control::kTargetBmpFileBox, state.TargetBmpName);
  window.SetText(control::kTargetBinFileBox, state.BinPattern);
  window.SetText(control::kTargetCCodeBox, state.CPattern);
  window.Enable(control::kCutImageButton, true);
  window.SetStatusText("Bmp width:" + std::to_string(state.InfoHeader.biWidth) +
                       ",height:" + std::to_string(state.InfoHeader.biHeight) + ",Ready to cut!");
  return true;
}

bool SelectSourceImage(CutState& state) {
  // Returns false without touching the state when the chooser is dismissed.
  std::optional<std::string> chosen = ChooseFile(state.window(), "*.bmp|*.bmp|");
  if (!chosen) return false;
  return AcceptSourceImage(state, *chosen);
}

bool OpenSourceArgument(CutState& state, const std::string& path) {
  return AcceptSourceImage(state, TakeChosenFile(path));
}

}  // namespace cutimage
