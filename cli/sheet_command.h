// cutimage-cli sheet: renders a font's characters into a glyph sheet the cut reads,
// with the character map beside it.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>

namespace cutimage {

// Adds the subcommand "sheet" to app. The function returned runs it once app has
// parsed the command line and returns its exit status, or nothing when the command
// line named another subcommand. programName starts the cut command line it prints.
std::function<std::optional<int>()> AddSheetCommand(CLI::App& app, std::string programName);

}  // namespace cutimage
