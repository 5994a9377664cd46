#include "pipeline/cut_state.h"

#include <cstdio>

#include "platform/controls.h"
#include "platform/file_chooser.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

std::string Stem(const std::string& fileName) {
  size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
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

std::string BinBase(const std::string& sourcePath) {
  size_t separator = LastSeparator(sourcePath);
  if (separator == std::string::npos) return Stem(sourcePath);
  return sourcePath.substr(0, separator + 1) + Stem(sourcePath.substr(separator + 1));
}

std::string NumberedFileName(const std::string& binBase, int fileNumber, const char* extension) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", fileNumber);
  return binBase + number + extension;
}

bool AcceptSourceImage(CutState& state, const std::string& path) {
  Window& window = state.window();
  state.SourcePath = path;
  switch (ReadBmp16Headers(window, path, state.FileHeader, state.InfoHeader)) {
    case HeaderRead::Ok:
      break;
    case HeaderRead::CannotOpen:
      return false;  // SourcePath keeps the chosen path
    case HeaderRead::NotABitmap:
      state.SourcePath.clear();
      return false;
  }
  if (state.FileHeader.bfType != kBmpType) {
    ShowMessage(window, kNotABmpFile);
    state.SourcePath.clear();
    return false;
  }
  // A header smaller than 40 bytes has no biBitCount at offset 28; ReadBmp16 below names the fault.
  if (state.InfoHeader.biSize >= kBmpInfoHeaderSize && state.InfoHeader.biBitCount != 4) {
    ShowMessage(window, kNot16Colors);
    state.SourcePath.clear();
    return false;
  }
  // Refuse now what the stages could not read later (unsupported or damaged files).
  if (!ReadBmp16(window, path)) {
    state.SourcePath.clear();
    return false;
  }

  const std::string folder = FolderPart(path);
  state.SourceName = FileNamePart(path);
  const std::string stem = Stem(state.SourceName);
  state.TargetBmpPath = JoinPath(folder, "Tar" + state.SourceName);
  state.TargetBmpName = "Tar" + state.SourceName;
  state.BinPattern = stem + "*.bin";
  state.CPattern = stem + "*.c";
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
  std::optional<std::string> chosen = ChooseFile(state.window(), "*.bmp|*.bmp|");
  if (!chosen) return false;
  return AcceptSourceImage(state, *chosen);
}

}  // namespace cutimage
