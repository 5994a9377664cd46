/*
 * Runs the preview's top-level window. It holds a row of zoom buttons with a percentage, a tab
 * control whose pages are the source tab, a glyph canvas and the Font tab, and a summary text
 * below. Events from the main window (a source chosen, boxes changed, a cut, a decompression, the
 * Font tab asked for) go to a PreviewController. Apply carries out the PreviewUpdate it returns:
 * which canvases get new views, which tab shows, and whether the window appears and fits. The zoom
 * buttons, Ctrl+0 and the wheel act on the current tab's canvas. UpdateTexts rewrites the title,
 * the zoom text and the summary after each change.
 */
#include "win32/preview_window.h"

#include <commctrl.h>

#include "platform/wide_text.h"
#include "win32/dialog_window.h"
#include "win32/texts.h"

namespace cutimage::win32 {
namespace {

constexpr wchar_t kClassName[] = L"CutImagePreview";
constexpr int kGlyphCanvasId = 11;
// At 96 dots an inch; scaled to the screen's.
constexpr int kStartWidth = 640;
constexpr int kStartHeight = 560;
constexpr int kMargin = 8;
constexpr int kRowHeight = 24;
constexpr int kButtonWidth = 32;
constexpr int kFitWidth = 44;
constexpr int kZoomTextWidth = 72;
constexpr int kSummaryHeight = 48;
constexpr int kGapToOwner = 8;

constexpr int kDefaultDotsPerInch = 96;

// GetDpiForWindow would be exact per monitor, but Windows 8 lacks it.
int Scaled(HWND window, int pixels) {
  HDC drawing = GetDC(window);
  const int dotsPerInch = drawing != nullptr ? GetDeviceCaps(drawing, LOGPIXELSY) : kDefaultDotsPerInch;
  if (drawing != nullptr) ReleaseDC(window, drawing);
  // For example, at 144 dots an inch, 640 becomes MulDiv(640, 144, 96) = 960. Without a device
  // context, 96 leaves sizes unscaled.
  return MulDiv(pixels, dotsPerInch, kDefaultDotsPerInch);
}

// The mouse moves update the texts often: a text that stays is not drawn again.
void ShowText(HWND window, const std::string& text) {
  if (WindowText(window) != text) SetWindowTextW(window, WideText(text).c_str());
}

}  // namespace

PreviewWindow::PreviewWindow(HWND owner, Prompter& prompter, CutState& state)
    : owner_(owner), prompter_(prompter), state_(state) {
  // Opening beside the main window must not take the keyboard from it: shown
  // without being activated (ShowBesideOwner).
  Create({kClassName, 0, GetSysColorBrush(COLOR_BTNFACE)}, 0, WS_OVERLAPPEDWINDOW, kStartWidth, kStartHeight, owner);
  // When creation fails nothing else is made. LayOut and UpdateTexts then return early on their
  // null members.
  if (window_ == nullptr) return;
  SetWindowTextW(window_, WideText(translate("CutImage.exe", "Preview")).c_str());
  // Created at the unscaled size and resized once the window exists, because Scaled measures
  // through the window's device context.
  SetWindowPos(window_, nullptr, 0, 0, Scaled(window_, kStartWidth), Scaled(window_, kStartHeight),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The owner's icons are reused. No icon is set when the owner has none.
  if (HICON icon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_SMALL, 0))) {
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  if (HICON icon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_BIG, 0))) {
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  }
  // Controls come before LayOut, which returns early while tabs_ is null. UpdateTexts comes last,
  // because it waits for fontTab_.
  CreateControls();
  LayOut();
  UpdateTexts();
}

PreviewWindow::~PreviewWindow() {
  // The canvases go first, while their parent still stands.
  sourceTab_.reset();
  glyphCanvas_.reset();
  fontTab_.reset();
}

LRESULT PreviewWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_COMMAND:
      // Only button clicks are handled. Other notifications from the children are ignored.
      if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == kZoomInId) StepZoom(true);
        if (LOWORD(wParam) == kZoomOutId) StepZoom(false);
        if (LOWORD(wParam) == kFitId) FitZoom();
      }
      return 0;
    case WM_NOTIFY:
      // TCN_SELCHANGE comes after the selection changed, so CurrentTab already reads the new tab.
      if (reinterpret_cast<NMHDR*>(lParam)->idFrom == kTabsId && reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE) {
        ShowTab(CurrentTab());
      }
      return 0;
    case WM_MOUSEWHEEL:  // the wheel goes to the window with the keyboard: the tab's canvas takes it
      return SendMessageW(CurrentCanvas().Handle(), message, wParam, lParam);
    case WM_SETFOCUS:  // the keys go to the tab's canvas
      SetFocus(CurrentCanvas().Handle());
      return 0;
    case WM_CLOSE:
      // The source tab decides first. When CloseSheet says no, nothing happens. WM_CLOSE never
      // reaches DefWindowProcW, so the window is hidden, not destroyed.
      if (!sourceTab_->CloseSheet()) return 0;
      ShowWindow(window_, SW_HIDE);  // it comes back with the next source, cut or DeCompress
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void PreviewWindow::CreateControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Each child is made visible at zero size for LayOut to place. It takes the owner's font, or
  // DEFAULT_GUI_FONT when the owner has none.
  auto child = [&](const wchar_t* windowClass, const std::string& text, DWORD style, int id) {
    HWND made = CreateWindowExW(0, windowClass, WideText(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(owner_, WM_GETFONT, 0, 0));
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return made;
  };
  zoomOut_ = child(WC_BUTTONW, "\u2212", BS_PUSHBUTTON, kZoomOutId);
  // The zoom text and the summary take id 0, since no command from them is handled.
  zoomText_ = child(WC_STATICW, "", SS_CENTER | SS_CENTERIMAGE, 0);
  zoomIn_ = child(WC_BUTTONW, "+", BS_PUSHBUTTON, kZoomInId);
  fit_ = child(WC_BUTTONW, translate("CutImage.exe", "Fit"), BS_PUSHBUTTON, kFitId);
  tabs_ = child(WC_TABCONTROLW, "", WS_CLIPSIBLINGS, kTabsId);
  summary_ = child(WC_STATICW, "", SS_LEFT | SS_NOPREFIX, 0);
  int index = 0;
  // Inserted in PreviewTab's order, since CurrentTab and ShowTab convert between tab indexes and
  // PreviewTab values.
  for (const std::string& text : {translate("CutImage.exe", "Source and grid"), translate("CutImage.exe", "Glyphs"),
                                  translate("CutImage.exe", "Font")}) {
    std::wstring name = WideText(text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = name.data();
    TabCtrl_InsertItem(tabs_, index++, &item);
  }
  sourceTab_ = std::make_unique<SourceTab>(window_, prompter_, state_);
  sourceTab_->onChanged = [this] { UpdateTexts(); };
  sourceTab_->onEditingEnded = [this] { SourceReread(); };
  // What the window says of the source (its size, the cells leaving it) follows the
  // saved file, which the cut reads.
  sourceTab_->onSaved = [this](const std::string& path) {
    // A save under another name is reported through onSourceSavedAs before the picture is read
    // again.
    if (path != state_.SourcePath && onSourceSavedAs) onSourceSavedAs(path);
    SourceReread();
  };
  glyphCanvas_ = std::make_unique<PreviewCanvas>(window_, kGlyphCanvasId);
  // The glyph canvas is made here directly and starts at the zoom the controller gives for the
  // Glyphs tab.
  glyphCanvas_->SetZoom(PreviewController::StartZoom(PreviewTab::Glyphs));
  fontTab_ = std::make_unique<FontTab>(window_, prompter_);
  fontTab_->onChanged = [this] { UpdateTexts(); };
  // Every tab's canvas refreshes the zoom text when its zoom changes. Its Ctrl+0 fits whichever
  // tab is current.
  for (PreviewCanvas* canvas : {&sourceTab_->Canvas(), glyphCanvas_.get(), &fontTab_->Canvas()}) {
    canvas->onZoomChanged = [this] { UpdateTexts(); };
    canvas->onFit = [this] { FitZoom(); };
  }
  // Only the source tab shows at first, matching the tab control's first selection.
  ShowWindow(sourceTab_->Handle(), SW_SHOW);
}

void PreviewWindow::LayOut() {
  // WM_SIZE can arrive during Create, before the controls exist.
  if (tabs_ == nullptr) return;
  RECT client{};
  GetClientRect(window_, &client);
  const int margin = Scaled(window_, kMargin);
  const int row = Scaled(window_, kRowHeight);
  int x = margin;
  for (const auto& [control, width] : {std::pair{zoomOut_, kButtonWidth}, std::pair{zoomText_, kZoomTextWidth},
                                       std::pair{zoomIn_, kButtonWidth}, std::pair{fit_, kFitWidth}}) {
    // At 96 dots an inch the buttons and text start at x = 8, 44, 120 and 156: each width plus
    // half a margin.
    MoveWindow(control, x, margin, Scaled(window_, width), row, TRUE);
    x += Scaled(window_, width) + margin / 2;
  }
  const int summaryHeight = Scaled(window_, kSummaryHeight);
  const int tabsTop = margin + row + margin / 2;
  // The tabs fill the space between the zoom row and the summary. For example, a 560-high client
  // gives tabsTop 36 and tabsBottom 504. The max keeps the height from going negative.
  const int tabsBottom = std::max<int>(tabsTop, client.bottom - margin - summaryHeight);
  MoveWindow(tabs_, margin, tabsTop, std::max<int>(client.right - 2 * margin, 0), tabsBottom - tabsTop, TRUE);
  MoveWindow(summary_, margin, tabsBottom + margin / 2, std::max<int>(client.right - 2 * margin, 0), summaryHeight,
             TRUE);
  // The canvases lie over the tab control's display area.
  RECT page{0, 0, std::max<int>(client.right - 2 * margin, 0), tabsBottom - tabsTop};
  // With FALSE, the tab control's rectangle shrinks to its display area below the tab headers. The
  // pages are placed there, offset by the tab control's position.
  TabCtrl_AdjustRect(tabs_, FALSE, &page);
  for (HWND pageWindow : {sourceTab_->Handle(), glyphCanvas_->Handle(), fontTab_->Handle()}) {
    // HWND_TOP raises each page above the tab control, which has WS_CLIPSIBLINGS and so does not
    // paint over them.
    SetWindowPos(pageWindow, HWND_TOP, margin + page.left, tabsTop + page.top, page.right - page.left,
                 page.bottom - page.top, 0);
  }
}

void PreviewWindow::SourceChosen(const std::string& path, const CutRequest& request) {
  Apply(controller_.SourceChosen(path, request));
}

void PreviewWindow::BoxesChanged(const CutRequest& request) {
  // The source tab hears of the new grid before the controller's update is applied.
  sourceTab_->GridChanged(request);
  Apply(controller_.BoxesChanged(request));
}

// After editing or a save: the file's picture read again where it was shown, as
// after a cut that wrote nothing.
void PreviewWindow::SourceReread() {
  if (controller_.Source() == nullptr || state_.SourcePath.empty()) return;
  // The cut request is read from the main window's controls, and no files are written, as after a
  // cut that wrote nothing.
  Apply(controller_.CutDone(state_.SourcePath, ReadCutRequest(state_.window()), {}, PicturePaletteOf(state_)));
}

void PreviewWindow::CutDone(const std::string& sourcePath, const CutRequest& request,
                            const std::vector<std::string>& written, const PicturePalette& palette) {
  Apply(controller_.CutDone(sourcePath, request, written, palette));
}

void PreviewWindow::Decompressed(const std::string& path, const PicturePalette& palette) {
  Apply(controller_.Decompressed(path, palette));
}

void PreviewWindow::ShowFontTab() { Apply(controller_.FontTabAsked()); }

// The old pictures in update go when it does, after the canvases took the new.
void PreviewWindow::Apply(PreviewUpdate update) {
  // A replaced source gets the new view. Otherwise a grid change only rereads the same view's size
  // and colours.
  if (update.sourceReplaced) {
    sourceTab_->ShowSource(controller_.Source(), update.keepPlace);
  } else if (update.gridChanged) {
    sourceTab_->Canvas().Refresh();
  }
  if (update.glyphsReplaced) glyphCanvas_->SetView(controller_.Glyphs());
  if (update.tab) ShowTab(*update.tab);
  if (update.show) ShowBesideOwner();
  // Fitting comes after ShowTab, so it measures the canvas of the tab now current.
  if (update.fit) FitZoom();
  UpdateTexts();
}

// Reads the selected index as a PreviewTab, which relies on the order the tabs were inserted in.
PreviewTab PreviewWindow::CurrentTab() const { return PreviewTab(TabCtrl_GetCurSel(tabs_)); }

PreviewCanvas& PreviewWindow::CurrentCanvas() const {
  switch (CurrentTab()) {
    case PreviewTab::Font:
      return fontTab_->Canvas();
    case PreviewTab::Glyphs:
      return *glyphCanvas_;
    case PreviewTab::Source:
      break;
  }
  // Source, and any value not listed above, falls back to the source tab's canvas.
  return sourceTab_->Canvas();
}

bool PreviewWindow::ShowingGlyphs() const { return CurrentTab() == PreviewTab::Glyphs; }

bool PreviewWindow::ShowingFont() const { return CurrentTab() == PreviewTab::Font; }

std::string PreviewWindow::Summary() const { return WindowText(summary_); }

std::string PreviewWindow::ZoomText() const { return WindowText(zoomText_); }

void PreviewWindow::ShowTab(PreviewTab tab) {
  // Setting the selection from code sends no TCN_SELCHANGE, so the pages are shown and hidden
  // here.
  TabCtrl_SetCurSel(tabs_, int(tab));
  ShowWindow(sourceTab_->Handle(), tab == PreviewTab::Source ? SW_SHOW : SW_HIDE);
  ShowWindow(glyphCanvas_->Handle(), tab == PreviewTab::Glyphs ? SW_SHOW : SW_HIDE);
  ShowWindow(fontTab_->Handle(), tab == PreviewTab::Font ? SW_SHOW : SW_HIDE);
  UpdateTexts();
}

void PreviewWindow::ShowBesideOwner() {
  // Placed beside the owner's right edge, top aligned, only the first time. After that the window
  // stays where it was left.
  if (!placed_ && owner_ != nullptr) {
    RECT frame{};
    GetWindowRect(owner_, &frame);
    SetWindowPos(window_, nullptr, frame.right + Scaled(window_, kGapToOwner), frame.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = true;
  }
  // Shown without taking the keyboard from the main window. A window already visible is left as it
  // is.
  if (!IsWindowVisible(window_)) ShowWindow(window_, SW_SHOWNOACTIVATE);
}

void PreviewWindow::StepZoom(bool in) {
  PreviewCanvas& canvas = CurrentCanvas();
  canvas.SetZoom(in ? ZoomIn(canvas.CurrentZoom()) : ZoomOut(canvas.CurrentZoom()));
}

void PreviewWindow::FitZoom() {
  PreviewCanvas& canvas = CurrentCanvas();
  const PreviewView* view = canvas.View();
  // A canvas with no view has nothing to fit.
  if (view == nullptr) return;
  // The room without scroll bars.
  RECT room{};
  GetWindowRect(canvas.Handle(), &room);
  // The window's rectangle less the client edges. For example, a 500-wide canvas with 2-pixel
  // edges leaves 496, whether or not scroll bars show.
  const int width = room.right - room.left - 2 * GetSystemMetrics(SM_CXEDGE);
  const int height = room.bottom - room.top - 2 * GetSystemMetrics(SM_CYEDGE);
  canvas.SetZoom(PreviewController::FitZoom(CurrentTab(), *view, width, height));
}

// The title marks unsaved changes; below the source, the glyph under the pointer.
void PreviewWindow::UpdateTexts() {
  if (fontTab_ == nullptr) return;  // still making its controls
  ShowText(window_, controller_.Title() + sourceTab_->ChangedMark());
  ShowText(zoomText_, ZoomPercentText(CurrentCanvas().CurrentZoom()));
  std::string summary = controller_.Summary(CurrentTab(), fontTab_->Summary());
  // The source tab's status line is added below the summary only while the Source tab is current.
  if (const std::string status = sourceTab_->StatusText(); CurrentTab() == PreviewTab::Source && !status.empty()) {
    summary += "\n" + status;
  }
  ShowText(summary_, summary);
}

}  // namespace cutimage::win32
