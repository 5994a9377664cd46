// The configuration folder a command runs with when no window opened (where the
// window would have its start-up folder), and the files in it a command cannot do
// without: the checks say why one is unusable.
#pragma once

#include <optional>
#include <string>

#include "platform/result.h"

namespace cutimage {

// Fails when folder is no folder, saying why.
Status CheckConfigFolder(const std::string& folder);

// Why the CutImage.ini in folder, which exists, gives no palette, ending in what is
// used instead; nothing when it is missing or readable.
std::optional<std::string> UnreadablePaletteConfigNote(const std::string& folder);

// Fails when the configuration file at path cannot be read, saying why.
Status CheckConfigFileReadable(const std::string& path);

}  // namespace cutimage
