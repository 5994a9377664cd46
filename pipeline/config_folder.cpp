/*
 * Checks for a command run without the window: whether the configuration folder is a folder,
 * whether its palette file is readable, and whether a named configuration file opens. Each failure
 * is reported as text that names the path and the system's reason.
 */
#include "pipeline/config_folder.h"

#include <cerrno>
#include <optional>

#include "platform/file_io.h"
#include "image/palette.h"
#include "platform/file_system.h"
#include "platform/profile.h"

namespace cutimage {

Status CheckConfigFolder(const std::string& folder) {
  const std::optional<FileFacts> facts = StatFile(folder);
  if (facts && facts->folder) return {};
  // A path that exists but is not a folder is reported as ENOTDIR. A missing one keeps the errno
  // its stat left.
  const int error = facts ? ENOTDIR : errno;
  return Fail("Can not open the configuration folder " + folder + ": " + FileErrorText(error));
}

std::optional<std::string> UnreadablePaletteConfigNote(const std::string& folder) {
  const std::string path = ConfigFilePath(folder);
  const std::optional<std::string> problem = ProfileFileProblem(path);
  // Both a missing file and a readable file give no note.
  if (!problem) return std::nullopt;
  return "Can not read the configuration file " + path + ": " + *problem + ". The default palette is used.";
}

Status CheckConfigFileReadable(const std::string& path) {
  // This errno comes from the open that just failed.
  if (FileOpensForReading(path)) return {};
  return Fail("Can not read the configuration file " + path + ": " + FileErrorText(errno));
}

}  // namespace cutimage
