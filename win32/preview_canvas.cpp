/*
 * Shows a core PreviewView in a scrolling child window. The view fills colour numbers for any
 * rectangle of display pixels at a zoom, and Paint turns them into 32-bit pixels through a colour
 * table and sends only the invalidated area to the screen. The scroll position is kept in display
 * pixels and clamped by ScrollTo to the view's size at the zoom minus the client size. SetView,
 * SetZoomAt, UpdateScrollBars and all the input handlers go through ScrollTo. PictureAt turns
 * pointer and drop positions into picture pixels for the callbacks. The canvas's own scrolling and
 * zooming is the fallback for keys.
 */
#include "win32/preview_canvas.h"

#include <shellapi.h>

#include <algorithm>

#include "platform/wide_text.h"

namespace cutimage::win32 {
namespace {

constexpr wchar_t kClassName[] = L"CutImagePreviewCanvas";
constexpr int64_t kScrollStep = 16;  // display pixels a click on a scroll bar's arrow

// Packs red, green and blue as 0x00RRGGBB, the form the 32-bit BI_RGB bitmap in Paint reads. For
// example, {255, 128, 0} gives 0x00FF8000.
uint32_t Rgb(const PictureColour& colour) { return uint32_t{colour[0]} << 16 | uint32_t{colour[1]} << 8 | colour[2]; }

}  // namespace

PreviewCanvas::PreviewCanvas(HWND parent, int controlId) {
  // Starts at zero size until the parent lays it out. The class styles repaint the whole canvas on
  // a resize.
  Create({kClassName, CS_HREDRAW | CS_VREDRAW}, WS_EX_CLIENTEDGE, WS_CHILD | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP, 0, 0,
         parent, controlId);
}

LRESULT PreviewCanvas::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC drawing = BeginPaint(window_, &paint);
      Paint(drawing, paint.rcPaint);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted: no background fill first
    case WM_SIZE:
      // A resize changes the page of each scroll bar, and the ScrollTo inside may pull the scroll
      // back.
      UpdateScrollBars();
      return 0;
    case WM_HSCROLL:
      Scrolled(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      Scrolled(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      WheelTurned(wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      // onKey sees each key first. The canvas scrolls or zooms only when onKey declines the key.
      if (onKey && onKey(wParam)) return 0;
      KeyPressed(wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      SetFocus(window_);  // so that the wheel and the keys come here
      SetCapture(window_);  // a drag goes on outside the canvas
      MouseMessage(message, lParam);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      MouseMessage(message, lParam);
      // While captured, the release reaches the canvas even outside it. The capture is released
      // only if the canvas still holds it.
      if (GetCapture() == window_) ReleaseCapture();
      return 0;
    case WM_MOUSEMOVE:
      MouseMessage(message, lParam);
      return 0;
    case WM_DROPFILES:
      FilesDropped(wParam);
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void PreviewCanvas::SetView(const PreviewView* view, bool keepPlace) {
  // Read before view_ changes. Without keepPlace the new view starts at 0,0, and ScrollTo clamps a
  // kept place to the new view's size.
  const int64_t x = keepPlace ? scrollX_ : 0;
  const int64_t y = keepPlace ? scrollY_ : 0;
  view_ = view;
  // Refresh comes before ScrollTo so that the scroll range and the clamp already use the new
  // view's size.
  Refresh();
  ScrollTo(x, y);
}

void PreviewCanvas::Refresh() {
  // Rebuilt from the view's colour list. Paint looks up each colour number the view draws in this
  // table.
  colourTable_.clear();
  if (view_ != nullptr) {
    for (const PictureColour& colour : view_->Colours()) colourTable_.push_back(Rgb(colour));
  }
  UpdateScrollBars();
  InvalidateRect(window_, nullptr, FALSE);
}

SIZE PreviewCanvas::ClientSize() const {
  RECT client{};
  GetClientRect(window_, &client);
  return {client.right - client.left, client.bottom - client.top};
}

void PreviewCanvas::SetZoom(Zoom zoom) {
  const SIZE size = ClientSize();
  // The middle of the client area, for example (200, 150) on a 400 x 300 canvas.
  SetZoomAt(zoom, {size.cx / 2, size.cy / 2});
}

void PreviewCanvas::SetZoomAt(Zoom zoom, POINT anchor) {
  // An unchanged zoom neither scrolls nor calls onZoomChanged.
  if (zoom == zoom_) return;
  // The new scroll is worked out while zoom_ still holds the old zoom, so the picture pixel under
  // anchor stays under it.
  const int64_t x = ScrollKeepingAnchor(scrollX_, anchor.x, zoom_, zoom);
  const int64_t y = ScrollKeepingAnchor(scrollY_, anchor.y, zoom_, zoom);
  zoom_ = zoom;
  // The scroll bars take the new extent before ScrollTo clamps against it.
  UpdateScrollBars();
  ScrollTo(x, y);
  InvalidateRect(window_, nullptr, FALSE);
  if (onZoomChanged) onZoomChanged();
}

void PreviewCanvas::ScrollTo(int64_t x, int64_t y) {
  const SIZE size = ClientSize();
  const int64_t width = view_ == nullptr ? 0 : view_->Width(zoom_);
  const int64_t height = view_ == nullptr ? 0 : view_->Height(zoom_);
  // For example, a view 1000 wide in a 400-wide client lets x run from 0 to 600. A view narrower
  // than the client keeps x at 0.
  x = std::clamp<int64_t>(x, 0, std::max<int64_t>(width - size.cx, 0));
  y = std::clamp<int64_t>(y, 0, std::max<int64_t>(height - size.cy, 0));
  // Nothing moved, so nothing is scrolled or repainted.
  if (x == scrollX_ && y == scrollY_) return;
  // The pixels still in sight move; only the strip scrolled in is painted.
  ScrollWindowEx(window_, int(scrollX_ - x), int(scrollY_ - y), nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  scrollX_ = x;
  scrollY_ = y;
  SetScrollPos(window_, SB_HORZ, int(x), TRUE);
  SetScrollPos(window_, SB_VERT, int(y), TRUE);
}

void PreviewCanvas::UpdateScrollBars() {
  const SIZE size = ClientSize();
  const int64_t width = view_ == nullptr ? 0 : view_->Width(zoom_);
  const int64_t height = view_ == nullptr ? 0 : view_->Height(zoom_);
  // Each bar gets the view's extent at this zoom as its range and the client's side as its page.
  for (const auto& [bar, extent, page] : {std::tuple{SB_HORZ, width, size.cx}, std::tuple{SB_VERT, height, size.cy}}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    // nMax is the last position, so an extent of 1000 gives 0 to 999 and an empty view gives 0 to
    // 0.
    info.nMax = int(std::max<int64_t>(extent - 1, 0));
    info.nPage = UINT(std::max(page, LONG{0}));
    SetScrollInfo(window_, bar, &info, TRUE);
  }
  ScrollTo(scrollX_, scrollY_);  // a larger window may leave less to scroll
}

void PreviewCanvas::Scrolled(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  // Read for nPage, nMax and nTrackPos, the bar's page, last position and dragged thumb position.
  GetScrollInfo(window_, bar, &info);
  int64_t position = bar == SB_HORZ ? scrollX_ : scrollY_;
  switch (request) {
    case SB_LINELEFT: position -= kScrollStep; break;
    case SB_LINERIGHT: position += kScrollStep; break;
    case SB_PAGELEFT: position -= info.nPage; break;
    case SB_PAGERIGHT: position += info.nPage; break;
    case SB_THUMBTRACK:
    // The canvas scrolls while the thumb is dragged, not only when it is released.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_LEFT: position = 0; break;
    // ScrollTo clamps this to the last place. For example, nMax 999 with a 400-pixel page becomes
    // 600.
    case SB_RIGHT: position = info.nMax; break;
    // Other requests, such as SB_ENDSCROLL, leave the scroll alone.
    default: return;
  }
  if (bar == SB_HORZ) {
    ScrollTo(position, scrollY_);
  } else {
    ScrollTo(scrollX_, position);
  }
}

void PreviewCanvas::WheelTurned(WPARAM wParam, LPARAM lParam) {
  const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
  if ((GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) == 0) {
    // Without Ctrl the wheel scrolls vertically, three steps a notch. One notch forward (delta
    // 120) moves 120 × 3 × 16 / 120 = 48 pixels up.
    ScrollTo(scrollX_, scrollY_ - int64_t{delta} * 3 * kScrollStep / WHEEL_DELTA);
    return;
  }
  // Sign-extended so that points left of or above the primary monitor stay negative.
  POINT anchor{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};  // screen coordinates
  ScreenToClient(window_, &anchor);
  // wheelRemainder_ is handed to ZoomByWheel on every turn along with the zoom and the delta.
  SetZoomAt(ZoomByWheel(zoom_, delta, wheelRemainder_), anchor);
}

// Ctrl and + or - zoom around the middle, Ctrl+0 fits; the arrows scroll.
void PreviewCanvas::KeyPressed(WPARAM key) {
  // GetKeyState is negative while the key is down.
  if (GetKeyState(VK_CONTROL) < 0) {
    if (key == VK_OEM_PLUS || key == VK_ADD) SetZoom(ZoomIn(zoom_));
    if (key == VK_OEM_MINUS || key == VK_SUBTRACT) SetZoom(ZoomOut(zoom_));
    // Fitting is left to onFit. Without it, Ctrl+0 does nothing.
    if ((key == '0' || key == VK_NUMPAD0) && onFit) onFit();
    // While Ctrl is held, the arrow keys do not scroll.
    return;
  }
  if (key == VK_LEFT) ScrollTo(scrollX_ - kScrollStep, scrollY_);
  if (key == VK_RIGHT) ScrollTo(scrollX_ + kScrollStep, scrollY_);
  if (key == VK_UP) ScrollTo(scrollX_, scrollY_ - kScrollStep);
  if (key == VK_DOWN) ScrollTo(scrollX_, scrollY_ + kScrollStep);
}

void PreviewCanvas::MouseMessage(UINT message, LPARAM lParam) {
  // Signed: a captured pointer left or above the canvas has negative coordinates.
  if (onMouse) onMouse(message, PictureAt({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}));
}

void PreviewCanvas::FilesDropped(WPARAM dropped) {
  const auto drop = reinterpret_cast<HDROP>(dropped);
  POINT client{};
  DragQueryPoint(drop, &client);  // in the canvas's client area
  std::wstring path;
  // Only the first dropped file is used. The call without a buffer gives the path's length without
  // the terminator.
  if (const UINT length = DragQueryFileW(drop, 0, nullptr, 0); length > 0) {
    // Room for the terminator DragQueryFileW writes, which is cut off after the call.
    path.resize(length + 1);
    DragQueryFileW(drop, 0, path.data(), length + 1);
    path.resize(length);
  }
  // The drop is released once both its point and its path have been read, before the callback
  // runs.
  DragFinish(drop);
  if (!path.empty() && onFileDropped) onFileDropped(PictureAt(client), Utf8Text(path));
}

PixelPoint PreviewCanvas::PictureAt(POINT client) const {
  // Picture pixels are clamped to ±kFarthestPixel before narrowing to 32 bits, so a far pointer at
  // a high zoom or scroll stays in range.
  const auto brought = [](int64_t pixel) { return int32_t(std::clamp<int64_t>(pixel, -kFarthestPixel, kFarthestPixel)); };
  // The client point plus the scroll gives the display pixel, which PicturePixel turns into a
  // picture pixel at the zoom.
  return {brought(PicturePixel(scrollX_ + client.x, zoom_)), brought(PicturePixel(scrollY_ + client.y, zoom_))};
}

void PreviewCanvas::RedrawPicture(const PixelRect& area) {
  if (area.Empty()) return;
  // From the first display pixel that shows one of them to the first that shows none
  // (below 100 % a picture pixel may have none: then it is not seen).
  const int64_t left = DisplayPixel(area.x, zoom_) - scrollX_;
  const int64_t top = DisplayPixel(area.y, zoom_) - scrollY_;
  const int64_t right = DisplayPixel(int64_t{area.x} + area.width, zoom_) - scrollX_;
  const int64_t bottom = DisplayPixel(int64_t{area.y} + area.height, zoom_) - scrollY_;
  const SIZE size = ClientSize();
  // Clamped to the client area. A rectangle left empty, scrolled out of sight or too thin at this
  // zoom, invalidates nothing.
  const auto within = [](int64_t value, LONG limit) { return LONG(std::clamp<int64_t>(value, 0, limit)); };
  RECT dirty{within(left, size.cx), within(top, size.cy), within(right, size.cx), within(bottom, size.cy)};
  if (dirty.right > dirty.left && dirty.bottom > dirty.top) InvalidateRect(window_, &dirty, FALSE);
}

void PreviewCanvas::Paint(HDC drawing, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // An empty area paints nothing.
  if (width <= 0 || height <= 0) return;
  // The buffers keep the largest size painted so far and are reused. For example, a 200 x 50 area
  // needs 10,000 pixels.
  const size_t count = size_t(width) * size_t(height);
  pixels_.resize(count);
  if (view_ == nullptr) {
    // Without a view, the whole area takes the preview's outside colour.
    std::fill(pixels_.begin(), pixels_.end(), Rgb(kPreviewOutsideColour));
  } else {
    numbers_.resize(count);
    // The view writes one colour number per display pixel, rows width apart, for the area offset
    // by the scroll.
    view_->Draw(zoom_, {scrollX_ + area.left, scrollY_ + area.top, width, height}, numbers_.data(), size_t(width));
    // Each number becomes its colour from the table Refresh built.
    for (size_t i = 0; i < count; ++i) pixels_[i] = colourTable_[numbers_[i]];
  }
  BITMAPINFO bitmap{};
  bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
  bitmap.bmiHeader.biWidth = width;
  bitmap.bmiHeader.biHeight = -height;  // rows from the top
  bitmap.bmiHeader.biPlanes = 1;
  bitmap.bmiHeader.biBitCount = 32;
  bitmap.bmiHeader.biCompression = BI_RGB;
  // One transfer sends the whole area to where WM_PAINT asked.
  SetDIBitsToDevice(drawing, area.left, area.top, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), pixels_.data(),
                    &bitmap, DIB_RGB_COLORS);
}

}  // namespace cutimage::win32
