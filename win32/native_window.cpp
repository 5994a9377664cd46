/*
 * Routes a window's messages to the object that creates it. Create registers the class once with
 * WindowProc and passes the object as the creation parameter. WindowProc stores the object in the
 * window's user data on WM_NCCREATE and forwards later messages to HandleMessage. The destructor
 * cuts that link before destroying the window.
 */
#include "win32/native_window.h"

namespace cutimage::win32 {

NativeWindow::~NativeWindow() {
  if (window_ == nullptr) return;
  // Cleared first so that the messages DestroyWindow sends go to DefWindowProcW and not to an
  // object being destroyed.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void NativeWindow::Create(const WindowClass& windowClass, DWORD extendedStyle, DWORD style, int width, int height,
                          HWND parent, int id) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW registered{};
  registered.cbSize = sizeof registered;
  // A class already registered keeps the style and background of its first registration.
  if (!GetClassInfoExW(instance, windowClass.name, &registered)) {
    registered.style = windowClass.style;
    registered.lpfnWndProc = WindowProc;
    registered.hInstance = instance;
    registered.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    registered.hbrBackground = windowClass.background;
    registered.lpszClassName = windowClass.name;
    RegisterClassExW(&registered);
  }
  // A child starts at 0,0 for its parent to place. A top-level window lets the system choose where
  // it goes.
  CreateWindowExW(extendedStyle, windowClass.name, L"", style, (style & WS_CHILD) ? 0 : CW_USEDEFAULT,
                  (style & WS_CHILD) ? 0 : CW_USEDEFAULT, width, height, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
}

LRESULT CALLBACK NativeWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE is the first message that carries lpCreateParams. Any message before it finds no
  // object and goes to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  const LRESULT result = self->HandleMessage(message, wParam, lParam);
  // After WM_NCDESTROY the handle no longer names a window, so the object forgets it and its
  // destructor skips DestroyWindow.
  if (message == WM_NCDESTROY) self->window_ = nullptr;
  return result;
}

}  // namespace cutimage::win32
