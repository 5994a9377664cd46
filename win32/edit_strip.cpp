/*
 * Builds the pixel editor's strip: a child window with one button for each row of the Buttons
 * table plus an owner-drawn swatch for each palette entry, and a tooltip on each naming its keys.
 * The parent calls LayOut with a width to wrap the buttons into rows and learn the strip's height.
 * It calls Show with the session's state to enable, check and repaint them. Clicks go out through
 * onClicked with the button's id, and WM_DRAWITEM paints the swatches from the state last shown.
 * ToolOf, CommandOf and SwatchOf map an id back to what it stands for.
 */
#include "win32/edit_strip.h"

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/wide_text.h"
#include "win32/texts.h"

namespace cutimage::win32 {
namespace {

constexpr wchar_t kClassName[] = L"CutImageEditStrip";
// The resolution the sizes below are given for; LayOut scales them to the screen's.
constexpr int kDefaultDotsPerInch = 96;
// At 96 dots an inch.
constexpr int kButtonHeight = 22;
constexpr int kTextPadding = 8;     // each side of a button's text
// The narrowest a button gets, however short its text.
constexpr int kSmallestButton = 24;
constexpr int kSwatchWidth = 26;
constexpr int kGap = 2;             // between buttons
constexpr int kGroupGap = 8;        // between groups of buttons
constexpr int kSelectedFrame = 3;   // the chosen swatch's frame

// One row of the strip: text and name are untranslated keys, looked up with Translated when shown.
// startsGroup puts the wider group gap before the button.
struct ButtonSpec {
  int id;
  const char* text;
  const char* name;  // what the tip calls it
  DWORD style;
  bool startsGroup = false;
  const char* ownKeys = nullptr;  // the window's own key, for the tip
};

constexpr DWORD kPush = BS_PUSHBUTTON;
// Push-like check boxes that flip their own check when clicked; Show puts the check back to match
// the state.
constexpr DWORD kToggle = BS_AUTOCHECKBOX | BS_PUSHLIKE;
constexpr DWORD kTool = BS_CHECKBOX | BS_PUSHLIKE;  // checked by Show, from the session's tool

// Built once on the first call and kept after that. The order here is the strip's order, left to
// right and row by row.
const std::vector<ButtonSpec>& Buttons() {
  using S = EditStrip;
  static const std::vector<ButtonSpec> buttons = {
      {S::kEditId, QT_TRANSLATE_NOOP("CutImage.exe", "Edit"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Edit the sheet"), kToggle, true, "E"},
      {S::ToolId(EditTool::Pencil), QT_TRANSLATE_NOOP("CutImage.exe", "Pencil"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Pencil"), kTool, true},
      {S::ToolId(EditTool::Line), QT_TRANSLATE_NOOP("CutImage.exe", "Line"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Line"), kTool},
      {S::ToolId(EditTool::Rectangle), QT_TRANSLATE_NOOP("CutImage.exe", "Rect"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Rectangle"), kTool},
      {S::ToolId(EditTool::FilledRectangle), QT_TRANSLATE_NOOP("CutImage.exe", "Filled"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Filled rectangle"), kTool},
      {S::ToolId(EditTool::Fill), QT_TRANSLATE_NOOP("CutImage.exe", "Fill"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Fill"), kTool},
      {S::ToolId(EditTool::Select), QT_TRANSLATE_NOOP("CutImage.exe", "Select"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Select cells or pixels"), kTool},
      {S::CommandId(EditCommand::Undo), QT_TRANSLATE_NOOP("CutImage.exe", "Undo"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Undo"), kPush, true},
      {S::CommandId(EditCommand::Redo), QT_TRANSLATE_NOOP("CutImage.exe", "Redo"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Redo"), kPush},
      {S::CommandId(EditCommand::Cut), QT_TRANSLATE_NOOP("CutImage.exe", "Cut"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Cut"), kPush, true},
      {S::CommandId(EditCommand::Copy), QT_TRANSLATE_NOOP("CutImage.exe", "Copy"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Copy"), kPush},
      {S::kPasteId, QT_TRANSLATE_NOOP("CutImage.exe", "Paste"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Paste"), kPush, false, kPasteKeys},
      {S::kImportPictureId, QT_TRANSLATE_NOOP("CutImage.exe", "Import picture into cell..."),
       QT_TRANSLATE_NOOP("CutImage.exe", "Draw a PNG, BMP or SVG picture into the selected cell; or drop one on a cell"),
       kPush},
      {S::CommandId(EditCommand::FlipHorizontal), QT_TRANSLATE_NOOP("CutImage.exe", "Flip H"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Flip horizontally"), kPush, true},
      {S::CommandId(EditCommand::FlipVertical), QT_TRANSLATE_NOOP("CutImage.exe", "Flip V"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Flip vertically"), kPush},
      {S::CommandId(EditCommand::Rotate180), "180\u00B0",
       QT_TRANSLATE_NOOP("CutImage.exe", "Rotate by 180\u00B0"), kPush},
      {S::CommandId(EditCommand::Rotate90), "90\u00B0",
       QT_TRANSLATE_NOOP("CutImage.exe", "Rotate by 90\u00B0 clockwise"), kPush},
      {S::CommandId(EditCommand::ShiftLeft), "\u2190",
       QT_TRANSLATE_NOOP("CutImage.exe", "Shift left by one pixel"), kPush, true},
      {S::CommandId(EditCommand::ShiftRight), "\u2192",
       QT_TRANSLATE_NOOP("CutImage.exe", "Shift right by one pixel"), kPush},
      {S::CommandId(EditCommand::ShiftUp), "\u2191", QT_TRANSLATE_NOOP("CutImage.exe", "Shift up by one pixel"), kPush},
      {S::CommandId(EditCommand::ShiftDown), "\u2193",
       QT_TRANSLATE_NOOP("CutImage.exe", "Shift down by one pixel"), kPush},
      {S::CommandId(EditCommand::Invert), QT_TRANSLATE_NOOP("CutImage.exe", "Invert"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Invert the colour indices"), kPush, true},
      {S::CommandId(EditCommand::Clear), QT_TRANSLATE_NOOP("CutImage.exe", "Clear"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Clear to index 0"), kPush},
      {S::CommandId(EditCommand::AddRow), QT_TRANSLATE_NOOP("CutImage.exe", "+ Row"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Add a row of cells below the grid"), kPush},
      {S::kSaveId, QT_TRANSLATE_NOOP("CutImage.exe", "Save"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Save"), kPush, true, kSaveKeys},
      {S::kSaveAsId, QT_TRANSLATE_NOOP("CutImage.exe", "Save As..."),
       QT_TRANSLATE_NOOP("CutImage.exe", "Save As"), kPush, false, kSaveAsKeys},
      {S::kDeviceId, QT_TRANSLATE_NOOP("CutImage.exe", "Device"),
       QT_TRANSLATE_NOOP("CutImage.exe", "Show the pixels as the device gets them"), kToggle, true},
  };
  return buttons;
}

// "Pencil (P)": the name with the keys of the session's table, or the window's own.
std::string TipText(const ButtonSpec& button) {
  // Starts from the window's own key, then appends every table shortcut bound to the same tool or
  // command, separated by commas. For example, Edit, with its own "E", shows as "Edit the sheet
  // (E)" when the table adds none.
  std::string keys = button.ownKeys != nullptr ? button.ownKeys : "";
  const std::optional<EditTool> tool = EditStrip::ToolOf(button.id);
  const std::optional<EditCommand> command = EditStrip::CommandOf(button.id);
  for (const EditShortcut& shortcut : EditShortcuts()) {
    if ((tool && shortcut.tool == tool) || (command && shortcut.command == command)) {
      keys += (keys.empty() ? "" : ", ") + std::string(shortcut.keys);
    }
  }
  // Translated when the tip is built, so a tip keeps the language it was created in.
  const std::string name = Translated(button.name);
  return keys.empty() ? name : name + " (" + keys + ")";
}

// Uses the font of the window that owns the strip's top-level window, so the buttons match that
// dialog. Falls back to the stock GUI font when there is no owner or the owner has no font.
HFONT DialogFont(HWND window) {
  if (HWND owner = GetWindow(GetAncestor(window, GA_ROOT), GW_OWNER)) {
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(owner, WM_GETFONT, 0, 0))) return font;
  }
  return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

// The id minus kFirstToolId is the tool's value, from 0 up to Select; any id outside that range
// gives no tool.
std::optional<EditTool> EditStrip::ToolOf(int id) {
  const int tool = id - kFirstToolId;
  if (tool < 0 || tool > int(EditTool::Select)) return std::nullopt;
  return EditTool(tool);
}

// As for tools, but with values from 0 up to AddRow counted from kFirstCommandId.
std::optional<EditCommand> EditStrip::CommandOf(int id) {
  const int command = id - kFirstCommandId;
  if (command < 0 || command > int(EditCommand::AddRow)) return std::nullopt;
  return EditCommand(command);
}

// Swatch ids run consecutively, one for each palette index from 0 below kPaletteEntries.
std::optional<uint8_t> EditStrip::SwatchOf(int id) {
  const int index = id - kFirstSwatchId;
  if (index < 0 || index >= kPaletteEntries) return std::nullopt;
  return uint8_t(index);
}

// WS_EX_CONTROLPARENT lets the parent dialog's keyboard navigation reach into the strip's buttons.
EditStrip::EditStrip(HWND parent) {
  Create({kClassName, 0, GetSysColorBrush(COLOR_BTNFACE)}, WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE, 0, 0, parent);
  // If creation failed, the strip is left with no buttons and no state.
  if (window_ == nullptr) return;
  CreateButtons();
  // state_ starts empty, so this first Show never takes its early return and sets every button
  // from a default state.
  Show({});
}

void EditStrip::CreateButtons() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Looked up once, so every button and the tooltips share one font.
  const HFONT font = DialogFont(window_);
  // The tooltip belongs to the strip. TTS_NOPREFIX keeps any "&" in a tip, and TTS_ALWAYSTIP shows
  // tips even when the window is inactive.
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance,
                          nullptr);
  // Buttons are created at zero size; LayOut places and sizes them later.
  auto add = [&](int id, const std::string& text, DWORD style, const std::string& tip) {
    HWND button = CreateWindowExW(0, WC_BUTTONW, WideText(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                  window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Without a tooltip control the buttons are still made, only without tips.
    if (tips_ == nullptr) return;
    std::wstring wideTip = WideText(tip);
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the common controls
    // TTF_IDISHWND makes uId the button's handle. TTF_SUBCLASS lets the tooltip watch that
    // button's mouse messages itself, so nothing needs to be relayed.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = window_;
    info.uId = reinterpret_cast<UINT_PTR>(button);
    info.lpszText = wideTip.data();
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  };
  for (const ButtonSpec& button : Buttons()) add(button.id, Translated(button.text), button.style, TipText(button));
  // The swatches are owner-drawn, and each is labelled with its own index.
  for (int index = 0; index < kPaletteEntries; ++index) {
    add(SwatchId(index), std::to_string(index), BS_OWNERDRAW,
        WithArgument(translate("CutImage.exe", "Colour index %1 for the left button (the right one draws 0)"),
                     std::to_string(index)));
  }
}

// Places every button for the given width and returns the height the strip then needs.
int EditStrip::LayOut(int width) {
  HDC drawing = GetDC(window_);
  // Without a device context, it assumes 96 dots an inch and measures no text.
  const int dotsPerInch = drawing != nullptr ? GetDeviceCaps(drawing, LOGPIXELSY) : kDefaultDotsPerInch;
  // At 144 dots an inch, for example, the 22-pixel button height becomes MulDiv(22, 144, 96) = 33.
  auto scaled = [dotsPerInch](int pixels) { return MulDiv(pixels, dotsPerInch, kDefaultDotsPerInch); };
  // Selects the dialog font so that the text extents are measured as the buttons will draw them.
  const HGDIOBJ oldFont = drawing != nullptr ? SelectObject(drawing, DialogFont(window_)) : nullptr;
  const int height = scaled(kButtonHeight);
  const int gap = scaled(kGap);
  int x = 0;
  int y = 0;
  // Left to right, a new row where a button would reach past the width.
  auto place = [&](int id, int buttonWidth, int gapBefore) {
    // A row breaks only when something is already on it, so a button wider than the strip still
    // sits alone on its own row.
    if (x > 0 && x + gapBefore + buttonWidth > width) {
      x = 0;
      y += height + gap;
    }
    // The gap goes only between buttons, never at the start of a row.
    if (x > 0) x += gapBefore;
    MoveWindow(GetDlgItem(window_, id), x, y, buttonWidth, height, TRUE);
    x += buttonWidth;
  };
  for (const ButtonSpec& button : Buttons()) {
    const std::wstring text = WideText(button.text);
    SIZE extent{};
    if (drawing != nullptr) GetTextExtentPoint32W(drawing, text.c_str(), int(text.size()), &extent);
    // At 96 dots an inch, a text 30 pixels wide gives a button of 30 + 2 × 8 = 46 pixels; a text 5
    // wide still gets 24.
    place(button.id, std::max(scaled(kSmallestButton), int(extent.cx) + 2 * scaled(kTextPadding)),
          button.startsGroup ? scaled(kGroupGap) : gap);
  }
  // With x at the full width, the first swatch's place breaks to a new row whenever the width is
  // positive.
  x = width;  // the swatches on a row of their own
  for (int index = 0; index < kPaletteEntries; ++index) place(SwatchId(index), scaled(kSwatchWidth), gap);
  if (drawing != nullptr) {
    SelectObject(drawing, oldFont);
    ReleaseDC(window_, drawing);
  }
  // The bottom of the last row plus one gap; at 96 dots an inch with two rows, this is 24 + 22 + 2
  // = 48.
  return y + height + gap;
}

void EditStrip::Show(const EditStripState& state) {
  // The toggles check themselves when clicked, whatever comes of it: they always
  // show the state.
  for (const auto& [id, on] : {std::pair{kEditId, state.editing}, std::pair{kDeviceId, state.devicePixels}}) {
    const UINT checked = on ? BST_CHECKED : BST_UNCHECKED;
    // Sends the check only when it differs from what the button shows now.
    if (IsDlgButtonChecked(window_, id) != checked) CheckDlgButton(window_, id, checked);
  }
  // The rest runs only when the state differs from the one last shown, which also keeps the
  // swatches from repainting needlessly.
  if (state_ == state) return;
  state_ = state;
  // Enables the button and, when checked is given, sets its check as well.
  auto set = [this](int id, bool enabled, std::optional<bool> checked = std::nullopt) {
    HWND button = GetDlgItem(window_, id);
    EnableWindow(button, enabled);
    if (checked) SendMessageW(button, BM_SETCHECK, *checked ? BST_CHECKED : BST_UNCHECKED, 0);
  };
  set(kEditId, state.canEdit || state.editing);
  // A tool button is checked only while editing, and only for the session's current tool.
  for (int tool = 0; tool <= int(EditTool::Select); ++tool) {
    set(ToolId(EditTool(tool)), state.editing, state.editing && EditTool(tool) == state.tool);
  }
  // Enables every command first. The two lines after this narrow Undo and Redo, so they must stay
  // after this loop.
  for (int command = 0; command <= int(EditCommand::AddRow); ++command) set(CommandId(EditCommand(command)), state.editing);
  set(CommandId(EditCommand::Undo), state.editing && state.canUndo);
  set(CommandId(EditCommand::Redo), state.editing && state.canRedo);
  // The window's own buttons follow the editing state alone.
  for (int id : {kPasteId, kImportPictureId, kSaveId, kSaveAsId}) set(id, state.editing);
  set(kDeviceId, state.editing);
  for (int index = 0; index < kPaletteEntries; ++index) {
    set(SwatchId(index), state.editing);
    InvalidateRect(GetDlgItem(window_, SwatchId(index)), nullptr, FALSE);  // colours and the chosen one
  }
}

LRESULT EditStrip::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Forwards every click, the swatches' included, by control id; nothing is sent while
      // onClicked is empty.
      if (HIWORD(wParam) == BN_CLICKED && onClicked) onClicked(LOWORD(wParam));
      return 0;
    case WM_DRAWITEM:
      // Only the swatches are owner-drawn, so every WM_DRAWITEM here is for one of them.
      DrawSwatch(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// The entry's colour, its number in black or white, whichever shows; the chosen
// index framed while editing.
void EditStrip::DrawSwatch(const DRAWITEMSTRUCT& item) const {
  const std::optional<uint8_t> index = SwatchOf(int(item.CtlID));
  // Nothing is drawn before any state has been shown.
  if (!index || !state_) return;
  const Palette16& palette = state_->palette;
  const COLORREF colour = RGB(palette.Red(*index), palette.Green(*index), palette.Blue(*index));
  RECT area = item.rcItem;
  const bool chosen = state_->editing && *index == state_->index;
  // The outer fill becomes the frame: 3 pixels of the highlight colour for the chosen index, 1
  // pixel of shadow for the others.
  FillRect(item.hDC, &area, GetSysColorBrush(chosen ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
  InflateRect(&area, -(chosen ? kSelectedFrame : 1), -(chosen ? kSelectedFrame : 1));
  // A brush is made for each paint and deleted right after use.
  HBRUSH fill = CreateSolidBrush(colour);
  FillRect(item.hDC, &area, fill);
  DeleteObject(fill);
  // A weighted lightness scaled by 1000. Pure red gives 299 × 255 = 76245, below 128000, so its
  // number is drawn in white; yellow gives 225930, so its number is drawn in black.
  const int lightness = 299 * palette.Red(*index) + 587 * palette.Green(*index) + 114 * palette.Blue(*index);
  SetTextColor(item.hDC, lightness > 128 * 1000 ? RGB(0, 0, 0) : RGB(255, 255, 255));
  SetBkMode(item.hDC, TRANSPARENT);
  const std::wstring number = std::to_wstring(*index);
  DrawTextW(item.hDC, number.c_str(), int(number.size()), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace cutimage::win32
