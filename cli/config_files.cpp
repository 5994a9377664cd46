#include "cli/config_files.h"

#include <cstdio>

#include "pipeline/config_folder.h"
#include "platform/console.h"

namespace cutimage {

bool ConfigFolderOpens(const std::string& folder) {
  const Status opens = CheckConfigFolder(folder);
  if (!opens) WriteLine(stderr, opens.error());
  return opens.ok();
}

}  // namespace cutimage
