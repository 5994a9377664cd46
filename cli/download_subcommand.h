// cutimage-cli download: DownToFlash with a file and sector named on the command
// line, or a file of section DownLoad of CutImage.ini.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>

namespace cutimage {

// Adds the subcommand "download" to app. The function returned runs it once app
// has parsed the command line and returns its exit status (0, or 1 when the
// device did not take the file), or nothing when the command line named another
// subcommand.
std::function<std::optional<int>()> AddDownloadSubcommand(CLI::App& app);

}  // namespace cutimage
