#include "win32/cut_image_dlg.h"

#include <shellapi.h>

#include <cstdlib>

#include "pipeline/cut_command.h"
#include "pipeline/decompress_command.h"
#include "pipeline/download_command.h"
#include "pipeline/main_window.h"
#include "pipeline/picture_palette.h"
#include "pipeline/preview/font_tab_model.h"
#include "pipeline/validate.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/wide_text.h"
#include "win32/about_box.h"
#include "win32/app_icon.h"
#include "win32/dialog_memory.h"
#include "win32/label_fit.h"
#include "win32/texts.h"

namespace cutimage::win32 {
namespace {

namespace id = cutimage::control;

constexpr int kExitCode = 0;
constexpr int kBigIconSize = 32;
constexpr int kSmallIconSize = 16;
// The low four bits of a system command are the platform's own.
constexpr WPARAM kSystemCommandMask = 0xFFF0;
// Posted to itself once the window has opened: open the source named as argument.
constexpr UINT kOpenSourceMessage = WM_APP + 1;
// The six boxes the preview's grid follows.
constexpr int kGridBoxes[] = {id::kFontWidthBox, id::kFontHeightBox, id::kColNumBox,
                              id::kRowNumBox,    id::kOffsetXBox,    id::kOffsetYBox};

// The palette entry a swatch shows, or -1 for other controls.
int SwatchEntry(int controlId) {
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    if (id::SwatchId(entry) == controlId) return entry;
  }
  return -1;
}

// As the dialog manager tells push buttons from other controls.
bool IsPushButton(HWND control) {
  return (SendMessageW(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

COLORREF EntryColour(const Palette16& palette, int entry) {
  return RGB(palette.Red(entry), palette.Green(entry), palette.Blue(entry));
}

}  // namespace

CCutImageDlg::CCutImageDlg(std::unique_ptr<DeviceLibrary> device, std::unique_ptr<Prompter> prompter)
    : device_(std::move(device)), prompter_(std::move(prompter)) {
  bigIcon_ = CreateAppIcon(kBigIconSize);
  smallIcon_ = CreateAppIcon(kSmallIconSize);
}

CCutImageDlg::~CCutImageDlg() {
  preview_.reset();
  if (dialog_ != nullptr) DestroyWindow(dialog_);
  for (HBRUSH brush : swatchBrushes_) {
    if (brush != nullptr) DeleteObject(brush);
  }
  DestroyIcon(bigIcon_);
  DestroyIcon(smallIcon_);
}

void CCutImageDlg::RunModal() {
  modal_ = true;
  const InMemoryDialog mainWindow(MainWindowTemplate());
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), mainWindow.Get(), nullptr, DialogProc,
                          reinterpret_cast<LPARAM>(this));
}

HWND CCutImageDlg::Open() {
  modal_ = false;
  const InMemoryDialog mainWindow(MainWindowTemplate());
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), mainWindow.Get(), nullptr, DialogProc,
                                    reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CCutImageDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CCutImageDlg*>(lParam);
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    self->dialog_ = dialog;
  }
  auto* self = reinterpret_cast<CCutImageDlg*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // Messages that come before WM_INITDIALOG get the platform's default handling.
  return self == nullptr ? FALSE : self->HandleMessage(message, wParam, lParam);
}

INT_PTR CCutImageDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OpenWindow();
      return TRUE;  // the platform puts the focus on the first control that can take it
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        Close(LOWORD(wParam));
      } else if (HIWORD(wParam) == BN_CLICKED) {
        RunCommand(LOWORD(wParam));
      } else if (HIWORD(wParam) == EN_CHANGE) {
        BoxChanged(LOWORD(wParam));
      }
      return TRUE;
    case kOpenSourceMessage:
      OpenSource(sourceToOpen_);
      return TRUE;
    case WM_DROPFILES:
      FileDropped(reinterpret_cast<HDROP>(wParam));
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & kSystemCommandMask) == kFontTabCommandId) {
        preview_->ShowFontTab();
        return TRUE;
      }
      if ((wParam & kSystemCommandMask) != kAboutCommandId) return FALSE;
      ShowAboutBox(dialog_);
      return TRUE;
    case WM_CTLCOLORSTATIC:  // a disabled edit box asks with this one
    case WM_CTLCOLOREDIT:
      return reinterpret_cast<INT_PTR>(SwatchBrush(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
    case WM_NCDESTROY:
      dialog_ = nullptr;
      return FALSE;
  }
  return FALSE;
}

void CCutImageDlg::OpenWindow() {
  WidenToTheirTexts(dialog_);  // the template's sizes are for a narrower font than some systems have
  window_ = std::make_unique<DialogWindow>(dialog_, *prompter_);
  ExchangeIntoBoxes(state_, *window_);
  if (HMENU systemMenu = GetSystemMenu(dialog_, FALSE)) {
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(systemMenu, MF_STRING, kFontTabCommandId,
                WideText(translate("CutImage.exe", "Sheet from a font...")).c_str());
    AppendMenuW(systemMenu, MF_STRING, kAboutCommandId, WideText(kAboutMenuText).c_str());
  }
  SendMessageW(dialog_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
  SendMessageW(dialog_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  OpenMainWindow(state_, *window_, *device_);
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    swatchBrushes_[entry] = CreateSolidBrush(EntryColour(state_.ConfiguredPalette, entry));
  }
  preview_ = std::make_unique<PreviewWindow>(dialog_, *prompter_, state_);
  preview_->onSourceSavedAs = [this](const std::string& path) { AcceptSourceImage(state_, path); };
  preview_->Font().SetPalette(PicturePaletteOf(state_));
  preview_->Font().onMakeSheet = [this](const FontTabBoxes& boxes) { MakeSheet(boxes); };
  DragAcceptFiles(dialog_, TRUE);
  if (!sourceToOpen_.empty()) PostMessageW(dialog_, kOpenSourceMessage, 0, 0);
}

void CCutImageDlg::MakeSheet(const FontTabBoxes& boxes) {
  if (!preview_->CloseSheet()) return;
  if (MakeSheetFromBoxes(state_, boxes)) preview_->SourceChosen(state_.SourcePath, ReadCutRequest(*window_));
}

void CCutImageDlg::OpenSource(const std::string& path) {
  if (!preview_->CloseSheet()) return;
  if (OpenSourceArgument(state_, path)) preview_->SourceChosen(state_.SourcePath, ReadCutRequest(*window_));
}

// The preview follows the six boxes as they are typed.
void CCutImageDlg::BoxChanged(int controlId) {
  if (preview_ == nullptr) return;
  for (int box : kGridBoxes) {
    if (box == controlId) preview_->BoxesChanged(ReadCutRequest(*window_));
  }
}

// The first file dropped becomes the source.
void CCutImageDlg::FileDropped(HDROP drop) {
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  std::wstring path(length, L'\0');
  if (length > 0) DragQueryFileW(drop, 0, path.data(), length + 1);
  DragFinish(drop);
  if (!path.empty()) OpenSource(Utf8Text(path));
}

void CCutImageDlg::RunCommand(int controlId) {
  switch (controlId) {
    case id::kSelectSourceButton:
      if (!preview_->CloseSheet()) break;
      if (SelectSourceImage(state_)) preview_->SourceChosen(state_.SourcePath, ReadCutRequest(*window_));
      break;
    case id::kCutImageButton:
      if (!preview_->ReadyForCut()) break;
      RunCutImage(state_);
      preview_->CutDone(state_.SourcePath, ReadCutRequest(*window_), state_.WrittenFontFiles, PicturePaletteOf(state_));
      break;
    case id::kDeCompressButton: {
      std::string rewritten;
      if (RunDecompress(*window_, &rewritten)) preview_->Decompressed(rewritten, PicturePaletteOf(state_));
      break;
    }
    case id::kSelectDownloadButton:
      SelectDownloadFile(*window_);
      break;
    case id::kDownToFlashButton:
      RunDownloadToFlash(*window_, state_.StartDir, *device_);
      break;
    case id::kExitButton:
      // Ends the process at once, the window not closed first, once the edited sheet
      // is saved or given up.
      if (!preview_->CloseSheet()) break;
      std::exit(kExitCode);
  }
}

// Enter outside a push button (OK) copies the bound boxes back into the state;
// Enter or Escape then close the window.
void CCutImageDlg::Close(int result) {
  // The dialog manager clicks a push button that got the focus by Tab; one that got
  // it by a click would close the window instead.
  if (HWND focus = GetFocus(); result == IDOK && IsChild(dialog_, focus) && IsPushButton(focus)) {
    RunCommand(GetDlgCtrlID(focus));
    return;
  }
  if (!preview_->CloseSheet()) return;
  if (result == IDOK) ExchangeFromBoxes(state_, *window_);
  if (modal_) {
    EndDialog(dialog_, result);
  } else {
    DestroyWindow(dialog_);
  }
}

// Swatch n shows entry n of the configured palette over the whole box, enabled or
// not; other controls keep the platform's colours.
HBRUSH CCutImageDlg::SwatchBrush(HWND control, HDC drawing) {
  const int entry = SwatchEntry(GetDlgCtrlID(control));
  if (entry < 0 || swatchBrushes_[entry] == nullptr) return nullptr;
  SetBkColor(drawing, EntryColour(state_.ConfiguredPalette, entry));
  return swatchBrushes_[entry];
}

}  // namespace cutimage::win32
