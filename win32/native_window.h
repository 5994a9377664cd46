// A window of a class of its own whose messages go to an object: the preview, its
// canvases and its Font tab. The object creates its window and outlives it.
#pragma once

#include <windows.h>

namespace cutimage::win32 {

class NativeWindow {
 public:
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  HWND Handle() const { return window_; }

 protected:
  NativeWindow() = default;
  // Destroys the window; its last messages no longer reach the object.
  virtual ~NativeWindow();

  struct WindowClass {
    const wchar_t* name;
    UINT style = 0;                 // CS_...
    HBRUSH background = nullptr;    // nullptr: the window paints all of itself
  };
  // Registers the class the first time and creates the window, whose messages go
  // to HandleMessage from WM_NCCREATE on. id: a child's control id.
  void Create(const WindowClass& windowClass, DWORD extendedStyle, DWORD style, int width, int height, HWND parent,
              int id = 0);

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  HWND window_ = nullptr;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace cutimage::win32
