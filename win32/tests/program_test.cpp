// CutImage.exe itself, started as a user starts it: it opens its window in the
// folder it starts in, and Exit and Escape end it with exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "platform/controls.h"
#include "platform/wide_text.h"
#include "tests/support/test_files.h"
#include "win32/dialog_window.h"
#include "win32/tests/dialog_fixture.h"

namespace cutimage::win32::testing {
namespace {

constexpr DWORD kPatienceMilliseconds = 30000;

class RunningProgram {
 public:
  explicit RunningProgram(const std::string& folder, const std::string& argument = "") {
    std::wstring commandLine = L"\"" + WideText(CUTIMAGE_WINDOW_PATH) + L"\"";
    if (!argument.empty()) commandLine += L" \"" + WideText(argument) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              WideText(folder).c_str(), &startup, &process_) != FALSE;
  }
  ~RunningProgram() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }

  bool started() const { return started_; }

  // The program's main window once it shows, or nullptr; with a title, its window
  // of that title.
  HWND WaitForWindow(const std::string& title = "") {
    wanted_ = title;
    for (DWORD waited = 0; waited < kPatienceMilliseconds; waited += kPollMilliseconds) {
      found_ = nullptr;
      EnumWindows(FindOwnWindow, reinterpret_cast<LPARAM>(this));
      if (found_ != nullptr) return found_;
      Sleep(kPollMilliseconds);
    }
    return nullptr;
  }

  // The exit code, or nothing when the program is still running after a while.
  std::optional<DWORD> WaitForExit() {
    if (WaitForSingleObject(process_.hProcess, kPatienceMilliseconds) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  static constexpr DWORD kPollMilliseconds = 50;

  static BOOL CALLBACK FindOwnWindow(HWND window, LPARAM self) {
    auto* program = reinterpret_cast<RunningProgram*>(self);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const bool wanted = program->wanted_.empty() ? GetDlgItem(window, control::kStatusLine) != nullptr
                                                 : WindowText(window) == program->wanted_;
    if (processId != program->process_.dwProcessId || !IsWindowVisible(window) || !wanted) return TRUE;
    program->found_ = window;
    return FALSE;
  }

  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HWND found_ = nullptr;
  std::string wanted_;
};

// The text of a control of another process: GetWindowText reads only captions there.
std::string ControlText(HWND control) {
  wchar_t text[512] = {};
  SendMessageW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
  return Utf8Text(text);
}

class ProgramEnds : public ::testing::TestWithParam<bool> {};

TEST_P(ProgramEnds, WithExitCodeZero) {
  const bool byEscape = GetParam();
  cutimage::testing::TempDir folder;
  cutimage::testing::WriteText(folder / "usb_cam770.ini", kDeviceIni);
  RunningProgram program(folder.path());
  ASSERT_TRUE(program.started());
  HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr) << "CutImage.exe showed no window";
  EXPECT_EQ(WindowText(window), "Morvane字库工具Image V1.1.3");
  // The configuration is read in the folder the program starts in.
  EXPECT_EQ(WindowText(GetDlgItem(window, control::kStatusLine)), "Load ini file ok!  Please select a file to cut.");

  if (byEscape) {
    // Through the dialog manager of the program's modal run, as a key press goes.
    PostMessageW(GetDlgItem(window, control::kSelectSourceButton), WM_KEYDOWN, VK_ESCAPE, 0);
  } else {
    PostMessageW(GetDlgItem(window, control::kExitButton), BM_CLICK, 0, 0);
  }
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(ExitButtonAndEscape, ProgramEnds, ::testing::Values(false, true));

TEST(Program, OpensWithTheBitmapItIsGivenAsItsSource) {
  cutimage::testing::TempDir folder;
  // A name in Chinese, as Explorer hands it over.
  const std::string sheet = folder / "字模.bmp";
  cutimage::testing::WriteBytes(sheet, cutimage::testing::MakeBmp16(16, 8, [](int x, int) { return uint8_t(x % 16); }));
  RunningProgram program(folder.path(), sheet);
  ASSERT_TRUE(program.started());
  HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr) << "CutImage.exe showed no window";
  EXPECT_NE(program.WaitForWindow("Preview: 字模.bmp"), nullptr) << "no preview of the source";
  EXPECT_EQ(ControlText(GetDlgItem(window, control::kSourceFileBox)), "字模.bmp");
  EXPECT_EQ(WindowText(GetDlgItem(window, control::kStatusLine)), "Bmp width:16,height:8,Ready to cut!");
  PostMessageW(GetDlgItem(window, control::kExitButton), BM_CLICK, 0, 0);
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace cutimage::win32::testing
