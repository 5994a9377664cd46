/*
 * Checks that the configuration folder opens and prints the reason to standard error when it does
 * not.
 */
#include "cli/config_files.h"

#include <cstdio>
#include <optional>

#include "pipeline/config_folder.h"
#include "platform/console.h"

namespace cutimage {

bool ConfigFolderOpens(const std::string& folder) {
  const Status opens = CheckConfigFolder(folder);
  if (!opens) {
    WriteLine(stderr, opens.error());
    return false;
  }
  // A palette note is only printed: the folder still counts as opening.
  if (std::optional<std::string> note = UnreadablePaletteConfigNote(folder)) WriteLine(stderr, *note);
  return true;
}

}  // namespace cutimage
