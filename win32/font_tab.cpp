#include "win32/font_tab.h"

#include <commctrl.h>

#include <thread>
#include <utility>

#include "pipeline/preview/preview_controller.h"
#include "platform/wide_text.h"
#include "win32/dialog_window.h"

namespace cutimage::win32 {
namespace {

constexpr wchar_t kClassName[] = L"CutImageFontTab";
constexpr UINT_PTR kRenderTimer = 1;
constexpr UINT kRenderedMessage = WM_APP + 3;
constexpr const char* kFontFilter = "Fonts|*.ttf;*.otf;*.ttc;*.otc;*.bdf;*.pcf;*.pcf.gz|All files|*.*|";
constexpr const char* kTextFilter = "UTF-8 texts|*.txt|All files|*.*|";
constexpr int kDefaultDotsPerInch = 96;
// Layout at 96 dots an inch.
constexpr int kMargin = 6;
constexpr int kRow = 22;
constexpr int kLabelWidth = 64;
constexpr int kButtonWidth = 28;

}  // namespace

FontTab::FontTab(HWND parent, Prompter& prompter) : prompter_(prompter) {
  Create({kClassName, 0, GetSysColorBrush(COLOR_BTNFACE)}, WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, 0, 0,
         parent);
  if (window_ == nullptr) return;
  CreateControls();
}

FontTab::~FontTab() { canvas_.reset(); }  // while its parent stands

LRESULT FontTab::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_COMMAND:
      Command(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == kRenderTimer) {
        KillTimer(window_, kRenderTimer);
        Render();
      }
      return 0;
    case kRenderedMessage:
      Rendered();
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void FontTab::CreateControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HFONT font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (HWND owner = GetWindow(GetParent(window_), GW_OWNER)) {
    if (auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(owner, WM_GETFONT, 0, 0))) font = dialogFont;
  }
  auto child = [&](const wchar_t* windowClass, const char* text, DWORD style, int id, DWORD extended = 0) {
    HWND made = CreateWindowExW(extended, windowClass, WideText(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                                0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return made;
  };
  const DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;
  child(WC_STATICW, "Font", SS_LEFT, 100);
  child(WC_EDITW, "", edit, kFontId, WS_EX_CLIENTEDGE);
  child(WC_BUTTONW, "...", WS_TABSTOP | BS_PUSHBUTTON, kChooseFontId);
  child(WC_STATICW, "", SS_LEFT | SS_NOPREFIX, kDescriptionId);
  child(WC_STATICW, "Size", SS_LEFT, 101);
  child(WC_EDITW, std::to_string(FontTabModel::kDefaultSize).c_str(), edit | ES_NUMBER, kSizeId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, "Bits", SS_LEFT, 102);
  HWND bits = child(WC_COMBOBOXW, "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, kBitsId);
  for (const wchar_t* depth : {L"1", L"2", L"4"}) SendMessageW(bits, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(depth));
  SendMessageW(bits, CB_SETCURSEL, 0, 0);
  child(WC_STATICW, "Cell", SS_LEFT, 103);
  child(WC_EDITW, "", edit, kCellId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, "Glyphs a row", SS_LEFT, 104);
  child(WC_EDITW, std::to_string(kDefaultSheetColumns).c_str(), edit | ES_NUMBER, kColumnsId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, "Text", SS_LEFT, 105);
  child(WC_EDITW, "", WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, kTextId,
        WS_EX_CLIENTEDGE);
  child(WC_STATICW, "Ranges", SS_LEFT, 106);
  child(WC_EDITW, "", edit, kRangesId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, "Text file", SS_LEFT, 107);
  child(WC_EDITW, "", edit, kTextFileId, WS_EX_CLIENTEDGE);
  child(WC_BUTTONW, "...", WS_TABSTOP | BS_PUSHBUTTON, kChooseTextFileId);
  child(WC_BUTTONW, "Strict: refuse characters the font lacks", WS_TABSTOP | BS_AUTOCHECKBOX, kStrictId);
  child(WC_BUTTONW, "Make sheet", WS_TABSTOP | BS_PUSHBUTTON, kMakeSheetId);
  canvas_ = std::make_unique<PreviewCanvas>(window_, kCanvasId);
  canvas_->SetZoom(PreviewController::StartZoom(PreviewTab::Font));
  ShowWindow(canvas_->Handle(), SW_SHOW);
}

void FontTab::LayOut() {
  RECT client{};
  GetClientRect(window_, &client);
  HDC drawing = GetDC(window_);
  const int dotsPerInch = drawing != nullptr ? GetDeviceCaps(drawing, LOGPIXELSY) : kDefaultDotsPerInch;
  if (drawing != nullptr) ReleaseDC(window_, drawing);
  auto scaled = [dotsPerInch](int pixels) { return MulDiv(pixels, dotsPerInch, kDefaultDotsPerInch); };
  const int margin = scaled(kMargin), row = scaled(kRow), label = scaled(kLabelWidth), button = scaled(kButtonWidth);
  const int width = client.right - 2 * margin;
  auto place = [this](int id, int x, int y, int w, int h) { MoveWindow(GetDlgItem(window_, id), x, y, std::max(w, 0), h, TRUE); };
  int y = margin;
  place(100, margin, y + 3, label, row);
  place(kFontId, margin + label, y, width - label - button - margin, row);
  place(kChooseFontId, client.right - margin - button, y, button, row);
  y += row + margin / 2;
  place(kDescriptionId, margin + label, y, width - label, row);
  y += row + margin / 2;
  const int field = (width - 4 * label) / 4;
  int x = margin;
  for (const auto& [labelId, fieldId] : {std::pair{101, kSizeId}, std::pair{102, kBitsId}, std::pair{103, kCellId},
                                         std::pair{104, kColumnsId}}) {
    place(labelId, x, y + 3, label, row);
    place(fieldId, x + label, y, field, fieldId == kBitsId ? row * 5 : row);
    x += label + field;
  }
  y += row + margin / 2;
  place(105, margin, y + 3, label, row);
  place(kTextId, margin + label, y, width - label, row * 2);
  y += 2 * row + margin / 2;
  place(106, margin, y + 3, label, row);
  place(kRangesId, margin + label, y, width - label, row);
  y += row + margin / 2;
  place(107, margin, y + 3, label, row);
  place(kTextFileId, margin + label, y, width - label - button - margin, row);
  place(kChooseTextFileId, client.right - margin - button, y, button, row);
  y += row + margin / 2;
  place(kStrictId, margin, y, width / 2, row);
  place(kMakeSheetId, client.right - margin - 4 * button, y, 4 * button, row);
  y += row + margin;
  MoveWindow(canvas_->Handle(), margin, y, std::max(width, 0), std::max<int>(client.bottom - y - margin, 0), TRUE);
}

void FontTab::Command(int id, int code) {
  switch (id) {
    case kChooseFontId:
      if (code == BN_CLICKED) {
        if (std::optional<std::string> chosen = prompter_.ChooseOpenFile(window_, kFontFilter)) {
          SetDlgItemTextW(window_, kFontId, WideText(*chosen).c_str());
        }
      }
      return;
    case kChooseTextFileId:
      if (code == BN_CLICKED) {
        if (std::optional<std::string> chosen = prompter_.ChooseOpenFile(window_, kTextFilter)) {
          SetDlgItemTextW(window_, kTextFileId, WideText(*chosen).c_str());
        }
      }
      return;
    case kMakeSheetId:
      if (code == BN_CLICKED && onMakeSheet) onMakeSheet(Boxes());
      return;
    case kBitsId:
      if (code == CBN_SELCHANGE) OptionsChanged();
      return;
    case kStrictId:
      return;  // rendering does not depend on it
    default:
      if (code == EN_CHANGE) OptionsChanged();
  }
}

std::string FontTab::Text(int id) const { return WindowText(GetDlgItem(window_, id)); }

std::string FontTab::FontDescription() const { return Text(kDescriptionId); }

FontTabBoxes FontTab::Boxes() const {
  FontTabBoxes boxes;
  boxes.font = Text(kFontId);
  boxes.size = Text(kSizeId);
  const LRESULT depth = SendDlgItemMessageW(window_, kBitsId, CB_GETCURSEL, 0, 0);
  boxes.bits = depth == 2 ? "4" : depth == 1 ? "2" : "1";  // the list's lines
  boxes.text = Text(kTextId);
  boxes.ranges = Text(kRangesId);
  boxes.textFile = Text(kTextFileId);
  boxes.cell = Text(kCellId);
  boxes.columns = Text(kColumnsId);
  boxes.strict = IsDlgButtonChecked(window_, kStrictId) == BST_CHECKED;
  return boxes;
}

void FontTab::SetPalette(const PicturePalette& palette) {
  model_.SetPalette(palette);
  SetTimer(window_, kRenderTimer, FontTabModel::kRenderDelayMilliseconds, nullptr);
}

void FontTab::OptionsChanged() {
  model_.Changed();
  SetTimer(window_, kRenderTimer, FontTabModel::kRenderDelayMilliseconds, nullptr);
}

void FontTab::Render() {
  const FontRenderJob job = model_.DelayPassed(Boxes());
  SetDlgItemTextW(window_, kDescriptionId, WideText(model_.FontDescription()).c_str());
  // A whole CJK block takes a while: rendered on a thread of its own, which leaves
  // its glyphs in the mailbox (kept alive by the thread should the tab go first).
  std::thread([mailbox = mailbox_, job, window = window_] {
    FontRendered rendered = FontTabModel::Render(job);
    {
      const std::lock_guard<std::mutex> hold(mailbox->lock);
      if (mailbox->rendered && mailbox->rendered->generation > rendered.generation) return;  // a later one is there
      mailbox->rendered = std::move(rendered);
    }
    PostMessageW(window, kRenderedMessage, 0, 0);
  }).detach();
}

void FontTab::Rendered() {
  std::optional<FontRendered> rendered;
  {
    const std::lock_guard<std::mutex> hold(mailbox_->lock);
    rendered.swap(mailbox_->rendered);
  }
  std::unique_ptr<FontPreview> previous;
  if (!rendered || !model_.Finished(std::move(*rendered), previous)) return;
  canvas_->SetView(model_.Shown());  // before the old glyphs go
  if (onChanged) onChanged();
}

}  // namespace cutimage::win32
