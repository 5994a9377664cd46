// cutimage-cli place: pictures (PNG, BMP, SVG) drawn into cells of a glyph sheet,
// the character map updated beside it; prints where each went and the cut command
// line that cuts the sheet.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>

namespace cutimage {

// Adds the subcommand "place" to app. The function returned runs it once app has
// parsed the command line and returns its exit status (0, or 1 when nothing was
// written), or nothing when the command line named another subcommand.
// programName starts the cut command line it prints.
std::function<std::optional<int>()> AddPlaceSubcommand(CLI::App& app, std::string programName);

}  // namespace cutimage
