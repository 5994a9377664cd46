/*
 * Turns a chosen file name into an absolute path and enters its folder; a cancelled or empty
 * choice gives nothing.
 */
#include "platform/file_chooser.h"

#include "platform/paths.h"

namespace cutimage {

std::optional<std::string> ChooseFile(Window& window, const std::string& filter) {
  std::optional<std::string> chosen = window.ChooseFileName(filter);
  if (!chosen || chosen->empty()) return std::nullopt;
  return TakeChosenFile(*chosen);
}

std::string TakeChosenFile(const std::string& chosen) {
  std::string path = AbsolutePath(chosen);
  std::string folder = FolderPart(path);
  // A file directly under the root has an empty folder part, so the root itself is entered.
  EnterDirectory(folder.empty() ? std::string(1, kPathSeparator) : folder);
  return path;
}

}  // namespace cutimage
