/*
 * Runs cutimage-cli inspect on its own InspectOptions. AddInspectCommand binds those options to
 * CLI11. RunInspect then reads every file in turn through InspectFontFile, numbering each file's
 * glyphs on from where the last file stopped. It prints each summary, the JSON, the glyphs as text
 * or the picture. A failing file only sets the exit status, so every later file is still
 * inspected. Glyphs are decoded only when --ascii or --png asks for them, and the configuration
 * folder must open before any file is read.
 */
#include "cli/inspect_command.h"

#include <cstdio>

#include "cli/config_files.h"
#include "fontdata/font_inspect.h"
#include "fontdata/glyph_picture.h"
#include "image/png_writer.h"
#include "pipeline/picture_palette.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
// The largest --scale that the CLI::Range check below accepts.
constexpr int kMaxScale = 64;
constexpr const char* kCommandName = "cutimage-cli inspect";

// Writes the bytes of text as they stand, with no line end and no format string, so a text holding
// '%' prints unchanged.
void Print(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Prints the glyphs asked for; false when --glyph N names no glyph of the files.
bool PrintAscii(const std::vector<FontFileReport>& reports, int64_t only, uint64_t numberedGlyphs) {
  bool found = false;
  for (const FontFileReport& report : reports) {
    for (uint32_t glyph = 0; glyph < report.glyphsDecoded; ++glyph) {
      const uint32_t number = report.firstGlyph + glyph;
      // Without --glyph, only is -1 and every glyph prints; otherwise number widens to int64_t, so
      // only the glyph of that exact number matches.
      if (only >= 0 && number != only) continue;
      Print(stdout, GlyphAscii(number, report.info.width, report.info.height, report.GlyphCodes(glyph)));
      found = true;
    }
  }
  // A glyph that did not print still counts when its number lies below the numbered total: with
  // three files of 256 glyphs (768 in all), --glyph 700 passes here, while --glyph 800 fails with
  // the message below.
  if (only < 0 || found || uint64_t(only) < numberedGlyphs) return true;  // a damaged glyph has its message
  Print(stderr, std::string(kCommandName) + ": there is no glyph " + std::to_string(only) + ": the files hold " +
                    std::to_string(numberedGlyphs) + " glyphs\n");
  return false;
}

// Draws every decoded glyph of all files, in order, options.cols to a row, and writes them as a
// palette PNG; it returns false, after a message, when there is no glyph or the writing fails.
bool WritePicture(const std::vector<FontFileReport>& reports, const InspectOptions& options) {
  const PicturePalette palette = ReadPicturePalette(AbsolutePath(options.configDir));
  // Computed once, so that the note and the colours are chosen for the same highest code.
  const int highestCode = HighestCodeOf(reports);
  // A note is only a warning; the picture is still drawn after it.
  if (const std::string note = palette.Note(highestCode); !note.empty()) {
    Print(stderr, std::string(kCommandName) + ": " + note + "\n");
  }
  // Only the first glyphsDecoded glyphs of each report are taken, so undecoded glyphs are left out
  // of the picture.
  std::vector<GlyphCodesView> glyphs;
  for (const FontFileReport& report : reports) {
    for (uint32_t glyph = 0; glyph < report.glyphsDecoded; ++glyph) {
      glyphs.push_back({report.info.width, report.info.height, report.GlyphCodes(glyph)});
    }
  }
  // This is reached when no file decoded a single glyph.
  if (glyphs.empty()) {
    Print(stderr, options.png + ": not written: no glyph to draw\n");
    return false;
  }
  // CLI11 has checked that cols and scale are positive, so the casts to uint32_t keep their
  // values.
  const GlyphPicture picture(std::move(glyphs), uint32_t(options.cols), uint32_t(options.scale),
                             palette.Colours(highestCode));
  std::string error;
  // The writer asks for each row y through the lambda, and the picture fills in that row's palette
  // numbers.
  if (WritePalettePng(options.png, picture.Width(), picture.Height(), picture.Colours(),
                      [&picture](uint32_t y, uint8_t* numbers) { picture.NumberRow(y, numbers); }, error)) {
    return true;
  }
  Print(stderr, error + "\n");
  return false;
}

}  // namespace

// CLI11 writes into the fields of options while it parses, so options must outlive the parse.
CLI::App* AddInspectCommand(CLI::App& app, InspectOptions& options) {
  CLI::App* command = app.add_subcommand(
      "inspect", "Show the headers, sizes and damage of font data files, or their glyphs as text or a picture");
  command->add_option("files", options.files, "Font data files; the glyphs of all are numbered from 0, in this order")
      ->required();
  CLI::Option* ascii = command->add_flag("--ascii", options.ascii,
                                         "Every glyph as text: a line \"glyph N\", then a line per glyph line, "
                                         "'.' for code 0, else the code in hexadecimal");
  // When --glyph is not given, options.glyph keeps -1, a value NonNegativeNumber never lets
  // through, and that -1 marks every glyph.
  command->add_option("--glyph", options.glyph, "With --ascii: glyph N only")
      ->check(CLI::NonNegativeNumber)
      ->needs(ascii);
  CLI::Option* json = command->add_flag("--json", options.json, "The summary as one JSON object");
  // --json and --ascii refuse each other; --png can join either of them.
  json->excludes(ascii);
  CLI::Option* png = command->add_option("--png", options.png, "Draw every glyph into OUT.png");
  command->add_option("--cols", options.cols, "With --png: glyphs a row (default 16)")
      ->check(CLI::PositiveNumber)
      ->needs(png);
  command->add_option("--scale", options.scale, "With --png: each pixel as a square of S x S (default 4)")
      ->check(CLI::Range(1, kMaxScale))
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
  return command;
}

int RunInspect(const InspectOptions& options) {
  // The folder is checked before any file is read, so a wrong --config-dir fails at once.
  if (!ConfigFolderOpens(options.configDir)) return kExitFailed;
  // Without --ascii or --png, the files are inspected without decoding their glyphs.
  const bool decode = options.ascii || !options.png.empty();
  std::vector<FontFileReport> reports;
  uint64_t numberedGlyphs = 0;
  bool failed = false;
  for (const std::string& name : options.files) {
    // The running total gives each file its first glyph number: files of 256 and 100 glyphs start
    // at 0 and at 256.
    reports.push_back(InspectFontFile(name, uint32_t(numberedGlyphs), decode));
    const FontFileReport& report = reports.back();
    numberedGlyphs += report.NumberedGlyphs();
    // A damaged file's problem is printed, and the loop goes on to the rest.
    if (!report.Sound()) {
      Print(stderr, ProblemMessage(report) + "\n");
      failed = true;
    }
    // Every summary after the first is parted from the one before it by a blank line.
    if (!options.ascii && !options.json) Print(stdout, (reports.size() > 1 ? "\n" : "") + SummaryText(report));
  }
  if (options.json) Print(stdout, SummaryJson(reports));
  // A missing glyph only sets the exit status; the picture is still written after it.
  if (options.ascii && !PrintAscii(reports, options.glyph, numberedGlyphs)) failed = true;
  if (!options.png.empty() && !WritePicture(reports, options)) failed = true;
  return failed ? kExitFailed : kExitOk;
}

}  // namespace cutimage
