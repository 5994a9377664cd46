// The configuration folder of cutimage-cli (--config-dir, where the window would
// have its start-up folder) and the files in it that a command cannot do without.
#pragma once

#include <string>

namespace cutimage {

// Whether folder is a folder; when not, says why on standard error.
bool ConfigFolderOpens(const std::string& folder);

// When the configuration file at path cannot be read, says why on standard error.
void TellWhyConfigFileIsUnreadable(const std::string& path);

}  // namespace cutimage
