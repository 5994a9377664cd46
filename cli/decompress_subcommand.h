// cutimage-cli decompress: the DeCompress button on a font data file named on the
// command line.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>

namespace cutimage {

// Adds the subcommand "decompress" to app. The function returned runs it once app
// has parsed the command line and returns its exit status (0, or 1 when the file
// was not rewritten), or nothing when the command line named another subcommand.
std::function<std::optional<int>()> AddDecompressSubcommand(CLI::App& app);

}  // namespace cutimage
