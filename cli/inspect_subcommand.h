// cutimage-cli inspect: font data files' headers in words, their sizes and any
// damage, their glyphs as text or as one picture.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>

namespace cutimage {

// Adds the subcommand "inspect" to app. The function returned runs it once app
// has parsed the command line and returns its exit status (0, or 1 when a file
// could not be read or is damaged, a glyph asked for is missing, or the picture
// could not be written; every file is inspected all the same), or nothing when
// the command line named another subcommand.
std::function<std::optional<int>()> AddInspectSubcommand(CLI::App& app);

}  // namespace cutimage
