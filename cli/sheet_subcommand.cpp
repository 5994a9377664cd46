/*
 * Registers the "sheet" subcommand with CLI11 and runs it. Flags are bound into a shared
 * SheetFlags, the parse callback enforces the requirements that span two options, and the returned
 * function calls MakeSheet once the command line is parsed. Print then turns the SheetOutcome into
 * output: warnings and any refusal go to standard error, while the report and a ready cut command
 * line go to standard output. A refusal is prefixed with the flag its SheetOption names, so the
 * user sees which argument to change.
 */
#include "cli/sheet_subcommand.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>

#include "cli/config_files.h"
#include "cli/cut_line.h"
#include "cli/exit_status.h"
#include "fontdata/font_header.h"
#include "fontdata/sheet_writers.h"
#include "pipeline/sheet_command.h"
#include "platform/console.h"

namespace cutimage {
namespace {

// Everything the runner needs beyond SheetOptions, shared between the CLI11 bindings, the parse
// callback and the returned function.
struct SheetFlags {
  SheetOptions options;
  std::string programName;
  // Set by the parse callback from the option's count, not from configDir's value.
  bool configDirGiven = false;
};

// The command line that cuts the sheet, as the user typed its output (and its
// configuration folder, when given).
std::string CutCommandLine(const SheetFlags& flags, const SheetOutcome& outcome) {
  // The folder is passed on only when --config-dir appeared, whatever options.configDir holds
  // otherwise.
  return CutCommandLine(flags.programName, flags.options.output, outcome.Cut(),
                        flags.configDirGiven ? flags.options.configDir : std::string());
}

// The flag a refusal is about, or nothing.
const char* FlagOf(SheetOption option) {
  switch (option) {
    case SheetOption::None: return nullptr;
    case SheetOption::Size: return "--size";
    case SheetOption::Cell: return "--cell";
    case SheetOption::Columns: return "--cols";
    case SheetOption::Chars: return "--chars";
    case SheetOption::Ink: return "--ink";
    case SheetOption::Outline: return "--outline";
    case SheetOption::OutlineWidth: return "--outline-width";
    case SheetOption::Shadow: return "--shadow";
    case SheetOption::ShadowOffset: return "--shadow-offset";
    case SheetOption::Encoding: return "--encoding";
    case SheetOption::Raw: return "--raw";
    case SheetOption::RawOrder: return "--raw-order";
    case SheetOption::TextEncoding: return "--text-encoding";
    case SheetOption::KernMin: return "--kern-min";
  }
  // The switch has no default label, so a compiler's switch warning catches an enumerator added
  // without a flag; this return covers values outside the enumerators.
  return nullptr;
}

// "--size: the size must be ...": the problem after the flag it is about.
std::string RefusalText(const SheetProblem& problem) {
  const char* flag = FlagOf(problem.option);
  // Without a flag, or with an empty text, the text is returned as it is; the empty check also
  // keeps text[0] in range.
  if (flag == nullptr || problem.text.empty()) return problem.text;
  std::string text = problem.text;
  // Casting to unsigned char keeps std::tolower defined for bytes above 127, such as a UTF-8 lead
  // byte. Example: Size with "Must be 1 to 255" becomes "--size: must be 1 to 255".
  text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
  return std::string(flag) + ": " + text;
}

// The warnings on standard error; then the refusal there, or the report and the
// cut command line on standard output.
int Print(const SheetFlags& flags, const SheetOutcome& outcome) {
  // Warnings are printed whether or not the sheet was refused, and before the refusal.
  for (const std::string& warning : outcome.warnings) WriteLine(stderr, warning);
  if (!outcome.ok()) {
    // Relies on problem being set whenever ok() is false.
    WriteLine(stderr, RefusalText(*outcome.problem));
    return kExitFailed;
  }
  WriteLine(stdout, SheetReport(outcome, flags.options.fonts));
  // The cut command line comes last, after the report.
  WriteLine(stdout, CutCommandLine(flags, outcome));
  return kExitOk;
}

}  // namespace

std::function<std::optional<int>()> AddSheetSubcommand(CLI::App& app, std::string programName) {
  auto flags = std::make_shared<SheetFlags>();
  flags->programName = std::move(programName);
  // A raw pointer into flags. It stays valid while flags lives, and both the parse callback and
  // the returned function hold flags, so the --no-kerning lambda can capture just this pointer.
  SheetOptions* options = &flags->options;
  CLI::App* command = app.add_subcommand(
      "sheet", "Render a font's characters into a glyph sheet OUT.bmp for the cut, with its character map "
               "(OUT.txt, OUT_map.c, OUT_map.h)");
  command->add_option("output", options->output, "The sheet to write, a 16-colour bitmap (OUT.bmp)")->required();
  command->add_option("--font", options->fonts, "A TrueType, OpenType, BDF or PCF font; again for fallback fonts")
      ->required()
      ->allow_extra_args(false);
  // --size is not marked required() here because --raw can stand in for it; the parse callback
  // checks that rule.
  CLI::Option* size = command->add_option(
      "--size", options->size, "Pixels a line, 1 to 255; a bitmap font needs a strike of it (raw files: their height)");
  CLI::Option* chars = command->add_option(
      "--chars", options->chars, "Code points and ranges, comma separated: 0x20-0x7E,0x4E00-0x9FFF,U+3000,65");
  CLI::Option* charsFile = command->add_option(
      "--chars-file", options->charsFile,
      "A text (UTF-8, or UTF-16 with a byte order mark): its distinct characters, in the order they first appear");
  command->add_option("--text-encoding", options->textEncoding,
                      "The --chars-file's legacy encoding when it has no byte order mark: GBK, BIG5, GB2312 (EUC-CN), "
                      "KSC5601 (EUC-KR), JISX0208 (EUC-JP), ISO8859-5, KOI8-R, ...");
  command->add_option("--encoding", options->encoding,
                      "The encoding of BDF and PCF fonts instead of their registry, and of raw files: GB2312, "
                      "JISX0208, KSC5601, BIG5, GBK, ISO8859-1 to -16, KOI8-R, ...");
  CLI::Option* raw = command->add_option(
      "--raw", options->raw,
      "WIDTHxHEIGHT: the fonts are raw dot-matrix files, glyphs of this size at 1 bit in --encoding's order");
  command->add_option("--raw-order", options->rawOrder,
                      "How a raw glyph's bits lie: row-msb (default), row-lsb or column-msb");
  command->add_option("--cols", options->cols, "Glyphs a row (default 16)");
  command->add_option("--cell", options->cell,
                      "WIDTHxHEIGHT of a cell (default: the widest advance, and ascender + descender)");
  command->add_option("--bits", options->bits, "1: monochrome (ink at entry 1); 2 or 4: anti-aliased (ink at 3 or 15)")
      ->check(CLI::IsMember({1, 2, 4}));
  command->add_option("--ink", options->ink,
                      "Palette entry of the ink (default: the one farthest from entry 0's colour); the edges "
                      "take the entries whose colours lie between");
  command->add_option("--outline", options->outline,
                      "Palette entry of an outline around every glyph (2 or 4 bits)");
  command->add_option("--outline-width", options->outlineWidth, "Pixels of the outline, 1 or 2 (default 1)")
      ->check(CLI::IsMember({1, 2}));
  command->add_option("--shadow", options->shadow, "Palette entry of a shadow under every glyph (2 or 4 bits)");
  command->add_option("--shadow-offset", options->shadowOffset,
                      "DX,DY: the shadow's pixels right and down of the ink, each -16 to 16 (default 1,1)");
  CLI::Option* configDir =
      command->add_option("--config-dir", options->configDir, "Folder of CutImage.ini (default: the current directory)");
  command->add_option("--threads", options->threads, "Rendering threads (default: one a core)")
      ->check(CLI::Range(1, 1024));
  // The flag only ever clears kerning; without it, kerning keeps the value SheetOptions starts
  // with.
  command->add_flag_callback("--no-kerning", [options] { options->kerning = false; },
                             "Leave the fonts' kerning out of the character map (the pairs like AV that sit closer)");
  command->add_option("--kern-min", options->kernMin,
                      "Keep only the pairs kerned by at least this many pixels (default 1: all)");
  command->add_flag("--strict", options->strict, "Refuse characters no font has (nothing written)");
  command->add_option("--depfile", options->depfile,
                      "Also write OUT.d: the files the sheet was made from, as a Makefile rule for a build's rebuilds");
  command->footer(
      "Examples:\n"
      "  GNU Unifont at 16 pixels: ASCII, the CJK punctuation, the CJK block and the full-width forms:\n"
      "    cutimage-cli sheet --font /usr/share/fonts/opentype/unifont/unifont.otf --size 16 "
      "--chars 0x20-0x7E,0x3000-0x3029,0x4E00-0x9FFF,0xFF01-0xFF5E cjk.bmp\n"
      "  Only the characters of a menu's texts, anti-aliased at 2 bits:\n"
      "    cutimage-cli sheet --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --size 14 "
      "--chars-file menu.txt --bits 2 menu_glyphs.bmp\n"
      "  White text with a dark outline, to read over a camera's picture (its palette in CutImage.ini):\n"
      "    cutimage-cli sheet --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --size 20 "
      "--chars 0x20-0x7E --bits 2 --ink 1 --outline 3 osd.bmp\n"
      "  A menu in several scripts: DejaVu Sans, and Unifont for the characters DejaVu Sans lacks:\n"
      "    cutimage-cli sheet --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "
      "--font /usr/share/fonts/opentype/unifont/unifont.otf --size 16 --chars-file menu.txt menu_glyphs.bmp\n"
      "  A Chinese menu saved as GBK, from a 16 x 16 Song dot matrix in GB 2312 order (32 bytes a glyph):\n"
      "    cutimage-cli sheet --font song16.bin --raw 16x16 --encoding GB2312 --chars-file menu-gbk.txt "
      "--text-encoding GBK menu_glyphs.bmp\n");
  // Runs after CLI11 has parsed this subcommand. The rules here span two options, which required()
  // on a single option cannot express.
  command->callback([flags, chars, charsFile, configDir, size, raw] {
    if (chars->count() == 0 && charsFile->count() == 0) throw CLI::RequiredError("--chars or --chars-file");
    // Either --size or --raw must appear; the RequiredError names only --size.
    if (size->count() == 0 && raw->count() == 0) throw CLI::RequiredError("--size");
    flags->options.charsGiven = chars->count() > 0;
    flags->configDirGiven = configDir->count() > 0;
  });
  return [command, flags]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    // A folder that does not open returns status 1 before MakeSheet runs, so nothing is written.
    if (!ConfigFolderOpens(flags->options.configDir)) return kExitFailed;
    // MakeSheet's outcome goes straight to Print, which also picks the exit status.
    return Print(*flags, MakeSheet(flags->options));
  };
}

}  // namespace cutimage
