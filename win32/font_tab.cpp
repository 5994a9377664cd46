/*
 * Holds the font tab of the main window: the boxes that describe a font, its glyphs' style and the
 * text to draw, a canvas that previews the glyphs, and a picture of a sample line below it. Any
 * edit or list change goes through OptionsChanged, which tells the model and restarts a one-shot
 * timer, so a burst of typing leads to a single Render. Render asks the model for a job built from
 * Boxes() and runs it on a detached thread. The thread leaves its result in a mailbox shared under
 * a lock and posts kRenderedMessage. Rendered, on the window's thread, takes the result, lets the
 * model accept it, and shows the new glyphs and sample. Make sheet only hands the current Boxes()
 * to onMakeSheet.
 */
#include "win32/font_tab.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <vector>
#include <thread>
#include <utility>

#include "pipeline/preview/preview_controller.h"
#include "platform/wide_text.h"
#include "win32/dialog_window.h"
#include "win32/label_fit.h"
#include "win32/texts.h"

namespace cutimage::win32 {
namespace {

constexpr wchar_t kClassName[] = L"CutImageFontTab";
// The timer's id; WM_TIMER carries it in wParam.
constexpr UINT_PTR kRenderTimer = 1;
// A message of the tab's own, posted by the render thread once its result sits in the mailbox.
constexpr UINT kRenderedMessage = WM_APP + 3;
constexpr int kDefaultDotsPerInch = 96;
// Layout at 96 dots an inch.
constexpr int kMargin = 6;
// Pixel sizes at 96 dots an inch; LayOut scales them with MulDiv, so at 144 dots kRow's 22 becomes
// 33.
constexpr int kRow = 22;
constexpr int kLabelWidth = 64;
constexpr int kButtonWidth = 28;
// The labels' ids: 100 on.
constexpr int kFirstLabelId = 100;
// The ids 100 to 117 are all the labels created in CreateControls, the range measured for the
// labels' column.
constexpr int kLastLabelId = 117;
// The bit orders of a raw dot-matrix file, as the list shows them.
constexpr const char* kRawOrders[] = {"row-msb", "row-lsb", "column-msb"};

// The choosers' filters in the user's language: a name, then its patterns.
std::string FontFilter() {
  // Each filter is a name and its patterns, with '|' between them and a closing '|'.
  return translate("CutImage.exe", "Fonts") + "|*.ttf;*.otf;*.ttc;*.otc;*.bdf;*.pcf;*.pcf.gz|" +
         translate("CutImage.exe", "All files") + "|*.*|";
}

std::string PictureFilter() {
  return translate("CutImage.exe", "PNG pictures") + "|*.png|" + translate("CutImage.exe", "All files") + "|*.*|";
}

std::string TextFilter() {
  return translate("CutImage.exe", "UTF-8 texts") + "|*.txt|" + translate("CutImage.exe", "All files") + "|*.*|";
}

}  // namespace

FontTab::FontTab(HWND parent, Prompter& prompter) : prompter_(prompter) {
  Create({kClassName, 0, GetSysColorBrush(COLOR_BTNFACE)}, WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, 0, 0,
         parent);
  // Without a window there is nothing to hold the controls, so none are made.
  if (window_ == nullptr) return;
  CreateControls();
}

FontTab::~FontTab() {
  canvas_.reset();  // while its parent stands
  // The sample bitmap is the tab's own, made in ShowSample, and is freed here.
  if (sampleBitmap_ != nullptr) DeleteObject(sampleBitmap_);
}

LRESULT FontTab::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Every resize places all controls again to fit the new client area.
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_COMMAND:
      Command(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == kRenderTimer) {
        // A Windows timer repeats until it is killed, so it is stopped first and each delay gives
        // exactly one render.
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
  // The dialog font comes from the window that owns the tab's parent, if it reports one; otherwise
  // the stock GUI font is kept.
  if (HWND owner = GetWindow(GetParent(window_), GW_OWNER)) {
    if (auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(owner, WM_GETFONT, 0, 0))) font = dialogFont;
  }
  auto child = [&](const wchar_t* windowClass, const std::string& text, DWORD style, int id, DWORD extended = 0) {
    HWND made = CreateWindowExW(extended, windowClass, WideText(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                                0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return made;
  };
  const DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;
  child(WC_STATICW, translate("CutImage.exe", "Font"), SS_LEFT, 100);
  child(WC_EDITW, "", edit, kFontId, WS_EX_CLIENTEDGE);
  child(WC_BUTTONW, "...", WS_TABSTOP | BS_PUSHBUTTON, kChooseFontId);
  child(WC_STATICW, "", SS_LEFT | SS_NOPREFIX, kDescriptionId);
  child(WC_STATICW, translate("CutImage.exe", "Size"), SS_LEFT, 101);
  // The size box starts at the model's default size.
  child(WC_EDITW, std::to_string(FontTabModel::kDefaultSize).c_str(), edit | ES_NUMBER, kSizeId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, translate("CutImage.exe", "Bits"), SS_LEFT, 102);
  HWND bits = child(WC_COMBOBOXW, "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, kBitsId);
  for (const wchar_t* depth : {L"1", L"2", L"4"}) SendMessageW(bits, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(depth));
  // The first line, one bit, is chosen; Boxes maps the list's index back to this text.
  SendMessageW(bits, CB_SETCURSEL, 0, 0);
  child(WC_STATICW, translate("CutImage.exe", "Cell"), SS_LEFT, 103);
  child(WC_EDITW, "", edit, kCellId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, translate("CutImage.exe", "Glyphs a row"), SS_LEFT, 104);
  child(WC_EDITW, std::to_string(kDefaultSheetColumns).c_str(), edit | ES_NUMBER, kColumnsId, WS_EX_CLIENTEDGE);
  // Empty entries: the ink chosen from the palette, no outline, no shadow.
  child(WC_STATICW, translate("CutImage.exe", "Ink"), SS_LEFT, 108);
  child(WC_EDITW, "", edit | ES_NUMBER, kInkId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, translate("CutImage.exe", "Outline"), SS_LEFT, 109);
  child(WC_EDITW, "", edit | ES_NUMBER, kOutlineId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, translate("CutImage.exe", "Outline px"), SS_LEFT, 110);
  HWND outlineWidth = child(WC_COMBOBOXW, "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, kOutlineWidthId);
  for (const wchar_t* width : {L"1", L"2"}) {
    SendMessageW(outlineWidth, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(width));
  }
  SendMessageW(outlineWidth, CB_SETCURSEL, 0, 0);
  child(WC_STATICW, translate("CutImage.exe", "Shadow"), SS_LEFT, 111);
  child(WC_EDITW, "", edit | ES_NUMBER, kShadowId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, translate("CutImage.exe", "Shadow at"), SS_LEFT, 112);
  // The shadow's offset starts at one pixel right and one down, written as "x,y".
  child(WC_EDITW, "1,1", edit, kShadowOffsetId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, translate("CutImage.exe", "Text"), SS_LEFT, 105);
  child(WC_EDITW, "", WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, kTextId,
        WS_EX_CLIENTEDGE);
  child(WC_STATICW, translate("CutImage.exe", "Ranges"), SS_LEFT, 106);
  child(WC_EDITW, "", edit, kRangesId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, translate("CutImage.exe", "Text file"), SS_LEFT, 107);
  child(WC_EDITW, "", edit, kTextFileId, WS_EX_CLIENTEDGE);
  child(WC_BUTTONW, "...", WS_TABSTOP | BS_PUSHBUTTON, kChooseTextFileId);
  // Empty entries: the font's own registry, a font file, a UTF-8 text (or one with a byte order mark).
  child(WC_STATICW, translate("CutImage.exe", "Encoding"), SS_LEFT, 113);
  child(WC_EDITW, "", edit, kEncodingId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, translate("CutImage.exe", "Raw WxH"), SS_LEFT, 114);
  child(WC_EDITW, "", edit, kRawId, WS_EX_CLIENTEDGE);
  child(WC_STATICW, translate("CutImage.exe", "Raw bits"), SS_LEFT, 115);
  HWND rawOrder = child(WC_COMBOBOXW, "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, kRawOrderId);
  for (const char* order : kRawOrders) {
    SendMessageW(rawOrder, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(order).c_str()));
  }
  SendMessageW(rawOrder, CB_SETCURSEL, 0, 0);
  child(WC_STATICW, translate("CutImage.exe", "Text's code"), SS_LEFT, 116);
  child(WC_EDITW, "", edit, kTextEncodingId, WS_EX_CLIENTEDGE);
  // The sample line, alone or over a picture chosen (a frame of the camera).
  child(WC_STATICW, translate("CutImage.exe", "Sample text"), SS_LEFT, 117);
  child(WC_EDITW, "", edit, kSampleId, WS_EX_CLIENTEDGE);
  child(WC_EDITW, "", edit, kSamplePictureId, WS_EX_CLIENTEDGE);
  child(WC_BUTTONW, translate("CutImage.exe", "Picture..."), WS_TABSTOP | BS_PUSHBUTTON, kChooseSamplePictureId);
  child(WC_BUTTONW, translate("CutImage.exe", "No picture"), WS_TABSTOP | BS_PUSHBUTTON, kNoSamplePictureId);
  // The sample's picture stays hidden until ShowSample has a bitmap for it.
  ShowWindow(child(WC_STATICW, "", SS_BITMAP, kSampleViewId), SW_HIDE);
  child(WC_BUTTONW, translate("CutImage.exe", "Strict: refuse characters the font lacks"),
        WS_TABSTOP | BS_AUTOCHECKBOX, kStrictId);
  child(WC_BUTTONW, translate("CutImage.exe", "Make sheet"), WS_TABSTOP | BS_PUSHBUTTON, kMakeSheetId);
  canvas_ = std::make_unique<PreviewCanvas>(window_, kCanvasId);
  // The canvas starts at the zoom the preview uses for the font tab.
  canvas_->SetZoom(PreviewController::StartZoom(PreviewTab::Font));
  ShowWindow(canvas_->Handle(), SW_SHOW);
  // The labels' column as wide as the widest label, in this font and language.
  for (int id = kFirstLabelId; id <= kLastLabelId; ++id) {
    labelTextWidth_ = std::max(labelTextWidth_, TextWidth(window_, font, WindowText(GetDlgItem(window_, id))));
  }
}

void FontTab::LayOut() {
  RECT client{};
  GetClientRect(window_, &client);
  HDC drawing = GetDC(window_);
  const int dotsPerInch = drawing != nullptr ? GetDeviceCaps(drawing, LOGPIXELSY) : kDefaultDotsPerInch;
  if (drawing != nullptr) ReleaseDC(window_, drawing);
  auto scaled = [dotsPerInch](int pixels) { return MulDiv(pixels, dotsPerInch, kDefaultDotsPerInch); };
  const int margin = scaled(kMargin), row = scaled(kRow), button = scaled(kButtonWidth);
  // The label column is the scaled minimum or the widest label plus a margin, whichever is wider.
  const int label = std::max(scaled(kLabelWidth), labelTextWidth_ + margin);
  const int width = client.right - 2 * margin;
  // A window too narrow for a control gets a width of 0 rather than a negative one.
  auto place = [this](int id, int x, int y, int w, int h) { MoveWindow(GetDlgItem(window_, id), x, y, std::max(w, 0), h, TRUE); };
  int y = margin;
  // Labels sit 3 pixels lower than their fields, which puts their text in line with the fields'
  // text.
  place(100, margin, y + 3, label, row);
  place(kFontId, margin + label, y, width - label - button - margin, row);
  place(kChooseFontId, client.right - margin - button, y, button, row);
  y += row + margin / 2;
  place(kDescriptionId, margin + label, y, width - label, row);
  y += row + margin / 2;
  // Four label and field pairs share the width evenly: with a width of 600 and labels 64 wide,
  // each field is (600 - 256) / 4 = 86.
  const int field = (width - 4 * label) / 4;
  int x = margin;
  for (const auto& [labelId, fieldId] : {std::pair{101, kSizeId}, std::pair{102, kBitsId}, std::pair{103, kCellId},
                                         std::pair{104, kColumnsId}}) {
    place(labelId, x, y + 3, label, row);
    // For a drop-down list the height passed is that of the opened list, so the bits list is given
    // five rows.
    place(fieldId, x + label, y, field, fieldId == kBitsId ? row * 5 : row);
    x += label + field;
  }
  y += row + margin / 2;
  const int styleField = (width - 5 * label) / 5;
  x = margin;
  for (const auto& [labelId, fieldId] : {std::pair{108, kInkId}, std::pair{109, kOutlineId},
                                         std::pair{110, kOutlineWidthId}, std::pair{111, kShadowId},
                                         std::pair{112, kShadowOffsetId}}) {
    place(labelId, x, y + 3, label, row);
    place(fieldId, x + label, y, styleField, fieldId == kOutlineWidthId ? row * 4 : row);
    x += label + styleField;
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
  const int legacyField = (width - 4 * label) / 4;
  x = margin;
  for (const auto& [labelId, fieldId] : {std::pair{113, kEncodingId}, std::pair{114, kRawId},
                                         std::pair{115, kRawOrderId}, std::pair{116, kTextEncodingId}}) {
    place(labelId, x, y + 3, label, row);
    place(fieldId, x + label, y, legacyField, fieldId == kRawOrderId ? row * 5 : row);
    x += label + legacyField;
  }
  y += row + margin / 2;
  // The text, then the picture it is drawn over with its two buttons.
  const int pictureButtons = 7 * button + margin;
  // What is left after the label and the buttons is split evenly between the sample's text box and
  // its picture's path.
  const int sampleField = (width - label - pictureButtons - 2 * margin) / 2;
  place(117, margin, y + 3, label, row);
  place(kSampleId, margin + label, y, sampleField, row);
  place(kSamplePictureId, margin + label + sampleField + margin, y, sampleField, row);
  place(kChooseSamplePictureId, client.right - margin - pictureButtons, y, 4 * button, row);
  place(kNoSamplePictureId, client.right - margin - 3 * button, y, 3 * button, row);
  y += row + margin / 2;
  place(kStrictId, margin, y, width - 4 * button - margin, row);  // up to Make sheet
  place(kMakeSheetId, client.right - margin - 4 * button, y, 4 * button, row);
  y += row + margin;
  // The sample line below the glyphs, at its size, taking at most half the room left.
  BITMAP sample{};
  // The sample is shown only if a bitmap exists and its size can be read; otherwise sample stays
  // zeroed, so its view gets a size of 0.
  const bool showingSample = sampleBitmap_ != nullptr && GetObjectW(sampleBitmap_, sizeof sample, &sample) != 0;
  const int sampleHeight = showingSample ? std::min<int>(sample.bmHeight, (client.bottom - y) / 2) : 0;
  // With client.bottom 500, y 300, a margin of 6 and a sample 40 high, the sample takes min(40,
  // 100) = 40 and the canvas 500 - 300 - 6 - 46 = 148.
  const int canvasHeight = std::max<int>(client.bottom - y - margin - (showingSample ? sampleHeight + margin : 0), 0);
  MoveWindow(canvas_->Handle(), margin, y, std::max(width, 0), canvasHeight, TRUE);
  place(kSampleViewId, margin, y + canvasHeight + margin, std::min<int>(sample.bmWidth, width), sampleHeight);
}

void FontTab::Command(int id, int code) {
  switch (id) {
    case kChooseFontId:
      if (code == BN_CLICKED) {
        const std::vector<std::string> chosen = prompter_.ChooseOpenFiles(window_, FontFilter());
        // Setting a single-line edit's text sends EN_CHANGE, which reaches the default branch
        // below and schedules a render.
        if (!chosen.empty()) SetDlgItemTextW(window_, kFontId, WideText(FontBoxText(chosen)).c_str());
      }
      return;
    case kChooseTextFileId:
      if (code == BN_CLICKED) {
        if (std::optional<std::string> chosen = prompter_.ChooseOpenFile(window_, TextFilter())) {
          SetDlgItemTextW(window_, kTextFileId, WideText(*chosen).c_str());
        }
      }
      return;
    case kChooseSamplePictureId:
      if (code == BN_CLICKED) {
        if (std::optional<std::string> chosen = prompter_.ChooseOpenFile(window_, PictureFilter())) {
          SetDlgItemTextW(window_, kSamplePictureId, WideText(*chosen).c_str());
        }
      }
      return;
    case kNoSamplePictureId:
      // Emptying the path also goes through EN_CHANGE, so the sample is drawn again without a
      // picture.
      if (code == BN_CLICKED) SetDlgItemTextW(window_, kSamplePictureId, L"");
      return;
    case kMakeSheetId:
      if (code == BN_CLICKED && onMakeSheet) onMakeSheet(Boxes());
      return;
    case kBitsId:
    case kOutlineWidthId:
    case kRawOrderId:
      if (code == CBN_SELCHANGE) OptionsChanged();
      return;
    case kStrictId:
      return;  // rendering does not depend on it
    default:
      // Every edit box not named above lands here; any change of its text schedules a render.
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
  // The list's lines are 1, 2 and 4 in that order; no selection (CB_ERR, -1) also gives "1".
  boxes.bits = depth == 2 ? "4" : depth == 1 ? "2" : "1";  // the list's lines
  boxes.text = Text(kTextId);
  boxes.ranges = Text(kRangesId);
  boxes.textFile = Text(kTextFileId);
  boxes.cell = Text(kCellId);
  boxes.columns = Text(kColumnsId);
  boxes.ink = Text(kInkId);
  boxes.outline = Text(kOutlineId);
  // Index 1 is the second line, 2; anything else, no selection included, gives 1.
  boxes.outlineWidth = SendDlgItemMessageW(window_, kOutlineWidthId, CB_GETCURSEL, 0, 0) == 1 ? "2" : "1";
  boxes.shadow = Text(kShadowId);
  boxes.shadowOffset = Text(kShadowOffsetId);
  boxes.encoding = Text(kEncodingId);
  boxes.raw = Text(kRawId);
  const LRESULT order = SendDlgItemMessageW(window_, kRawOrderId, CB_GETCURSEL, 0, 0);
  // An index outside the table, such as CB_ERR, falls back to the first order, row-msb.
  boxes.rawOrder = kRawOrders[order >= 0 && order < LRESULT{std::size(kRawOrders)} ? order : 0];
  boxes.textEncoding = Text(kTextEncodingId);
  boxes.strict = IsDlgButtonChecked(window_, kStrictId) == BST_CHECKED;
  boxes.sample = Text(kSampleId);
  boxes.samplePicture = Text(kSamplePictureId);
  return boxes;
}

void FontTab::SetPalette(const PicturePalette& palette) {
  model_.SetPalette(palette);
  // SetTimer with the same id replaces a pending timer, so each call restarts the full delay.
  SetTimer(window_, kRenderTimer, FontTabModel::kRenderDelayMilliseconds, nullptr);
}

void FontTab::OptionsChanged() {
  model_.Changed();
  SetTimer(window_, kRenderTimer, FontTabModel::kRenderDelayMilliseconds, nullptr);
}

void FontTab::Render() {
  // The model turns the boxes into a job; the font's description is taken from the model as it
  // stands after the job was built.
  const FontRenderJob job = model_.DelayPassed(Boxes());
  SetDlgItemTextW(window_, kDescriptionId, WideText(model_.FontDescription()).c_str());
  // A whole CJK block takes a while: rendered on a thread of its own, which leaves
  // its glyphs in the mailbox (kept alive by the thread should the tab go first).
  std::thread([mailbox = mailbox_, job, window = window_] {
    FontRendered rendered = FontTabModel::Render(job);
    {
      const std::lock_guard<std::mutex> hold(mailbox->lock);
      // Results may finish out of order; one older than what the mailbox already holds is dropped,
      // and no message is posted for it.
      if (mailbox->rendered && mailbox->rendered->generation > rendered.generation) return;  // a later one is there
      mailbox->rendered = std::move(rendered);
    }
    // The message is posted after the lock is released; Rendered takes the lock itself.
    PostMessageW(window, kRenderedMessage, 0, 0);
  }).detach();
}

void FontTab::Rendered() {
  std::optional<FontRendered> rendered;
  {
    const std::lock_guard<std::mutex> hold(mailbox_->lock);
    // The swap empties the mailbox, so a second message for the same result finds nothing and
    // returns.
    rendered.swap(mailbox_->rendered);
  }
  // Finished hands the glyphs it replaces to previous, declared here so they last until this
  // method returns.
  std::unique_ptr<FontPreview> previous;
  // Nothing to show if the mailbox was empty or the model does not accept this result.
  if (!rendered || !model_.Finished(std::move(*rendered), previous)) return;
  canvas_->SetView(model_.Shown());  // before the old glyphs go
  ShowSample();
  if (onChanged) onChanged();
}

void FontTab::ShowSample() {
  HWND view = GetDlgItem(window_, kSampleViewId);
  HBITMAP made = nullptr;
  if (const SampleLine* sample = model_.Sample()) {
    // A bottom-up DIB of 24 bits: blue, green, red, rows padded to 4 bytes.
    const RgbaPicture& picture = sample->picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = LONG(picture.width);
    info.bmiHeader.biHeight = LONG(picture.height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (made != nullptr) {
      const size_t stride = (size_t(picture.width) * 3 + 3) / 4 * 4;
      for (uint32_t y = 0; y < picture.height; ++y) {
        // The DIB is bottom-up, so picture row y goes to row height - 1 - y; a width of 5 gives 15
        // bytes, padded to a stride of 16.
        auto* out = static_cast<uint8_t*>(bits) + size_t(picture.height - 1 - y) * stride;
        const uint8_t* in = picture.pixels.data() + size_t(y) * picture.width * 4;
        for (uint32_t x = 0; x < picture.width; ++x, in += 4, out += 3) {
          // Each RGBA pixel becomes blue, green and red; alpha is dropped.
          out[0] = in[2];
          out[1] = in[1];
          out[2] = in[0];
        }
      }
    }
  }
  // Passing a null handle clears the view's picture; the new one is set before the old bitmap is
  // deleted.
  SendMessageW(view, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(made));
  if (sampleBitmap_ != nullptr) DeleteObject(sampleBitmap_);
  sampleBitmap_ = made;
  ShowWindow(view, made != nullptr ? SW_SHOW : SW_HIDE);
  // The sample's height changes the canvas's share of the room, so the controls are placed again.
  LayOut();
}

}  // namespace cutimage::win32
