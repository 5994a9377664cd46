// cutimage-cli sheet: renders a font's characters into a glyph sheet the cut reads,
// with the character map beside it, and prints the cut command line that cuts it.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>

namespace cutimage {

// Adds the subcommand "sheet" to app. The function returned runs it once app has
// parsed the command line and returns its exit status (0, or 1 when nothing was
// written), or nothing when the command line named another subcommand.
// programName starts the cut command line it prints.
std::function<std::optional<int>()> AddSheetSubcommand(CLI::App& app, std::string programName);

}  // namespace cutimage
