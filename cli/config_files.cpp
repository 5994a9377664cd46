#include "cli/config_files.h"

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/file_system.h"

namespace cutimage {

bool ConfigFolderOpens(const std::string& folder) {
  const std::optional<FileFacts> facts = StatFile(folder);
  if (facts && facts->folder) return true;
  const int error = facts ? ENOTDIR : errno;
  WriteLine(stderr, "Can not open the configuration folder " + folder + ": " + FileErrorText(error));
  return false;
}

void TellWhyConfigFileIsUnreadable(const std::string& path) {
  if (FileOpensForReading(path)) return;
  WriteLine(stderr, "Can not read the configuration file " + path + ": " + FileErrorText(errno));
}

}  // namespace cutimage
