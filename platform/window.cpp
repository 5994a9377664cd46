/*
 * Shows a numeric error code on the window's status line.
 */
#include "platform/window.h"

#include <string>

namespace cutimage {

void ShowErrorCode(Window& window, int32_t code) {
  window.SetStatusText("Error Code= " + std::to_string(code));
}

}  // namespace cutimage
