// cutimage-cli cut: the CutImage button on a source named on the command line.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>

namespace cutimage {

// Adds the subcommand "cut" to app. The function returned runs it once app has
// parsed the command line and returns its exit status (0, or 1 when the cut
// failed), or nothing when the command line named another subcommand.
std::function<std::optional<int>()> AddCutSubcommand(CLI::App& app);

}  // namespace cutimage
