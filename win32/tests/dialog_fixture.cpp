/*
 * Drives the main window in tests as a user would and reads back what it shows. ScriptedPrompter
 * records each message and chooser and answers from queues, defaulting when they are empty.
 * OpenDialog writes the start files, opens the window in that directory and follows each action
 * with PumpMessages, so that posted messages are handled before a test checks anything. Painted
 * renders a canvas into a top-down 32-bit bitmap in memory. AnswerModal polls with a thread timer
 * for a window with a given caption while a modal loop runs.
 */
#include "win32/tests/dialog_fixture.h"

#include "device/simulated_flash.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/wide_text.h"

namespace cutimage::win32::testing {

MessageAnswer ScriptedPrompter::ShowMessage(HWND owner, const std::string& caption, const std::string& text,
                                            MessageButtons buttons) {
  messages.push_back({owner, caption, text, buttons});
  // An Ok-only message takes nothing from answers, so queued answers are kept for real questions.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (answers.empty()) return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::No;
  const MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompter::ChooseOpenFile(HWND, const std::string& filter) {
  filters.push_back(filter);
  if (chosenFiles.empty()) return std::nullopt;
  std::string path = chosenFiles.front();
  chosenFiles.pop_front();
  return path;
}

std::optional<std::string> ScriptedPrompter::ChooseSaveFile(HWND owner, const std::string& filter,
                                                            const std::string&) {
  // Save choosers share chosenFiles and filters with open choosers, and the suggested name is
  // ignored.
  return ChooseOpenFile(owner, filter);
}

OpenDialog::OpenDialog(const std::map<std::string, std::string>& startFiles, std::unique_ptr<DeviceLibrary> device) {
  // Files are written before the window opens, so any ini among them is read as it starts.
  for (const auto& [name, content] : startFiles) cutimage::testing::WriteText(startDir_ / name, content);
  EnterDirectory(startDir_.path());
  auto prompter = std::make_unique<ScriptedPrompter>();
  prompter_ = prompter.get();
  if (device == nullptr) device = std::make_unique<SimulatedFlash>();
  dialog_ = std::make_unique<CCutImageDlg>(std::move(device), std::move(prompter));
  dialog_->Open();
  // Handles the messages posted while the window opened.
  PumpMessages();
}

bool OpenDialog::Checked(int controlId) const {
  return SendMessageW(Control(controlId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void OpenDialog::Click(int controlId) {
  SendMessageW(Control(controlId), BM_CLICK, 0, 0);
  PumpMessages();
}

void OpenDialog::Type(int controlId, const std::string& text) {
  HWND box = Control(controlId);
  SetFocus(box);
  // The text is cleared by selecting all of it and letting the edit control handle Delete itself,
  // before each wide character arrives as WM_CHAR.
  SendMessageW(box, EM_SETSEL, 0, -1);
  SendMessageW(box, WM_KEYDOWN, VK_DELETE, 0);
  SendMessageW(box, WM_KEYUP, VK_DELETE, 0);
  for (wchar_t character : WideText(text)) SendMessageW(box, WM_CHAR, character, 0);
  PumpMessages();
}

void OpenDialog::TypeNumbers(int width, int height, int cols, int rows, int offsetX, int offsetY) {
  Type(control::kFontWidthBox, std::to_string(width));
  Type(control::kFontHeightBox, std::to_string(height));
  Type(control::kColNumBox, std::to_string(cols));
  Type(control::kRowNumBox, std::to_string(rows));
  Type(control::kOffsetXBox, std::to_string(offsetX));
  Type(control::kOffsetYBox, std::to_string(offsetY));
}

void OpenDialog::ChooseSource(const std::string& path) {
  prompter_->chosenFiles.push_back(path);
  Click(control::kSelectSourceButton);
}

void OpenDialog::Press(int controlId, UINT key) {
  HWND control = Control(controlId);
  SetFocus(control);
  MSG down{};
  down.hwnd = control;
  down.message = WM_KEYDOWN;
  down.wParam = key;
  // IsDialogMessageW handles the key as a modal loop would (Enter, Escape, Tab); only a key it
  // leaves is translated and dispatched.
  if (!IsDialogMessageW(window(), &down)) {
    TranslateMessage(&down);
    DispatchMessageW(&down);
  }
  PumpMessages();
}

Painted::Painted(PreviewCanvas& canvas) {
  RECT client{};
  GetClientRect(canvas.Handle(), &client);
  width_ = client.right;
  height_ = client.bottom;
  BITMAPINFO info{};
  // The negative height makes rows top-down, and 32 bits leave no row padding, so pixel (x, y)
  // sits at y * width + x.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  drawing_ = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  bitmap_ = CreateDIBSection(drawing_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  old_ = SelectObject(drawing_, bitmap_);
  canvas.Paint(drawing_, client);
  // Pending GDI drawing is flushed before the bits are read.
  GdiFlush();
  pixels_ = static_cast<const uint32_t*>(bits);
}

Painted::~Painted() {
  SelectObject(drawing_, old_);
  DeleteObject(bitmap_);
  DeleteDC(drawing_);
}

COLORREF Painted::At(int x, int y) const {
  const uint32_t pixel = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  // The bitmap holds blue in the low byte and red in bits 16-23; for example, 0x00FF0000 becomes
  // RGB(255, 0, 0).
  return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

namespace {

struct PendingAnswer {
  std::string caption;
  std::function<void(HWND)> answer;
  bool answered = false;
};

// The enumeration and timer callbacks get no context of their own, so the waiting answer is
// reached through this per-thread pointer.
thread_local PendingAnswer* pending = nullptr;

BOOL CALLBACK FindByCaption(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && WindowText(window) == pending->caption) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK LookForModal(HWND, UINT, UINT_PTR timer, DWORD) {
  if (pending == nullptr || pending->answered) return;
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindByCaption, reinterpret_cast<LPARAM>(&found));
  if (found == nullptr) return;
  pending->answered = true;
  // The timer stops before answer runs, so it cannot fire again while answer closes the window.
  KillTimer(nullptr, timer);
  pending->answer(found);
}

constexpr UINT kPollMilliseconds = 20;

}  // namespace

void AnswerModal(const std::string& caption, const std::function<void(HWND)>& answer,
                 const std::function<void()>& show) {
  PendingAnswer waiting{caption, answer};
  pending = &waiting;
  // With no window given, WM_TIMER reaches LookForModal through whatever modal loop show starts.
  const UINT_PTR timer = SetTimer(nullptr, 0, kPollMilliseconds, LookForModal);
  show();
  // If no window appeared, the timer is still running and is stopped here.
  if (!waiting.answered) KillTimer(nullptr, timer);
  // waiting goes out of scope next, so the pointer must not outlive it.
  pending = nullptr;
}

}  // namespace cutimage::win32::testing
