// CutImageEditorScene.exe, for the manual's picture of the pixel editor
// (scripts/screenshot-windows): the window program opened with the sheet named as
// its argument, the six numbers typed, and its preview editing the sheet: a smile
// drawn into the empty last cell and a cell selected, through the same window
// messages a user's mouse and keyboard send. It then runs as the program does until
// it is closed. Never packaged: it is there for the picture.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/device_library.h"
#include "device/program_directory.h"
#include "platform/controls.h"
#include "platform/wide_text.h"
#include "win32/cut_image_dlg.h"
#include "win32/prompter.h"

namespace {

using namespace cutimage;
using namespace cutimage::win32;

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Click(HWND strip, int id) { SendMessageW(GetDlgItem(strip, id), BM_CLICK, 0, 0); }

// The mouse at picture pixel (x, y) of the canvas.
void Mouse(PreviewCanvas& canvas, UINT message, int x, int y, WPARAM buttons) {
  const Zoom zoom = canvas.CurrentZoom();
  const int displayX = int(DisplayPixel(x, zoom) - canvas.ScrollX());
  const int displayY = int(DisplayPixel(y, zoom) - canvas.ScrollY());
  SendMessageW(canvas.Handle(), message, buttons, MAKELPARAM(displayX, displayY));
}

void Stroke(PreviewCanvas& canvas, const std::vector<std::pair<int, int>>& pixels) {
  Mouse(canvas, WM_LBUTTONDOWN, pixels.front().first, pixels.front().second, MK_LBUTTON);
  for (const auto& [x, y] : pixels) Mouse(canvas, WM_MOUSEMOVE, x, y, MK_LBUTTON);
  Mouse(canvas, WM_LBUTTONUP, pixels.back().first, pixels.back().second, 0);
}

// The sample sheet: 16 x 6 cells of 16 x 16 pixels; its last cell is empty.
void EditTheSheet(HWND dialog, PreviewWindow& preview) {
  const std::pair<int, const char*> numbers[] = {{control::kFontWidthBox, "16"}, {control::kFontHeightBox, "16"},
                                                 {control::kColNumBox, "16"},    {control::kRowNumBox, "6"},
                                                 {control::kOffsetXBox, "0"},    {control::kOffsetYBox, "0"}};
  for (const auto& [box, text] : numbers) SetDlgItemTextW(dialog, box, WideText(text).c_str());
  HWND strip = preview.Source().Strip().Handle();
  PreviewCanvas& canvas = preview.SourceCanvas();
  Click(strip, EditStrip::kEditId);
  // A smile in the last cell, from (240, 80): eyes, then the mouth, in entry 1.
  Click(strip, EditStrip::SwatchId(1));
  Stroke(canvas, {{245, 85}, {245, 86}});
  Stroke(canvas, {{250, 85}, {250, 86}});
  Stroke(canvas, {{243, 89}, {244, 91}, {246, 92}, {249, 92}, {251, 91}, {252, 89}});
  // The cell of E selected, its glyph named below the canvas.
  Click(strip, EditStrip::ToolId(EditTool::Select));
  Mouse(canvas, WM_LBUTTONDOWN, 5 * 16 + 8, 2 * 16 + 8, MK_LBUTTON);
  Mouse(canvas, WM_LBUTTONUP, 5 * 16 + 8, 2 * 16 + 8, 0);
  Mouse(canvas, WM_MOUSEMOVE, 15 * 16 + 8, 5 * 16 + 8, 0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  std::string problem;
  CCutImageDlg dialog(OpenDeviceLibrary(ProgramDirectory(), &problem), std::make_unique<SystemPrompter>());
  int argumentCount = 0;
  if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &argumentCount)) {
    if (argumentCount > 1) dialog.OpenSourceWhenOpen(Utf8Text(arguments[1]));
    LocalFree(arguments);
  }
  HWND window = dialog.Open();
  if (window == nullptr) return 1;
  PumpMessages();  // the sheet named is opened
  EditTheSheet(window, *dialog.Preview());
  MSG message;
  while (IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 0;
}
