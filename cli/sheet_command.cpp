#include "cli/sheet_command.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/config_files.h"
#include "fontdata/font_header.h"
#include "fontsheet/char_map.h"
#include "fontsheet/char_spec.h"
#include "fontsheet/font_face.h"
#include "fontsheet/glyph_renderer.h"
#include "fontsheet/sheet_bitmap.h"
#include "image/bmp16.h"
#include "image/palette.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr size_t kCharsNamed = 10;  // characters a message names before it only counts them

struct SheetOptions {
  std::string programName;
  std::string font;
  int size = 0;
  std::string chars;
  bool charsGiven = false;
  std::string charsFile;
  int cols = kDefaultSheetColumns;
  std::string cell;
  int bits = 1;
  std::string configDir = ".";
  bool configDirGiven = false;
  bool strict = false;
  std::string output;
};

// The output files: OUT.bmp and, beside it, OUT.txt, OUT_map.c and OUT_map.h.
struct OutputPaths {
  std::string bitmap, text, source, header;
};

OutputPaths OutputPathsFor(const std::string& bitmap) {
  const size_t nameStart = LastSeparator(bitmap) == std::string::npos ? 0 : LastSeparator(bitmap) + 1;
  const size_t dot = bitmap.rfind('.');
  const std::string stem = dot == std::string::npos || dot <= nameStart ? bitmap : bitmap.substr(0, dot);
  return {bitmap, stem + ".txt", stem + "_map.c", stem + "_map.h"};
}

void PrintError(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

// "U+0041 U+0042 ...": the first ten named, the dots for the rest.
std::string NameChars(std::span<const char32_t> chars) {
  std::string names;
  for (size_t i = 0; i < chars.size() && i < kCharsNamed; ++i) names += (i > 0 ? " " : "") + CodePointName(chars[i]);
  if (chars.size() > kCharsNamed) names += " ...";
  return names;
}

// A word as the shell reads it back: quoted when it holds anything but safe characters.
std::string ShellWord(const std::string& word) {
  const bool safe = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                             "0123456789_-+./,:=@%") == std::string::npos;
  if (safe) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// "16x24": the cell's width and height, each 1 to 255.
bool ParseCell(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const auto number = [](std::string_view digits, int& value) {
    if (digits.empty() || digits.size() > 3) return false;
    value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= kMaxCellSide;
  };
  return number(std::string_view(text).substr(0, x), width) && number(std::string_view(text).substr(x + 1), height);
}

// The characters of --chars and --chars-file, each once, in the order given.
std::optional<std::vector<char32_t>> ReadChars(const SheetOptions& options) {
  std::vector<char32_t> fromSpec;
  if (options.charsGiven) {
    Result<std::vector<char32_t>> parsed = ParseCharSpec(options.chars);
    if (!parsed) {
      PrintError(parsed.error());
      return std::nullopt;
    }
    fromSpec = std::move(*parsed);
  }
  std::vector<char32_t> fromText;
  if (!options.charsFile.empty()) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(options.charsFile, bytes) != ReadStatus::Ok) {
      PrintError("Can not read the character file " + options.charsFile + ": " + FileErrorText(errno));
      return std::nullopt;
    }
    Result<std::vector<char32_t>> decoded =
        DistinctCharsOfUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!decoded) {
      PrintError(options.charsFile + ": " + decoded.error());
      return std::nullopt;
    }
    fromText = std::move(*decoded);
  }
  std::vector<char32_t> chars = MergeDistinct(fromSpec, fromText);
  if (chars.empty()) {
    PrintError(options.charsGiven ? "--chars names no characters" : options.charsFile + ": no characters in it");
    return std::nullopt;
  }
  return chars;
}

// An output that would replace an input (a character file named OUT.txt, say) is refused.
bool OutputsSpareInputs(const OutputPaths& outputs, const SheetOptions& options) {
  for (const std::string& output : {outputs.bitmap, outputs.text, outputs.source, outputs.header}) {
    for (const std::string& input : {options.font, options.charsFile}) {
      std::error_code error;
      if (!input.empty() && std::filesystem::equivalent(output, input, error)) {
        PrintError(output + " is an input of this run; choose another name for the sheet");
        return false;
      }
    }
  }
  return true;
}

struct OutputFile {
  std::string path;
  std::vector<std::span<const uint8_t>> parts;  // written one after the other, not first copied together
};

// Writes every output beside its final name, then renames them all: a failure
// before the renames leaves every old file as it was.
bool WriteOutputs(const std::vector<OutputFile>& files) {
  std::vector<std::unique_ptr<AtomicFileWriter>> writers;
  for (const OutputFile& file : files) {
    writers.push_back(std::make_unique<AtomicFileWriter>(file.path));
    bool written = writers.back()->Open();
    for (std::span<const uint8_t> part : file.parts) written = written && writers.back()->Write(part);
    if (!written) {
      PrintError(writers.back()->Error());
      return false;
    }
  }
  for (const std::unique_ptr<AtomicFileWriter>& writer : writers) {
    if (!writer->Commit()) {
      PrintError(writer->Error());
      return false;
    }
  }
  return true;
}

std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string CutCommandLine(const SheetOptions& options, const SheetLayout& layout) {
  std::string line = ShellWord(options.programName) + " cut " + ShellWord(options.output) + " --width " +
                     std::to_string(layout.cellWidth) + " --height " + std::to_string(layout.cellHeight) +
                     " --cols " + std::to_string(layout.cols) + " --rows " + std::to_string(layout.rows) +
                     " --offset-x 0 --offset-y 0 --bits " + std::to_string(options.bits);
  if (layout.Cells() > kMaxGlyphsPerSeriesFile) line += " --split";
  if (options.configDirGiven) line += " --config-dir " + ShellWord(options.configDir);
  return line;
}

// The numbers the option parser leaves to the command: refused with a message.
bool ReadNumbers(const SheetOptions& options, SheetRequest& request) {
  request.pixelSize = options.size;
  request.bits = options.bits;
  request.cols = options.cols;
  if (options.size < 1 || options.size > kMaxPixelSize) {
    PrintError("--size must be 1 to 255 pixels, not " + std::to_string(options.size));
    return false;
  }
  if (!options.cell.empty() && !ParseCell(options.cell, request.cellWidth, request.cellHeight)) {
    PrintError("--cell must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"" + options.cell + "\"");
    return false;
  }
  if (options.cols < 1) {
    PrintError("--cols must be at least 1, not " + std::to_string(options.cols));
    return false;
  }
  return true;
}

// The sheet keeps its entries through a cut only when the palette gives the
// entries it uses distinct colours, or the cut keeps pixel numbers (Flag 0).
void WarnIfTheCutWouldMoveEntries(const std::string& configDir, const Palette16& palette, int bits) {
  const int32_t flag = ReadPaletteFlag(configDir);
  const std::vector<int> moved = EntriesTheCutMoves(flag, palette, InkLevel(bits));
  if (moved.empty()) return;
  std::string entries;
  for (int entry : moved) entries += (entries.empty() ? "" : ", ") + std::to_string(entry);
  char lastEntry[16];
  std::snprintf(lastEntry, sizeof lastEntry, "%02d", InkLevel(bits));
  PrintError("warning: " + ConfigFilePath(configDir) + ": a cut with Flag " + std::to_string(flag) +
             " turns the sheet's entries " + entries + " into others; give COLOR00 to COLOR" + lastEntry +
             " distinct colours");
}

void PrintReport(const SheetOptions& options, const OutputPaths& outputs, const SheetLayout& layout, size_t glyphs) {
  std::printf("%s: %zu glyphs in %lld cells of %d x %d pixels, %d a row, %d rows (%lld x %lld pixels, %d bit%s)\n",
              outputs.bitmap.c_str(), glyphs, static_cast<long long>(layout.Cells()), layout.cellWidth,
              layout.cellHeight, layout.cols, layout.rows, static_cast<long long>(layout.Width()),
              static_cast<long long>(layout.Height()), options.bits, options.bits == 1 ? "" : "s");
  std::printf("Character map: %s, %s, %s\n", outputs.text.c_str(), outputs.source.c_str(), outputs.header.c_str());
  std::printf("%s\n", CutCommandLine(options, layout).c_str());
}

int RunSheet(const SheetOptions& options) {
  if (!ConfigFolderOpens(options.configDir)) return kExitFailed;
  SheetRequest request;
  if (!ReadNumbers(options, request)) return kExitFailed;
  const std::optional<std::vector<char32_t>> chars = ReadChars(options);
  if (!chars) return kExitFailed;
  request.chars = *chars;
  std::vector<uint8_t> fontBytes;
  if (ReadWholeFile(options.font, fontBytes) != ReadStatus::Ok) {
    PrintError("Can not read the font " + options.font + ": " + FileErrorText(errno));
    return kExitFailed;
  }
  request.fontBytes = fontBytes;
  request.fontName = options.font;
  const OutputPaths outputs = OutputPathsFor(options.output);
  if (!OutputsSpareInputs(outputs, options)) return kExitFailed;

  const Result<SheetPlan> plan = PlanFontSheet(request);
  if (!plan) {
    PrintError(plan.error());
    return kExitFailed;
  }
  if (!plan->missing.empty()) {
    PrintError(options.font + " lacks " + std::to_string(plan->missing.size()) + " of the characters: " +
               NameChars(plan->missing) +
               (options.strict ? "; nothing written (--strict)" : "; their cells stay empty"));
    if (options.strict) return kExitFailed;
  }
  Result<SheetDrawing> drawing = DrawFontSheet(request, *plan);
  if (!drawing) {
    PrintError(drawing.error());
    return kExitFailed;
  }
  const std::string configDir = AbsolutePath(options.configDir);
  const Palette16 palette = LoadPaletteConfig(configDir);
  WarnIfTheCutWouldMoveEntries(configDir, palette, options.bits);

  // Without a configured palette every entry is the same grey and the sheet would
  // look blank in any viewer: greys from paper (black) to ink (white) show it, and
  // the cut, which then keeps the pixel numbers, writes the same bytes.
  const Palette16 colourTable = PaletteConfigured(configDir) ? palette : GreyRamp(InkLevel(options.bits));

  const SheetLayout& layout = plan->layout;
  const Bmp16Image bitmap = SheetBitmap(layout, colourTable, std::move(drawing->pixels));
  const std::vector<uint8_t> bitmapHeaders = EncodeBmp16Headers(bitmap);
  const std::vector<MappedChar> glyphs = MappedChars(*chars, plan->glyphIndices);
  const CharMapNames names = CharMapNamesFor(FileNamePart(outputs.bitmap));
  const std::string text = CharMapText(glyphs);
  const std::string source = CharMapSource(names, glyphs);
  const std::string header = CharMapHeader(names, glyphs, layout.cellWidth, layout.cellHeight);
  if (!WriteOutputs({{outputs.bitmap, {bitmapHeaders, bitmap.Pixels}},
                     {outputs.text, {BytesOf(text)}},
                     {outputs.source, {BytesOf(source)}},
                     {outputs.header, {BytesOf(header)}}})) {
    return kExitFailed;
  }
  if (!drawing->clipped.empty()) {
    PrintError(std::to_string(drawing->clipped.size()) + " glyphs have ink outside their " +
               std::to_string(layout.cellWidth) + " x " + std::to_string(layout.cellHeight) +
               " cell, clipped: " + NameChars(drawing->clipped));
  }
  PrintReport(options, outputs, layout, glyphs.size());
  return kExitOk;
}

}  // namespace

std::function<std::optional<int>()> AddSheetCommand(CLI::App& app, std::string programName) {
  auto options = std::make_shared<SheetOptions>();
  options->programName = std::move(programName);
  CLI::App* command = app.add_subcommand(
      "sheet", "Render a font's characters into a glyph sheet OUT.bmp for the cut, with its character map "
               "(OUT.txt, OUT_map.c, OUT_map.h)");
  command->add_option("output", options->output, "The sheet to write, a 16-colour bitmap (OUT.bmp)")->required();
  command->add_option("--font", options->font, "A TrueType, OpenType, BDF or PCF font")->required();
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
  command->add_flag("--strict", options->strict, "Refuse characters the font lacks (nothing written)");
  command->footer(
      "Examples:\n"
      "  GNU Unifont at 16 pixels: ASCII, the CJK punctuation, the CJK block and the full-width forms:\n"
      "    cutimage-cli sheet --font /usr/share/fonts/opentype/unifont/unifont.otf --size 16 "
      "--chars 0x20-0x7E,0x3000-0x3029,0x4E00-0x9FFF,0xFF01-0xFF5E cjk.bmp\n"
      "  Only the characters of a menu's texts, anti-aliased at 2 bits:\n"
      "    cutimage-cli sheet --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --size 14 "
      "--chars-file menu.txt --bits 2 menu_glyphs.bmp\n");
  command->callback([=] {
    if (chars->count() == 0 && charsFile->count() == 0) throw CLI::RequiredError("--chars or --chars-file");
    options->charsGiven = chars->count() > 0;
    options->configDirGiven = configDir->count() > 0;
  });
  return [command, options]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    return RunSheet(*options);
  };
}

}  // namespace cutimage
