/*
 * Copies the five texts of the cut state to and from their boxes, and opens the main window.
 * Opening resets the state, loads the device's configuration and the palette from the state's
 * StartDir, reports an unreadable palette configuration in the status line, gives each swatch its
 * blank text and checks the 4-bit choice.
 */
#include "pipeline/main_window.h"

#include "image/palette.h"
#include "pipeline/config_folder.h"
#include "pipeline/download_command.h"
#include "platform/controls.h"

namespace cutimage {
namespace {

namespace id = cutimage::control;

constexpr const char* kSwatchText = "        ";  // eight spaces, drawn on the entry's colour

}  // namespace

void ExchangeIntoBoxes(const CutState& state, Window& window) {
  window.SetText(id::kSourceFileBox, state.SourceName);
  window.SetText(id::kTargetBinFileBox, state.BinPattern);
  window.SetText(id::kTargetCCodeBox, state.CPattern);
  window.SetText(id::kTargetBmpFileBox, state.TargetBmpName);
  window.SetText(id::kDownloadFileNameBox, state.DownloadFileName);
}

void ExchangeFromBoxes(CutState& state, Window& window) {
  state.SourceName = window.GetText(id::kSourceFileBox);
  state.BinPattern = window.GetText(id::kTargetBinFileBox);
  state.CPattern = window.GetText(id::kTargetCCodeBox);
  state.TargetBmpName = window.GetText(id::kTargetBmpFileBox);
  state.DownloadFileName = window.GetText(id::kDownloadFileNameBox);
}

void OpenMainWindow(CutState& state, Window& window, DeviceLibrary& device) {
  ResetCutState(state, window);
  // Runs after the reset, so the configuration comes from whatever StartDir the reset leaves.
  LoadDeviceConfig(window, state.StartDir, device);
  state.ConfiguredPalette = LoadPaletteConfig(state.StartDir);
  state.PaletteConfigured = PaletteConfigured(state.StartDir);
  if (std::optional<std::string> note = UnreadablePaletteConfigNote(state.StartDir)) window.SetStatusText(*note);
  for (int entry = 0; entry < kPaletteEntries; ++entry) window.SetText(id::SwatchId(entry), kSwatchText);
  window.SetChecked(id::k4BitsRadio, true);
}

}  // namespace cutimage
