/*
 * Registers the export subcommand. It fills an ExportOptions with the map path and the --bdf and
 * --gfx targets, and after the parse it calls ExportSheetFont once. A failed export prints its
 * problem to standard error and exits with the failure status. A successful one prints a glyph
 * count for each output asked for.
 */
#include "cli/export_subcommand.h"

#include <cstdio>
#include <memory>
#include <string>

#include "cli/exit_status.h"
#include "pipeline/export_command.h"
#include "platform/console.h"

namespace cutimage {

std::function<std::optional<int>()> AddExportSubcommand(CLI::App& app) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* command = app.add_subcommand(
      "export", "Write a sheet's 1-bit font as a BDF font or an Arduino GFX font header, for other toolchains");
  command->add_option("map", options->map,
                      "The character map OUT.txt that sheet wrote; the font data files OUT000.bin (...) that the "
                      "cut wrote and OUT_map.h lie beside it")
      ->required();
  CLI::Option* bdf = command->add_option("--bdf", options->bdf, "The BDF 2.1 font to write (OUT.bdf)");
  CLI::Option* gfx = command->add_option(
      "--gfx", options->gfx, "The Arduino GFX font header to write (OUT.h); the characters must be one run");
  // Each output is optional on its own, but at least one is required. The check throws during the
  // parse, so the command ends as a usage error.
  command->callback([bdf, gfx] {
    if (bdf->count() == 0 && gfx->count() == 0) throw CLI::RequiredError("--bdf or --gfx");
  });
  command->footer(
      "Examples:\n"
      "  A sheet of DejaVu Sans, cut at 1 bit, as a BDF font that sheet reads back into the same sheet:\n"
      "    cutimage-cli export ascii.txt --bdf ascii.bdf\n"
      "  The same characters as a font for the Arduino GFX library:\n"
      "    cutimage-cli export ascii.txt --gfx ascii_gfx.h\n");
  return [command, options]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    const ExportOutcome outcome = ExportSheetFont(*options);
    if (!outcome.ok()) {
      WriteLine(stderr, *outcome.problem);
      return kExitFailed;
    }
    // An output not asked for is an empty path and is skipped. With only --bdf ascii.bdf, a single
    // line "ascii.bdf: N glyphs" is printed.
    for (const std::string& file : {options->bdf, options->gfx}) {
      if (!file.empty()) WriteLine(stdout, file + ": " + std::to_string(outcome.glyphs) + " glyphs");
    }
    return kExitOk;
  };
}

}  // namespace cutimage
