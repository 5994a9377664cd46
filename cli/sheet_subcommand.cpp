#include "cli/sheet_subcommand.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>

#include "cli/config_files.h"
#include "cli/exit_status.h"
#include "fontdata/font_header.h"
#include "fontdata/sheet_writers.h"
#include "pipeline/sheet_command.h"
#include "platform/console.h"

namespace cutimage {
namespace {

struct SheetFlags {
  SheetOptions options;
  std::string programName;
  bool configDirGiven = false;
};

// A word as the shell reads it back: quoted when it holds anything but safe characters.
// On Windows the command prompt's: backslashes are safe, quotes are double (no file
// name holds one).
std::string ShellWord(const std::string& word) {
  const std::string safeCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+./,:=@%";
#ifdef _WIN32
  if (!word.empty() && word.find_first_not_of(safeCharacters + "\\") == std::string::npos) return word;
  return '"' + word + '"';
#else
  if (!word.empty() && word.find_first_not_of(safeCharacters) == std::string::npos) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
#endif
}

// The command line that cuts the sheet, as the user typed its output (and its
// configuration folder, when given).
std::string CutCommandLine(const SheetFlags& flags, const SheetOutcome& outcome) {
  const CutRequest cut = outcome.Cut();
  std::string line = ShellWord(flags.programName) + " cut " + ShellWord(flags.options.output) + " --width " +
                     std::to_string(cut.Grid.FontWidth) + " --height " + std::to_string(cut.Grid.FontHeight) +
                     " --cols " + std::to_string(cut.Grid.ColNum) + " --rows " + std::to_string(cut.Grid.RowNum) +
                     " --offset-x " + std::to_string(cut.OffsetX) + " --offset-y " + std::to_string(cut.OffsetY) +
                     " --bits " + std::to_string(cut.Bits);
  if (GlyphTotal(cut.Grid) > kMaxGlyphsPerSeriesFile) line += " --split";
  if (flags.configDirGiven) line += " --config-dir " + ShellWord(flags.options.configDir);
  return line;
}

// The flag a refusal is about, or nothing.
const char* FlagOf(SheetOption option) {
  switch (option) {
    case SheetOption::None: return nullptr;
    case SheetOption::Size: return "--size";
    case SheetOption::Cell: return "--cell";
    case SheetOption::Columns: return "--cols";
    case SheetOption::Chars: return "--chars";
  }
  return nullptr;
}

// "--size: the size must be ...": the problem after the flag it is about.
std::string RefusalText(const SheetProblem& problem) {
  const char* flag = FlagOf(problem.option);
  if (flag == nullptr || problem.text.empty()) return problem.text;
  std::string text = problem.text;
  text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
  return std::string(flag) + ": " + text;
}

// The warnings on standard error; then the refusal there, or the report and the
// cut command line on standard output.
int Print(const SheetFlags& flags, const SheetOutcome& outcome) {
  for (const std::string& warning : outcome.warnings) WriteLine(stderr, warning);
  if (!outcome.ok()) {
    WriteLine(stderr, RefusalText(*outcome.problem));
    return kExitFailed;
  }
  WriteLine(stdout, SheetReport(outcome, flags.options.fonts));
  WriteLine(stdout, CutCommandLine(flags, outcome));
  return kExitOk;
}

}  // namespace

std::function<std::optional<int>()> AddSheetSubcommand(CLI::App& app, std::string programName) {
  auto flags = std::make_shared<SheetFlags>();
  flags->programName = std::move(programName);
  SheetOptions* options = &flags->options;
  CLI::App* command = app.add_subcommand(
      "sheet", "Render a font's characters into a glyph sheet OUT.bmp for the cut, with its character map "
               "(OUT.txt, OUT_map.c, OUT_map.h)");
  command->add_option("output", options->output, "The sheet to write, a 16-colour bitmap (OUT.bmp)")->required();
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
  command->callback([flags, chars, charsFile, configDir] {
    if (chars->count() == 0 && charsFile->count() == 0) throw CLI::RequiredError("--chars or --chars-file");
    flags->options.charsGiven = chars->count() > 0;
    flags->configDirGiven = configDir->count() > 0;
  });
  return [command, flags]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    if (!ConfigFolderOpens(flags->options.configDir)) return kExitFailed;
    return Print(*flags, MakeSheet(flags->options));
  };
}

}  // namespace cutimage
