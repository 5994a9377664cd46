// cutimage-cli render: a text drawn with a sheet's character map and font data
// files by the device's own text drawer, into a PNG picture.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>

namespace cutimage {

// Adds the subcommand "render" to app. The function returned runs it once app has
// parsed the command line and returns its exit status (0, or 1 when nothing was
// written), or nothing when the command line named another subcommand.
std::function<std::optional<int>()> AddRenderSubcommand(CLI::App& app);

}  // namespace cutimage
