/*
 * Builds cutimage-cli inspect on CLI11 and prints what InspectFontFiles finds. CLI11 parses into a
 * shared InspectFlags. The returned function moves the flags that InspectOptions lacks into its
 * fields, runs the inspection and hands the outcome to Print. Reading and decoding happen in
 * InspectFontFiles; this file only chooses what goes to standard output, what goes to standard
 * error, and the exit status.
 */
#include "cli/inspect_subcommand.h"

#include <cstdio>
#include <memory>
#include <string>

#include "cli/config_files.h"
#include "cli/exit_status.h"
#include "pipeline/inspect_command.h"
#include "platform/console.h"

namespace cutimage {
namespace {

constexpr const char* kCommandName = "cutimage-cli inspect";

// Keeps the options InspectFontFiles reads next to the flags that only the printing uses; glyph
// starts at -1, a value the NonNegativeNumber check on --glyph never gives, to mark it as unset.
struct InspectFlags {
  InspectOptions options;
  bool ascii = false;
  int64_t glyph = -1;  // --glyph N
  bool json = false;
};

// The glyphs asked for as text: every decoded glyph, or the one of --glyph.
void PrintAscii(const InspectOutcome& outcome, const std::optional<uint64_t>& only) {
  for (const FontFileReport& report : outcome.reports) {
    for (uint32_t glyph = 0; glyph < report.glyphsDecoded; ++glyph) {
      const uint32_t number = report.firstGlyph + glyph;
      // An empty only prints every decoded glyph; only the first glyphsDecoded glyphs of each
      // report are ever walked.
      if (only && number != *only) continue;
      WriteText(stdout, GlyphAscii(number, report.info.width, report.info.height, report.GlyphCodes(glyph)));
    }
  }
}

// Each file's damage on standard error as it comes, its summary on standard
// output unless the glyphs or JSON were asked for; then the glyphs or the JSON,
// the glyph asked for that is missing, and the picture's note and failure.
int Print(const InspectFlags& flags, const InspectOutcome& outcome) {
  for (size_t file = 0; file < outcome.reports.size(); ++file) {
    const FontFileReport& report = outcome.reports[file];
    if (!report.Sound()) WriteLine(stderr, ProblemMessage(report));
    // Summaries are left out when --ascii or --json is given; every summary after the first is
    // parted by a blank line.
    if (!flags.ascii && !flags.json) WriteText(stdout, (file > 0 ? "\n" : "") + SummaryText(report));
  }
  if (flags.json) WriteText(stdout, SummaryJson(outcome.reports));
  // The returned function sets flags.options.glyph from --glyph before the outcome is made.
  if (flags.ascii) PrintAscii(outcome, flags.options.glyph);
  if (outcome.glyphProblem) WriteLine(stderr, std::string(kCommandName) + ": " + *outcome.glyphProblem);
  if (const std::optional<InspectPicture>& picture = outcome.picture) {
    if (!picture->note.empty()) WriteLine(stderr, std::string(kCommandName) + ": " + picture->note);
    if (picture->problem) WriteLine(stderr, *picture->problem);
  }
  // The exit status follows outcome.ok() alone; the messages printed above do not decide it.
  return outcome.ok() ? kExitOk : kExitFailed;
}

}  // namespace

std::function<std::optional<int>()> AddInspectSubcommand(CLI::App& app) {
  // Held by a shared pointer because CLI11 keeps references into it and the returned function
  // reads it after this function has returned.
  auto flags = std::make_shared<InspectFlags>();
  InspectOptions& options = flags->options;
  CLI::App* command = app.add_subcommand(
      "inspect", "Show the headers, sizes and damage of font data files, or their glyphs as text or a picture");
  command->add_option("files", options.files, "Font data files; the glyphs of all are numbered from 0, in this order")
      ->required();
  CLI::Option* ascii = command->add_flag("--ascii", flags->ascii,
                                         "Every glyph as text: a line \"glyph N\", then a line per glyph line, "
                                         "'.' for code 0, else the code in hexadecimal");
  command->add_option("--glyph", flags->glyph, "With --ascii: glyph N only")
      ->check(CLI::NonNegativeNumber)
      ->needs(ascii);
  CLI::Option* json = command->add_flag("--json", flags->json, "The summary as one JSON object");
  json->excludes(ascii);
  CLI::Option* png = command->add_option("--png", options.picture, "Draw every glyph into OUT.png");
  command->add_option("--cols", options.columns, "With --png: glyphs a row (default 16)")
      ->check(CLI::PositiveNumber)
      ->needs(png);
  command->add_option("--scale", options.scale, "With --png: each pixel as a square of S x S (default 4)")
      ->check(CLI::Range(1, kMaxInspectScale))
      ->needs(png);
  command->add_option("--config-dir", options.configDir,
                      "Folder of CutImage.ini, whose palette colours the picture (default: the current directory; "
                      "without a palette, greys from black to white)");
  command->footer(
      "Examples:\n"
      "  The headers and sizes of a font data file:\n"
      "    cutimage-cli inspect samples/glyphs000.bin\n"
      "  Glyph 33 of the sample, its A, as text:\n"
      "    cutimage-cli inspect samples/glyphs000.bin --ascii --glyph 33\n"
      "  A series of files as one JSON object, their glyphs numbered on from file to file:\n"
      "    cutimage-cli inspect cjk000.bin cjk001.bin cjk002.bin --json\n");
  // Both are captured by value; command stays owned by app.
  return [command, flags]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    if (!ConfigFolderOpens(flags->options.configDir)) return kExitFailed;
    // Only --ascii asks InspectFontFiles to decode the glyphs here.
    flags->options.decodeGlyphs = flags->ascii;
    // A value of -1 means --glyph was not given; any other value has passed the non-negative
    // check, so it converts to uint64_t unchanged.
    if (flags->glyph >= 0) flags->options.glyph = uint64_t(flags->glyph);
    return Print(*flags, InspectFontFiles(flags->options));
  };
}

}  // namespace cutimage
