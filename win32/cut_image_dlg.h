// The main window on Windows: a native dialog made from template 102, its opening
// sequence, the palette swatches, and one command per button. No algorithm lives
// here: every button runs a command of the core through the window seam.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <memory>
#include <string>

#include "device/device_library.h"
#include "image/palette.h"
#include "pipeline/cut_state.h"
#include "pipeline/preview/font_tab_model.h"
#include "win32/dialog_window.h"
#include "win32/preview_window.h"
#include "win32/prompter.h"

namespace cutimage::win32 {

class CCutImageDlg {
 public:
  CCutImageDlg(std::unique_ptr<DeviceLibrary> device, std::unique_ptr<Prompter> prompter);
  ~CCutImageDlg();
  CCutImageDlg(const CCutImageDlg&) = delete;
  CCutImageDlg& operator=(const CCutImageDlg&) = delete;

  // Runs the window modally until Enter outside a push button or Escape closes it.
  void RunModal();

  // Opens the window without a modal run of its own: the caller's message loop
  // drives it, and Enter or Escape destroy it. Returns the window, or nullptr.
  HWND Open();

  // The system menu's entry that opens the preview on its Font tab (the low four
  // bits of a system command are the platform's).
  static constexpr UINT kFontTabCommandId = 0x20;

  HWND Handle() const { return dialog_; }
  const CutState& State() const { return state_; }
  // The preview window, which opens when a source is chosen; nullptr before the
  // window opens.
  PreviewWindow* Preview() const { return preview_.get(); }

  // Takes the bitmap at path as the source, as "..." would ("Open with", a file
  // dropped on the window), and shows it in the preview.
  void OpenSource(const std::string& path);
  // A source to open once the window has opened (the program's argument).
  void OpenSourceWhenOpen(const std::string& path) { sourceToOpen_ = path; }

  // The Font tab's Make sheet: the sheet written becomes the source, its grid in
  // the boxes, shown in the preview.
  void MakeSheet(const FontTabBoxes& boxes);

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OpenWindow();
  void RunCommand(int controlId);
  void BoxChanged(int controlId);
  void FileDropped(HDROP drop);
  void Close(int result);
  HBRUSH SwatchBrush(HWND control, HDC drawing);

  CutState state_;
  std::unique_ptr<DeviceLibrary> device_;
  std::unique_ptr<Prompter> prompter_;
  std::unique_ptr<DialogWindow> window_;
  HWND dialog_ = nullptr;
  bool modal_ = false;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  std::array<HBRUSH, kPaletteEntries> swatchBrushes_{};
  std::unique_ptr<PreviewWindow> preview_;
  std::string sourceToOpen_;
};

}  // namespace cutimage::win32
