// What every front end's main window does with the cut state: the exchange of the
// five texts bound to boxes, and the opening sequence.
#pragma once

#include "device/device_library.h"
#include "pipeline/cut_state.h"
#include "platform/window.h"

namespace cutimage {

// Copies SourceName, BinPattern, CPattern, TargetBmpName and DownloadFileName into
// their boxes, or the boxes back into them (when the window closes by Enter).
void ExchangeIntoBoxes(const CutState& state, Window& window);
void ExchangeFromBoxes(CutState& state, Window& window);

// The opening after the exchange into the boxes: resets the state, loads the
// device's configuration and the palette's, writes the swatches' texts and selects
// 4Bits. The front end colours the swatches from state.ConfiguredPalette.
void OpenMainWindow(CutState& state, Window& window, DeviceLibrary& device);

}  // namespace cutimage
