/*
 * Registers the decompress subcommand. Once decompress is parsed, the returned closure runs
 * DecompressFile on the named file with a console window; for any other subcommand it returns
 * nothing.
 */
#include "cli/decompress_subcommand.h"

#include <memory>
#include <string>

#include "cli/cli_window.h"
#include "cli/exit_status.h"
#include "pipeline/file_commands.h"

namespace cutimage {
namespace {

struct DecompressOptions {
  std::string file;
  std::string configDir = ".";
};

}  // namespace

std::function<std::optional<int>()> AddDecompressSubcommand(CLI::App& app) {
  // Held by a shared pointer because CLI11 writes the parsed values into it and the closure reads
  // them after this function has returned.
  auto options = std::make_shared<DecompressOptions>();
  CLI::App* command =
      app.add_subcommand("decompress", "Decompress FILE.bin in place and write its C source anew (DeCompress)");
  command->add_option("file", options->file, "A compressed font data file")->required();
  command->add_option("--config-dir", options->configDir, "Folder of CutImage.ini (default: the current directory)");
  command->footer(
      "Examples:\n"
      "  The sample's compressed font data file back to plain pixels, with its C source:\n"
      "    cutimage-cli decompress samples/glyphs000.bin\n");
  return [command, options]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    CliWindow window;
    return DecompressFile(window, options->file, options->configDir) ? kExitOk : kExitFailed;
  };
}

}  // namespace cutimage
