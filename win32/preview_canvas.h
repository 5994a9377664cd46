// One view of the preview window on Windows: a PreviewView of the core shown at a
// zoom in a scrolling child window. Each paint asks the view for the display pixels
// in the area to paint alone and sends them to the screen in one transfer, so that
// a 4096 x 4096 sheet scrolls and zooms as fast as a small one and nothing flickers.
// Ctrl and the mouse wheel zoom around the pointer. While the sheet is edited, the
// pointer and the keys go first to whoever edits it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "edit/sheet_grid.h"
#include "pipeline/preview/preview_view.h"
#include "win32/native_window.h"

namespace cutimage::win32 {

class PreviewCanvas final : public NativeWindow {
 public:
  PreviewCanvas(HWND parent, int controlId);

  // Shows view (nullptr: nothing), which the caller keeps alive while shown, from
  // its top left corner, or where the last view was shown with keepPlace.
  void SetView(const PreviewView* view, bool keepPlace = false);
  const PreviewView* View() const { return view_; }

  // The view's picture changed (a new grid): its size and colours are read anew.
  void Refresh();

  Zoom CurrentZoom() const { return zoom_; }
  // Keeps the picture point at the middle of the canvas in place.
  void SetZoom(Zoom zoom);
  // Keeps the picture point under anchor (client coordinates) in place.
  void SetZoomAt(Zoom zoom, POINT anchor);

  // The display pixel at the canvas's top left.
  int64_t ScrollX() const { return scrollX_; }
  int64_t ScrollY() const { return scrollY_; }
  void ScrollTo(int64_t x, int64_t y);

  // Paints the client area `area` (what WM_PAINT paints) into drawing.
  void Paint(HDC drawing, const RECT& area);

  // The picture pixel under a point of the client area, at the zoom and scroll.
  PixelPoint PictureAt(POINT client) const;
  // Repaints the display pixels that show these picture pixels.
  void RedrawPicture(const PixelRect& area);

  // Called after every change of zoom, and for Ctrl+0 (fit the picture).
  std::function<void()> onZoomChanged;
  std::function<void()> onFit;
  // Mouse messages on the canvas (WM_LBUTTONDOWN, WM_MOUSEMOVE, ...) with the picture
  // pixel under the pointer; a press captures the mouse until its release.
  std::function<void(UINT message, PixelPoint point)> onMouse;
  // A key pressed on the canvas; true when it was taken, so that it neither scrolls
  // nor zooms.
  std::function<bool(WPARAM key)> onKey;
  // Files dropped on the canvas (DragAcceptFiles on its window): the first one's
  // path, with the picture pixel under the drop.
  std::function<void(PixelPoint point, const std::string& path)> onFileDropped;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  SIZE ClientSize() const;
  void UpdateScrollBars();
  void Scrolled(int bar, WORD request);
  void WheelTurned(WPARAM wParam, LPARAM lParam);
  void KeyPressed(WPARAM key);
  void MouseMessage(UINT message, LPARAM lParam);
  void FilesDropped(WPARAM dropped);  // the HDROP of WM_DROPFILES

  const PreviewView* view_ = nullptr;
  Zoom zoom_;
  int64_t scrollX_ = 0;
  int64_t scrollY_ = 0;
  std::vector<uint32_t> colourTable_;  // 0x00RRGGBB of each colour number
  std::vector<uint8_t> numbers_;       // the colour numbers of the last paint, reused
  std::vector<uint32_t> pixels_;       // and their colours
  int wheelRemainder_ = 0;
};

}  // namespace cutimage::win32
