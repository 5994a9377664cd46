// The configuration folder of cutimage-cli (--config-dir, where the window would
// have its start-up folder).
#pragma once

#include <string>

namespace cutimage {

// Whether folder is a folder; when not, says why on standard error, as it says
// why a CutImage.ini there cannot be read.
bool ConfigFolderOpens(const std::string& folder);

}  // namespace cutimage
