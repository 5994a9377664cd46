/*
 * Shows the modal About dialog from a template built in memory. On WM_INITDIALOG a 32-pixel
 * application icon is created, set on the template's icon control and kept in DWLP_USER, so that
 * WM_DESTROY can free it.
 */
#include "win32/about_box.h"

#include "platform/dialog_template.h"
#include "win32/app_icon.h"
#include "win32/dialog_memory.h"

namespace cutimage::win32 {
namespace {

constexpr int kIconSize = 32;

INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      HICON icon = CreateAppIcon(kIconSize);
      // Kept in the dialog's user slot so that WM_DESTROY can destroy the same handle.
      SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(icon));
      // The icon control has no id of its own: it is the template's only icon.
      for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // The control is found by its SS_ICON style, because the template gives it no id.
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
          SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        }
      }
      SendMessageW(dialog, DM_SETDEFID, kAboutOkId, 0);  // its OK button is the default one
      return TRUE;
    }
    case WM_COMMAND:
      // OK, Esc or the close box ends the dialog with that id.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      DestroyIcon(reinterpret_cast<HICON>(GetWindowLongPtrW(dialog, DWLP_USER)));
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void ShowAboutBox(HWND owner) {
  // The in-memory template only has to outlive DialogBoxIndirectParamW, which returns once the
  // modal dialog has closed.
  const InMemoryDialog about(AboutBoxTemplate());
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), about.Get(), owner, AboutBoxProc, 0);
}

}  // namespace cutimage::win32
