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
  for (const std::string& note : outcome.notes) WriteLine(stderr, std::string(kCommandName) + ": " + note);
  if (!outcome.ok()) {
    WriteLine(stderr, *outcome.problem);
    return kExitFailed;
  }
  const std::string lines = std::to_string(outcome.lines) + (outcome.lines == 1 ? " line" : " lines");
  WriteLine(stdout, options.image + ": " + lines + ", " + std::to_string(outcome.characters) + " characters, " +
                        std::to_string(outcome.width) + " x " + std::to_string(outcome.height) + " pixels (" +
                        (outcome.proportional ? "proportional" : "fixed") + ", cells of " +
                        std::to_string(outcome.cellWidth) + " x " + std::to_string(outcome.cellHeight) + ")");
  return kExitOk;
}

}  // namespace

std::function<std::optional<int>()> AddRenderSubcommand(CLI::App& app) {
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
  command->add_option("--scale", options->scale, "Each pixel as a square of N x N (default 1)")
      ->check(CLI::Range(1, kMaxRenderScale));
  command->add_option("--config-dir", options->configDir,
                      "Folder of CutImage.ini, whose palette colours the picture (default: the current directory; "
                      "without a palette, greys from black to white)");
  command->add_option("image", options->image, "The PNG picture to write")->required();
  command->callback([text, textFile] {
    if (text->count() == 0 && textFile->count() == 0) throw CLI::RequiredError("--text or --text-file");
  });
  command->footer(
      "A row is one cell high and as wide as its advances (with --fixed: characters x cell width); pixels of code\n"
      "0 are the background. Characters the map lacks are drawn as U+FFFD, else '?', else left out.\n"
      "\n"
      "Examples:\n"
      "  A text in the glyphs of the map cjk.txt and its font data files cjk000.bin, ...:\n"
      "    cutimage-cli render cjk.txt --text \"Hello, 世界\" hello.png\n"
      "  The same, every character a cell wide, each pixel a square of 4 x 4:\n"
      "    cutimage-cli render cjk.txt --text \"Hello, 世界\" --fixed --scale 4 hello-fixed.png\n"
      "  Each line of a text file a row, in the palette of firmware/CutImage.ini:\n"
      "    cutimage-cli render menu.txt --text-file menu-texts.txt --config-dir firmware menu.png\n");
  return [command, options]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    if (!ConfigFolderOpens(options->configDir)) return kExitFailed;
    return Print(*options, RenderText(*options));
  };
}

}  // namespace cutimage
