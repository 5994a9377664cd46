/*
 * Registers the cut subcommand. Its options write straight into one shared CutOptions, and the
 * closure it returns is called after the parse. The closure returns nothing unless cut was the
 * subcommand parsed; otherwise it turns the two split flags into an optional answer and runs
 * CutFile with a console window. The shared pointer keeps the options alive after this function
 * returns, because the CLI11 bindings and the closure both refer to them.
 */
#include "cli/cut_subcommand.h"

#include <memory>
#include <string>

#include "cli/cli_window.h"
#include "cli/exit_status.h"
#include "pipeline/file_commands.h"

namespace cutimage {
namespace {

// split and noSplit are kept apart so that giving neither flag can be told from --no-split.
// configDir defaults to the current directory.
struct CutOptions {
  std::string source;
  CutRequest request;
  bool split = false;
  bool noSplit = false;
  std::string configDir = ".";
};

}  // namespace

std::function<std::optional<int>()> AddCutSubcommand(CLI::App& app) {
  auto options = std::make_shared<CutOptions>();
  CutRequest& request = options->request;
  CLI::App* command = app.add_subcommand("cut", "Cut the glyph grid out of SOURCE.bmp (the CutImage button)");
  command->add_option("source", options->source, "The 16-colour source bitmap (SourceFile)")->required();
  command->add_option("--width", request.Grid.FontWidth, "Glyph width in pixels, 1 to 255 (FontWidth)")->required();
  command->add_option("--height", request.Grid.FontHeight, "Glyph height in pixels, 1 to 255 (FontHeight)")->required();
  command->add_option("--cols", request.Grid.ColNum, "Glyphs per row (Col Num)")->required();
  command->add_option("--rows", request.Grid.RowNum, "Rows of glyphs (Row Num)")->required();
  // Both offsets default to 0, so a grid that starts at the sheet's top-left corner needs neither
  // option.
  command->add_option("--offset-x", request.OffsetX, "First column of the grid, even (Offset X)")->default_val(0);
  command->add_option("--offset-y", request.OffsetY, "First row of the grid, from the top (Offset Y)")->default_val(0);
  // Only 1, 2 or 4 pass the check. --bits 3, for example, fails the parse as a usage error, and 4
  // is used when the option is absent.
  command->add_option("--bits", request.Bits, "Bits per pixel of the font data (1Bit, 2Bits, 4Bits)")
      ->check(CLI::IsMember({1, 2, 4}))
      ->default_val(4);
  command->add_flag("--compress", request.Compress, "Run-length code the font data (Compress)");
  CLI::Option* split = command->add_flag("--split", options->split,
                                         "More than 256 glyphs: files of at most 256 glyphs (default; "
                                         "answers Yes to \"Is the length of the target bin file "
                                         "limited in 256 ?\")");
  CLI::Option* noSplit =
      command->add_flag("--no-split", options->noSplit, "More than 256 glyphs: one file (answers No)");
  // Giving both flags is rejected at parse time, so the closure never sees split and noSplit both
  // set.
  split->excludes(noSplit);
  command->add_option("--config-dir", options->configDir, "Folder of CutImage.ini (default: the current directory)");
  command->footer(
      "Examples:\n"
      "  The sample sheet, 6 rows of 16 glyphs of 16 x 16 pixels, at 1 bit and run-length coded:\n"
      "    cutimage-cli cut samples/glyphs.bmp --width 16 --height 16 --cols 16 --rows 6 --bits 1 --compress "
      "--config-dir samples\n"
      "  The 1327 rows of 16 glyphs that the sheet command drew from Unifont, in files of 256 glyphs:\n"
      "    cutimage-cli cut cjk.bmp --width 16 --height 16 --cols 16 --rows 1327 --bits 1 --split --compress\n");
  return [command, options]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    // With neither flag, split stays empty; --split gives true, and --no-split gives false.
    std::optional<bool> split;  // neither: the window's question answers
    if (options->split || options->noSplit) split = options->split;
    CliWindow window;
    return CutFile(window, options->source, options->request, options->configDir, split) ? kExitOk : kExitFailed;
  };
}

}  // namespace cutimage
