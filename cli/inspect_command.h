// cutimage-cli inspect: font data files' headers in words, their sizes and any
// damage, their glyphs as text or as one picture.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace cutimage {

struct InspectOptions {
  std::vector<std::string> files;
  bool ascii = false;
  int64_t glyph = -1;  // --glyph N, with --ascii
  bool json = false;
  std::string png;     // --png OUT.png
  int cols = 16;
  int scale = 4;
  std::string configDir = ".";
};

// Adds the subcommand "inspect" to app, its options bound to options.
CLI::App* AddInspectCommand(CLI::App& app, InspectOptions& options);

// Runs it once the command line is parsed: the exit status (0, or 1 when a file
// could not be read or is damaged, a glyph asked for is missing, or the picture
// could not be written; every file is inspected all the same).
int RunInspect(const InspectOptions& options);

}  // namespace cutimage
