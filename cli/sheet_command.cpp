/*
 * Registers the "sheet" subcommand with CLI11, binding each flag to a field of one shared
 * SheetOptions. CLI11 fills those fields while parsing. The subcommand's callback then checks the
 * one rule no single option can express and records which optional flags appeared. The function
 * handed back runs afterwards: it returns nothing when another subcommand was named; otherwise it
 * checks the configuration folder and runs RunSheet through a CliWindow, turning its result into
 * exit status 0 or 1.
 */
#include "cli/sheet_command.h"

#include <memory>
#include <utility>

#include "cli/cli_window.h"
#include "cli/config_files.h"
#include "fontsheet/font_face.h"
#include "pipeline/sheet_command.h"

namespace cutimage {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;

}  // namespace

std::function<std::optional<int>()> AddSheetCommand(CLI::App& app, std::string programName) {
  // Held by a shared pointer because CLI11 writes into these fields during parsing, after this
  // function has returned; the callback and the returned function both keep it alive.
  auto options = std::make_shared<SheetOptions>();
  options->programName = std::move(programName);
  CLI::App* command = app.add_subcommand(
      "sheet", "Render a font's characters into a glyph sheet OUT.bmp for the cut, with its character map "
               "(OUT.txt, OUT_map.c, OUT_map.h)");
  command->add_option("output", options->output, "The sheet to write, a 16-colour bitmap (OUT.bmp)")->required();
  // With extra arguments refused, each --font takes exactly one path, so several fonts need the
  // flag repeated, and a trailing OUT.bmp is left for the positional output.
  command->add_option("--font", options->fonts, "A TrueType, OpenType, BDF or PCF font; again for fallback fonts")
      ->required()
      ->allow_extra_args(false);
  command->add_option("--size", options->size, "Pixels a line, 1 to 255; a bitmap font needs a strike of it")
      ->required();
  CLI::Option* chars = command->add_option(
      "--chars", options->chars, "Code points and ranges, comma separated: 0x20-0x7E,0x4E00-0x9FFF,U+3000,65");
  CLI::Option* charsFile = command->add_option(
      "--chars-file", options->charsFile, "A UTF-8 text: its distinct characters, in the order they first appear");
  command->add_option("--cols", options->cols, "Glyphs a row (default 16)");
  command->add_option("--cell", options->cell,
                      "WIDTHxHEIGHT of a cell (default: the widest advance, and ascender + descender)");
  command->add_option("--bits", options->bits, "1: monochrome (ink at entry 1); 2 or 4: anti-aliased (ink at 3 or 15)")
      ->check(CLI::IsMember({1, 2, 4}));
  CLI::Option* configDir =
      command->add_option("--config-dir", options->configDir, "Folder of CutImage.ini (default: the current directory)");
  command->add_option("--threads", options->threads, "Rendering threads (default: one a core)")
      ->check(CLI::Range(1, 1024));
  command->add_flag("--strict", options->strict, "Refuse characters no font has (nothing written)");
  command->footer(
      "Examples:\n"
      "  GNU Unifont at 16 pixels: ASCII, the CJK punctuation, the CJK block and the full-width forms:\n"
      "    cutimage-cli sheet --font /usr/share/fonts/opentype/unifont/unifont.otf --size 16 "
      "--chars 0x20-0x7E,0x3000-0x3029,0x4E00-0x9FFF,0xFF01-0xFF5E cjk.bmp\n"
      "  Only the characters of a menu's texts, anti-aliased at 2 bits:\n"
      "    cutimage-cli sheet --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --size 14 "
      "--chars-file menu.txt --bits 2 menu_glyphs.bmp\n"
      "  A menu in several scripts: DejaVu Sans, and Unifont for the characters DejaVu Sans lacks:\n"
      "    cutimage-cli sheet --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "
      "--font /usr/share/fonts/opentype/unifont/unifont.otf --size 16 --chars-file menu.txt menu_glyphs.bmp\n");
  command->callback([=] {
    // Neither flag is marked required because either one suffices; throwing RequiredError here
    // makes CLI11 report the pair as missing, like any required option.
    if (chars->count() == 0 && charsFile->count() == 0) throw CLI::RequiredError("--chars or --chars-file");
    // count() tells whether the flag appeared at all, which the field's value alone cannot show.
    options->charsGiven = chars->count() > 0;
    options->configDirGiven = configDir->count() > 0;
  });
  return [command, options]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    // A folder that does not open ends the run with status 1 before any sheet is rendered.
    if (!ConfigFolderOpens(options->configDir)) return kExitFailed;
    CliWindow window;
    return RunSheet(window, *options) ? kExitOk : kExitFailed;
  };
}

}  // namespace cutimage
