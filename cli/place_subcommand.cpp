/*
 * Builds cutimage-cli place on CLI11. The options fill a shared PlaceFlags. The callback that
 * CLI11 runs once the subcommand is parsed turns the flags needing translation into PlaceOptions
 * fields. The returned function then checks the configuration folder and runs PlacePictures. On
 * success it prints the placement report and a cut command line for the sheet; on failure it
 * prints only the problem, on standard error.
 */
#include "cli/place_subcommand.h"

#include <memory>
#include <utility>

#include "cli/config_files.h"
#include "cli/cut_line.h"
#include "cli/exit_status.h"
#include "pipeline/place_command.h"
#include "platform/console.h"

namespace cutimage {
namespace {

// Holds the values that PlaceOptions does not take as given: the dithering name, the cell, the
// three scaling switches and whether --config-dir was typed; the callback turns them into options.
// programName starts the printed cut command line.
struct PlaceFlags {
  PlaceOptions options;
  std::string programName;
  std::string dithering = "none";
  // Copied to options.cell only when --cell was given, so a typed 0 is told apart from no cell.
  int64_t cell = 0;
  bool fit = false, stretch = false, none = false;
  bool configDirGiven = false;
};

}  // namespace

std::function<std::optional<int>()> AddPlaceSubcommand(CLI::App& app, std::string programName) {
  auto flags = std::make_shared<PlaceFlags>();
  flags->programName = std::move(programName);
  PlaceOptions* options = &flags->options;
  CLI::App* command = app.add_subcommand(
      "place", "Draw pictures (PNG, BMP, SVG) into cells of a glyph sheet SHEET.bmp, adding their characters to "
               "its character map (SHEET.txt, SHEET_map.c, SHEET_map.h)");
  command->add_option("sheet", options->sheet, "The sheet, a 16-colour bitmap; made when it does not exist")
      ->required();
  command->add_option("pictures", options->pictures, "PNG, BMP or SVG pictures, one a cell");
  CLI::Option* cell = command->add_option(
      "--cell", flags->cell, "The cell of the first picture, counted from 0 along the rows; the next ones follow it");
  command->add_option("--char", options->codePoint,
                      "The character of the first picture (U+E000), added to the map when it is not there; the "
                      "next ones take the characters after it");
  command->add_option("--list", options->list,
                      "A list of pictures, one a line: \"U+E000 battery.svg\", \"CELL 42 rec.png\" or a picture "
                      "alone (the next free cell); paths relative to the list; # comments");
  CLI::Option* fit = command->add_flag("--fit", flags->fit,
                                       "Scale each picture to fill the cell with its aspect kept, centred "
                                       "(the default for SVG)");
  CLI::Option* stretch = command->add_flag("--stretch", flags->stretch, "Scale each picture to the cell's size");
  CLI::Option* none = command->add_flag(
      "--none", flags->none, "Draw each picture pixel for pixel, centred; refuse one larger than the cell "
                             "(the default for PNG and BMP)");
  // At most one scaling switch is allowed; with none of them, options.scaling keeps the value
  // PlaceOptions starts it with.
  fit->excludes(stretch)->excludes(none);
  stretch->excludes(none);
  command->add_option("--alpha-threshold", options->alphaThreshold,
                      "Pixels of less alpha, in percent, are transparent: entry 0 (default 50)")
      ->check(CLI::Range(0, 100));
  command->add_option("--threshold", options->threshold,
                      "At 1 bit: the lightness in percent from which a pixel takes the lighter entry (default 50)")
      ->check(CLI::Range(0, 100));
  command->add_option("--dither", flags->dithering, "none (default), floyd-steinberg, atkinson or bayer4")
      ->check(CLI::IsMember({"none", "floyd-steinberg", "atkinson", "bayer4"}));
  command->add_flag("--invert", options->invert, "Turn the pictures' colours round (light for dark)");
  command->add_flag("--over", options->over,
                    "Draw over what the cell holds, keeping it under transparent pixels (default: replace the cell)");
  command->add_option("--cell-size", options->cellSize, "A new sheet's WIDTHxHEIGHT of a cell");
  // Captured together with --bits, so the callback can tell a grid that was typed from the
  // defaults.
  CLI::Option* cols = command->add_option("--cols", options->cols, "A new sheet's cells a row (default 16)")
                          ->check(CLI::Range(1, 65535));
  CLI::Option* bits = command->add_option("--bits", options->bits, "A new sheet's bit depth: 1, 2 or 4 (default 1)")
                          ->check(CLI::IsMember({1, 2, 4}));
  CLI::Option* configDir = command->add_option(
      "--config-dir", options->configDir, "Folder of CutImage.ini, whose palette colours a new sheet (default: the "
                                          "current directory)");
  command->footer(
      "Examples:\n"
      "  A battery icon as character U+E000 of a menu's sheet, which render and the firmware then draw inline:\n"
      "    cutimage-cli place menu_glyphs.bmp --char U+E000 battery.svg\n"
      "  An icon set from a list into a new sheet of 16 x 16 cells at 2 bits:\n"
      "    cutimage-cli place status.bmp --list icons.txt --cell-size 16x16 --bits 2 --fit\n"
      "  A logo shrunk into cell 42, dithered:\n"
      "    cutimage-cli place status.bmp --cell 42 --fit --dither floyd-steinberg logo.png\n");
  // Runs as CLI11 finishes parsing the subcommand, so before the returned function; count() tells
  // a typed option from one left at its default.
  command->callback([flags, cell, fit, stretch, none, configDir, cols, bits] {
    PlaceOptions& options = flags->options;
    if (cell->count() > 0) options.cell = flags->cell;
    // At most one of these three holds, since the excludes above refuse two of them together.
    if (fit->count() > 0) options.scaling = PictureScaling::Fit;
    if (stretch->count() > 0) options.scaling = PictureScaling::Stretch;
    if (none->count() > 0) options.scaling = PictureScaling::None;
    // The name is one of the four that IsMember allows, so ParseDithering sees only those.
    ParseDithering(flags->dithering, options.dithering);
    // Only a typed --config-dir goes into the printed cut command line; the default "." is left
    // out of it.
    flags->configDirGiven = configDir->count() > 0;
    // The grid counts as given whenever --cols or --bits is typed, even at its default value, as
    // in --bits 1.
    options.gridGiven = cols->count() > 0 || bits->count() > 0;
  });
  return [command, flags]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    // The folder is checked before any picture is read or the sheet is touched.
    if (!ConfigFolderOpens(flags->options.configDir)) return kExitFailed;
    const PlaceOutcome outcome = PlacePictures(flags->options);
    // A failure prints only the problem, with neither the report nor the cut line.
    if (!outcome.ok()) {
      WriteLine(stderr, *outcome.problem);
      return kExitFailed;
    }
    WriteLine(stdout, PlaceReport(outcome));
    // An empty folder argument leaves --config-dir out of the printed line.
    WriteLine(stdout, CutCommandLine(flags->programName, flags->options.sheet, outcome.Cut(),
                                     flags->configDirGiven ? flags->options.configDir : std::string()));
    return kExitOk;
  };
}

}  // namespace cutimage
