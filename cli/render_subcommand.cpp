/*
 * Builds cutimage-cli render on CLI11 and prints what RenderText returns. The options fill a
 * shared RenderOptions. The returned function checks the configuration folder and renders, then
 * Print writes the notes, and after them the problem or the picture's figures. The drawing itself
 * is left to RenderText; this file decides only what goes to standard output, what goes to
 * standard error, and the exit status.
 */
#include "cli/render_subcommand.h"

#include <cstdio>
#include <memory>
#include <string>

#include "cli/config_files.h"
#include "cli/exit_status.h"
#include "pipeline/render_command.h"
#include "platform/console.h"

namespace cutimage {
namespace {

constexpr const char* kCommandName = "cutimage-cli render";

// Notes on standard error, the problem after them; the picture's figures on
// standard output.
int Print(const RenderOptions& options, const RenderOutcome& outcome) {
  // Notes print even when the outcome failed, before its problem, so warnings gathered along the
  // way still show.
  for (const std::string& note : outcome.notes) WriteLine(stderr, std::string(kCommandName) + ": " + note);
  // A failure prints no figures and gives status 1.
  if (!outcome.ok()) {
    WriteLine(stderr, *outcome.problem);
    return kExitFailed;
  }
  // "line" for exactly one row, "lines" for any other count, including 0.
  const std::string lines = std::to_string(outcome.lines) + (outcome.lines == 1 ? " line" : " lines");
  WriteLine(stdout, options.image + ": " + lines + ", " + std::to_string(outcome.characters) + " characters, " +
                        std::to_string(outcome.width) + " x " + std::to_string(outcome.height) + " pixels (" +
                        (outcome.proportional ? "proportional" : "fixed") + ", cells of " +
                        std::to_string(outcome.cellWidth) + " x " + std::to_string(outcome.cellHeight) + ")");
  return kExitOk;
}

}  // namespace

std::function<std::optional<int>()> AddRenderSubcommand(CLI::App& app) {
  // Shared by the option bindings, the --no-kerning callback and the returned function, so it
  // lives as long as the longest of them.
  auto options = std::make_shared<RenderOptions>();
  CLI::App* command = app.add_subcommand(
      "render", "Draw a text with a sheet's character map and font data files into a PNG picture, with the "
                "device's own text drawer");
  command->add_option("map", options->map,
                      "The character map OUT.txt that sheet wrote; the font data files OUT000.bin (OUT001.bin, "
                      "...) lie beside it")
      ->required();
  CLI::Option* text = command->add_option("--text", options->text, "The text, UTF-8");
  CLI::Option* textFile =
      command->add_option("--text-file", options->textFile, "A UTF-8 text file: each line drawn as a row");
  text->excludes(textFile);
  command->add_flag("--fixed", options->fixed, "Every character a cell wide (default: the map's advances)");
  // The flag takes no value: kerning stays on unless this callback runs and clears it.
  command->add_flag_callback("--no-kerning", [options] { options->kerning = false; },
                             "Leave out the map's kerning (default: the pairs it kerns, like AV, sit closer)");
  command->add_option("--scale", options->scale, "Each pixel as a square of N x N (default 1)")
      ->check(CLI::Range(1, kMaxRenderScale));
  command->add_option("--config-dir", options->configDir,
                      "Folder of CutImage.ini, whose palette colours the picture (default: the current directory; "
                      "without a palette, greys from black to white)");
  CLI::Option* over = command->add_option(
      "--over", options->over,
      "A PNG picture (a frame of the camera) to draw the text onto a copy of: code 0 lets it show, it keeps its size");
  // --at is accepted only together with --over, the picture it places the text on.
  command->add_option("--at", options->at, "X,Y: the text's top left corner on that picture (default 0,0)")
      ->needs(over);
  command->add_option("image", options->image, "The PNG picture to write")->required();
  // Throws CLI11's RequiredError, as a required option would, when neither --text nor --text-file
  // was given.
  command->callback([text, textFile] {
    if (text->count() == 0 && textFile->count() == 0) throw CLI::RequiredError("--text or --text-file");
  });
  command->footer(
      "A row is one cell high and as wide as its advances and the map's kerning (with --fixed: characters x cell\n"
      "width, no kerning); pixels of code 0 are the background. Characters the map lacks are drawn as U+FFFD,\n"
      "else '?', else left out.\n"
      "\n"
      "Examples:\n"
      "  A text in the glyphs of the map cjk.txt and its font data files cjk000.bin, ...:\n"
      "    cutimage-cli render cjk.txt --text \"Hello, 世界\" hello.png\n"
      "  The same, every character a cell wide, each pixel a square of 4 x 4:\n"
      "    cutimage-cli render cjk.txt --text \"Hello, 世界\" --fixed --scale 4 hello-fixed.png\n"
      "  A title in DejaVu Sans's glyphs without their kerning, to compare with the kerned one:\n"
      "    cutimage-cli render menu.txt --text \"AVATAR To Tyre.\" --no-kerning title-loose.png\n"
      "  Each line of a text file a row, in the palette of firmware/CutImage.ini:\n"
      "    cutimage-cli render menu.txt --text-file menu-texts.txt --config-dir firmware menu.png\n"
      "  The text over a frame of the camera, 40 pixels from its left and 300 from its top:\n"
      "    cutimage-cli render osd.txt --text \"ISO 800  1/60\" --over frame.png --at 40,300 frame-osd.png\n");
  return [command, options]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    // The folder is checked before the text is drawn, so a wrong --config-dir fails at once.
    if (!ConfigFolderOpens(options->configDir)) return kExitFailed;
    return Print(*options, RenderText(*options));
  };
}

}  // namespace cutimage
