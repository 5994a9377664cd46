/*
 * Measures the texts of labels, check boxes and radio buttons in the font each control draws with,
 * judges whether they fit, and widens the controls that cut them. NeedsOf reads a control's class
 * and style to decide whether it is measured at all and whether it wraps, and gives its one-line
 * size. ShowsWholeText compares that size with the client area and, for a wrapping label, measures
 * again at the label's width. CutTexts and WidenToTheirTexts walk the parent's children with it.
 * RoomEnd stops each widening at the next control to the right in the same row.
 */
#include "win32/label_fit.h"

#include <algorithm>
#include <optional>

#include "platform/wide_text.h"
#include "win32/dialog_window.h"

namespace cutimage::win32 {
namespace {

constexpr int kGap = 2;  // pixels kept between a widened control and the next

// What a control needs to show its text: the size of its text on one line, and whether it
// may wrap it (a label) or not (a check box, a radio button).
struct TextNeeds {
  SIZE oneLine{};
  bool wraps = false;
  UINT drawFlags = 0;
};

// The zeroed buffer gives an empty name if the call fails, and 32 characters are enough for the
// two names NeedsOf compares.
std::wstring ClassOf(HWND control) {
  wchar_t name[32] = {};
  GetClassNameW(control, name, 32);
  return name;
}

// Returns nullopt for everything it does not measure: other classes, any other static kind (icons,
// frames), push buttons and group boxes, an empty text and a failed GetDC. ShowsWholeText counts
// all of these as whole.
std::optional<TextNeeds> NeedsOf(HWND control) {
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  const std::wstring name = ClassOf(control);
  TextNeeds needs;
  int markWidth = 0;
  if (_wcsicmp(name.c_str(), L"Static") == 0) {
    const LONG kind = style & SS_TYPEMASK;
    if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP) return std::nullopt;
    // SS_LEFTNOWORDWRAP is the only accepted static kind that keeps its text on one line. The
    // other kinds wrap at their width.
    needs.wraps = kind != SS_LEFTNOWORDWRAP;
    // Without SS_NOPREFIX the control hides each & and underlines the next letter, so the measure
    // does the same.
    if (style & SS_NOPREFIX) needs.drawFlags |= DT_NOPREFIX;
  } else if (_wcsicmp(name.c_str(), L"Button") == 0) {
    const LONG kind = style & BS_TYPEMASK;
    if (kind != BS_CHECKBOX && kind != BS_AUTOCHECKBOX && kind != BS_RADIOBUTTON && kind != BS_AUTORADIOBUTTON &&
        kind != BS_3STATE && kind != BS_AUTO3STATE) {
      return std::nullopt;
    }
    // The mark, and the space the system leaves between it and the text.
    markWidth = GetSystemMetrics(SM_CXMENUCHECK) + 2 * GetSystemMetrics(SM_CXEDGE) + 2;
  } else {
    return std::nullopt;
  }
  const std::wstring text = WideText(WindowText(control));
  if (text.empty()) return std::nullopt;
  HDC drawing = GetDC(control);
  if (drawing == nullptr) return std::nullopt;
  auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  // Measured in the control's own font. A control that has no font set is measured in
  // DEFAULT_GUI_FONT.
  HGDIOBJ before = SelectObject(drawing, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  RECT line{0, 0, 0, 0};
  // DT_CALCRECT draws nothing. It only stretches line.right and line.bottom to the text's extent
  // on one line.
  DrawTextW(drawing, text.c_str(), -1, &line, DT_CALCRECT | DT_SINGLELINE | needs.drawFlags);
  SelectObject(drawing, before);
  ReleaseDC(control, drawing);
  // For example, a 60-pixel text beside a 13-pixel mark with 2-pixel edges needs 60 + 13 + 4 + 2 =
  // 79 pixels.
  needs.oneLine = {line.right + markWidth, line.bottom};
  return needs;
}

RECT RectInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // GetWindowRect gives screen coordinates. Mapping both corners into the parent's client
  // coordinates lets them be compared with the siblings' rects and with the sizes SetWindowPos
  // takes.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The left edge of the nearest control of the same row right of control, or parent's
// right edge.
int RoomEnd(HWND parent, HWND control, const RECT& rect) {
  RECT client{};
  GetClientRect(parent, &client);
  int end = client.right;
  // Hidden siblings are passed over. A sibling is in the same row when its vertical span overlaps
  // the control's, and the nearest one starting right of the control's left edge sets the limit.
  for (HWND other = GetWindow(parent, GW_CHILD); other != nullptr; other = GetWindow(other, GW_HWNDNEXT)) {
    if (other == control || !(GetWindowLongW(other, GWL_STYLE) & WS_VISIBLE)) continue;
    const RECT neighbour = RectInParent(other);
    const bool sameRow = neighbour.top < rect.bottom && neighbour.bottom > rect.top;
    if (sameRow && neighbour.left > rect.left && neighbour.left < end) end = neighbour.left;
  }
  // For example, a client 300 wide and a neighbour starting at 220 give 218.
  return end - kGap;
}

}  // namespace

bool ShowsWholeText(HWND control) {
  const std::optional<TextNeeds> needs = NeedsOf(control);
  if (!needs) return true;
  RECT client{};
  GetClientRect(control, &client);
  // A text that fits on one line fits whether it wraps or not, as long as it is not too tall. A
  // control that does not wrap and is too narrow cuts its text.
  if (needs->oneLine.cx <= client.right) return needs->oneLine.cy <= client.bottom;
  if (!needs->wraps) return false;
  // Wrapped at the label's width: every word within it, every line within its height.
  HDC drawing = GetDC(control);
  // Counted as whole when no device context is had, as NeedsOf does.
  if (drawing == nullptr) return true;
  auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ before = SelectObject(drawing, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  const std::wstring text = WideText(WindowText(control));
  RECT wrapped{0, 0, client.right, 0};
  DrawTextW(drawing, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | needs->drawFlags);
  SelectObject(drawing, before);
  ReleaseDC(control, drawing);
  // A right edge beyond the width means one word is longer than a line. A bottom edge beyond the
  // height means there are too many lines.
  return wrapped.right <= client.right && wrapped.bottom <= client.bottom;
}

std::vector<std::string> CutTexts(HWND parent) {
  std::vector<std::string> cut;
  for (HWND control = GetWindow(parent, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    // Only visible controls are reported.
    if ((GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) && !ShowsWholeText(control)) {
      cut.push_back(WindowText(control));
    }
  }
  return cut;
}

void WidenToTheirTexts(HWND parent) {
  for (HWND control = GetWindow(parent, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    // Controls that NeedsOf does not measure count as whole, so needs below always holds a value.
    if (ShowsWholeText(control)) continue;
    const std::optional<TextNeeds> needs = NeedsOf(control);
    const RECT rect = RectInParent(control);
    // For example, a label at left 10 and 50 wide that needs 90, with room ending at 80, gets
    // min(100, 80) − 10 = 70.
    const int width = std::min<int>(rect.left + needs->oneLine.cx, RoomEnd(parent, control, rect)) - rect.left;
    // Controls are only ever widened: a width at or below the current one leaves the control
    // alone. Its position and height always stay.
    if (width > rect.right - rect.left) {
      SetWindowPos(control, nullptr, 0, 0, width, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

// Returns 0 without a device context. Unlike NeedsOf, it uses the caller's font and treats & as a
// prefix mark.
int TextWidth(HWND parent, HFONT font, const std::string& text) {
  HDC drawing = GetDC(parent);
  if (drawing == nullptr) return 0;
  HGDIOBJ before = SelectObject(drawing, font);
  const std::wstring wide = WideText(text);
  RECT line{0, 0, 0, 0};
  DrawTextW(drawing, wide.c_str(), -1, &line, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(drawing, before);
  ReleaseDC(parent, drawing);
  return line.right;
}

}  // namespace cutimage::win32
