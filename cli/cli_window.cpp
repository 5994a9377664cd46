/*
 * Prints an Ok message to standard error and returns Ok; any other box is printed with " Yes"
 * appended and answered Yes. Status text goes to standard output.
 */
#include "cli/cli_window.h"

#include <cstdio>

#include "platform/console.h"

namespace cutimage {

MessageAnswer CliWindow::ShowMessage(const std::string& text, MessageButtons buttons) {
  if (buttons == MessageButtons::Ok) {
    WriteLine(stderr, text);
    return MessageAnswer::Ok;
  }
  WriteLine(stderr, text + " Yes");
  return MessageAnswer::Yes;
}

void CliWindow::SetStatusText(const std::string& text) { WriteLine(stdout, text); }

}  // namespace cutimage
