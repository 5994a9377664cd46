// cutimage-cli export: a sheet's font (its character map and the font data files
// beside it) as a BDF font or an Arduino GFX font header, for other toolchains.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>

namespace cutimage {

// Adds the subcommand "export" to app. The function returned runs it once app has
// parsed the command line and returns its exit status (0, or 1 when nothing was
// written), or nothing when the command line named another subcommand.
std::function<std::optional<int>()> AddExportSubcommand(CLI::App& app);

}  // namespace cutimage
