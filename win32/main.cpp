// CutImage.exe: the window program on Windows.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "device/device_library.h"
#include "device/program_directory.h"
#include "platform/wide_text.h"
#include "win32/cut_image_dlg.h"
#include "win32/prompter.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  // The maker's library is taken only from the program's own folder. When it lies
  // there but cannot be loaded, downloads answer with an error code: say why once.
  std::string problem;
  std::unique_ptr<cutimage::DeviceLibrary> device = cutimage::OpenDeviceLibrary(cutimage::ProgramDirectory(), &problem);
  auto prompter = std::make_unique<cutimage::win32::SystemPrompter>();
  if (!problem.empty()) {
    prompter->ShowMessage(nullptr, cutimage::win32::ApplicationName(), problem, cutimage::MessageButtons::Ok);
  }
  cutimage::win32::CCutImageDlg dialog(std::move(device), std::move(prompter));
  // "Open with" and a file dropped on the program's icon: the bitmap becomes the source.
  int argumentCount = 0;
  if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &argumentCount)) {
    if (argumentCount > 1) dialog.OpenSourceWhenOpen(cutimage::Utf8Text(arguments[1]));
    LocalFree(arguments);
  }
  dialog.RunModal();
  return 0;
}
