#include "pipeline/sheet_command.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "fontdata/font_header.h"
#include "fontsheet/char_map.h"
#include "fontsheet/char_map_source.h"
#include "fontsheet/char_spec.h"
#include "fontsheet/font_face.h"
#include "fontsheet/sheet_bitmap.h"
#include "image/bmp16.h"
#include "image/palette.h"
#include "platform/controls.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

constexpr size_t kCharsNamed = 10;  // characters a message names before it only counts them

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

// The characters of the spec, the character file and the typed text, each once, in
// the order given.
Result<std::vector<char32_t>> ReadChars(const SheetOptions& options) {
  std::vector<char32_t> fromSpec;
  if (options.charsGiven || !options.chars.empty()) {
    Result<std::vector<char32_t>> parsed = ParseCharSpec(options.chars);
    if (!parsed) return Fail(parsed.error());
    fromSpec = std::move(*parsed);
  }
  std::vector<char32_t> fromFile;
  if (!options.charsFile.empty()) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(options.charsFile, bytes) != ReadStatus::Ok) {
      return Fail("Can not read the character file " + options.charsFile + ": " + FileErrorText(errno));
    }
    Result<std::vector<char32_t>> decoded =
        DistinctCharsOfUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!decoded) return Fail(options.charsFile + ": " + decoded.error());
    fromFile = std::move(*decoded);
  }
  std::vector<char32_t> typed;
  if (!options.text.empty()) {
    Result<std::vector<char32_t>> decoded = DistinctCharsOfUtf8(options.text);
    if (!decoded) return Fail("The typed text: " + decoded.error());
    typed = std::move(*decoded);
  }
  std::vector<char32_t> chars = MergeDistinct(MergeDistinct(fromSpec, fromFile), typed);
  if (chars.empty()) {
    if (options.charsGiven) return Fail("--chars names no characters");
    if (!options.charsFile.empty()) return Fail(options.charsFile + ": no characters in it");
    return Fail("No characters: type some, name ranges or choose a text file");
  }
  return chars;
}

// An output that would replace an input (a character file named OUT.txt, say) is refused.
Status OutputsSpareInputs(const OutputPaths& outputs, const SheetOptions& options) {
  std::vector<std::string> inputs = options.fonts;
  inputs.push_back(options.charsFile);
  for (const std::string& output : {outputs.bitmap, outputs.text, outputs.source, outputs.header}) {
    for (const std::string& input : inputs) {
      std::error_code error;
      if (!input.empty() && std::filesystem::equivalent(output, input, error)) {
        return Fail(output + " is an input of this run; choose another name for the sheet");
      }
    }
  }
  return {};
}

struct OutputFile {
  std::string path;
  std::vector<std::span<const uint8_t>> parts;  // written one after the other, not first copied together
};

// Writes every output beside its final name, then renames them all: a failure
// before the renames leaves every old file as it was.
Status WriteOutputs(const std::vector<OutputFile>& files) {
  std::vector<std::unique_ptr<AtomicFileWriter>> writers;
  for (const OutputFile& file : files) {
    writers.push_back(std::make_unique<AtomicFileWriter>(file.path));
    bool written = writers.back()->Open();
    for (std::span<const uint8_t> part : file.parts) written = written && writers.back()->Write(part);
    if (!written) return Fail(writers.back()->Error());
  }
  for (const std::unique_ptr<AtomicFileWriter>& writer : writers) {
    if (!writer->Commit()) return Fail(writer->Error());
  }
  return {};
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

// The numbers of the request: refused with a message.
Status ReadNumbers(const SheetOptions& options, SheetRequest& request) {
  request.pixelSize = options.size;
  request.bits = options.bits;
  request.cols = options.cols;
  request.threads = options.threads;
  if (options.size < 1 || options.size > kMaxPixelSize) {
    return Fail("--size must be 1 to 255 pixels, not " + std::to_string(options.size));
  }
  if (!options.cell.empty() && !ParseCell(options.cell, request.cellWidth, request.cellHeight)) {
    return Fail("--cell must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"" + options.cell + "\"");
  }
  if (options.cols < 1) return Fail("--cols must be at least 1, not " + std::to_string(options.cols));
  return {};
}

// The sheet keeps its entries through a cut only when the palette gives the
// entries it uses distinct colours, or the cut keeps pixel numbers (Flag 0).
std::string CutWouldMoveEntriesWarning(const std::string& configDir, const Palette16& palette, int bits) {
  const int32_t flag = ReadPaletteFlag(configDir);
  const std::vector<int> moved = EntriesTheCutMoves(flag, palette, InkLevel(bits));
  if (moved.empty()) return "";
  std::string entries;
  for (int entry : moved) entries += (entries.empty() ? "" : ", ") + std::to_string(entry);
  char lastEntry[16];
  std::snprintf(lastEntry, sizeof lastEntry, "%02d", InkLevel(bits));
  return "warning: " + ConfigFilePath(configDir) + ": a cut with Flag " + std::to_string(flag) +
         " turns the sheet's entries " + entries + " into others; give COLOR00 to COLOR" + lastEntry +
         " distinct colours";
}

std::string MissingCharsMessage(const SheetOptions& options, const std::vector<char32_t>& missing) {
  return (options.fonts.size() == 1 ? options.fonts[0] + " lacks " : std::string("No font has ")) +
         std::to_string(missing.size()) + " of the characters: " + NameChars(missing) +
         (options.strict ? "; nothing written (--strict)" : "; their cells stay empty");
}

std::string Report(const SheetOptions& options, const OutputPaths& outputs, const SheetPlan& plan, size_t glyphs) {
  const SheetLayout& layout = plan.layout;
  char line[512];
  std::snprintf(line, sizeof line, ": %zu glyphs in %lld cells of %d x %d pixels, %d a row, %d rows (%lld x %lld pixels, %d bit%s)",
                glyphs, static_cast<long long>(layout.Cells()), layout.cellWidth, layout.cellHeight, layout.cols,
                layout.rows, static_cast<long long>(layout.Width()), static_cast<long long>(layout.Height()),
                options.bits, options.bits == 1 ? "" : "s");
  std::string report = outputs.bitmap + line + "\n";
  for (size_t font = 0; options.fonts.size() > 1 && font < options.fonts.size(); ++font) {
    report += "  " + std::to_string(plan.charsPerFont[font]) + " from " + options.fonts[font] + "\n";
  }
  report += "Character map: " + outputs.text + ", " + outputs.source + ", " + outputs.header + "\n";
  return report + CutCommandLine(options, layout);
}

// The request's fonts point into fontBytes, which must outlive it.
Status ReadFonts(const SheetOptions& options, std::vector<std::vector<uint8_t>>& fontBytes, SheetRequest& request) {
  fontBytes.assign(options.fonts.size(), {});
  for (size_t i = 0; i < options.fonts.size(); ++i) {
    const std::string& font = options.fonts[i];
    if (ReadWholeFile(font, fontBytes[i]) != ReadStatus::Ok) {
      return Fail("Can not read the font " + font + ": " + FileErrorText(errno));
    }
    request.fonts.push_back({fontBytes[i], font});
  }
  return {};
}

}  // namespace

std::string NameChars(const std::vector<char32_t>& chars) {
  std::string names;
  for (size_t i = 0; i < chars.size() && i < kCharsNamed; ++i) names += (i > 0 ? " " : "") + CodePointName(chars[i]);
  if (chars.size() > kCharsNamed) names += " ...";
  return names;
}

Result<SheetRender> RenderSheet(const SheetOptions& options) {
  SheetRequest request;
  if (Status numbers = ReadNumbers(options, request); !numbers) return Fail(numbers.error());
  Result<std::vector<char32_t>> chars = ReadChars(options);
  if (!chars) return Fail(chars.error());
  std::vector<std::vector<uint8_t>> fontBytes;
  if (Status fonts = ReadFonts(options, fontBytes, request); !fonts) return Fail(fonts.error());
  SheetRender render;
  render.chars = std::move(*chars);
  request.chars = render.chars;
  Result<SheetPlan> plan = PlanFontSheet(request);
  if (!plan) return Fail(plan.error());
  Result<SheetDrawing> drawing = DrawFontSheet(request, *plan);
  if (!drawing) return Fail(drawing.error());
  render.plan = std::move(*plan);
  render.drawing = std::move(*drawing);
  return render;
}

std::optional<SheetLayout> RunSheet(Window& window, const SheetOptions& options) {
  auto refuse = [&window](const std::string& message) {
    ShowMessage(window, message);
    return std::nullopt;
  };
  SheetRequest request;
  if (Status numbers = ReadNumbers(options, request); !numbers) return refuse(numbers.error());
  const Result<std::vector<char32_t>> chars = ReadChars(options);
  if (!chars) return refuse(chars.error());
  request.chars = *chars;
  std::vector<std::vector<uint8_t>> fontBytes;
  if (Status fonts = ReadFonts(options, fontBytes, request); !fonts) return refuse(fonts.error());
  const OutputPaths outputs = OutputPathsFor(options.output);
  if (Status spared = OutputsSpareInputs(outputs, options); !spared) return refuse(spared.error());

  const Result<SheetPlan> plan = PlanFontSheet(request);
  if (!plan) return refuse(plan.error());
  if (!plan->missing.empty()) {
    if (options.strict) return refuse(MissingCharsMessage(options, plan->missing));
    ShowMessage(window, MissingCharsMessage(options, plan->missing));
  }
  Result<SheetDrawing> drawing = DrawFontSheet(request, *plan);
  if (!drawing) return refuse(drawing.error());
  const std::string configDir = AbsolutePath(options.configDir);
  const Palette16 palette = LoadPaletteConfig(configDir);
  if (const std::string warning = CutWouldMoveEntriesWarning(configDir, palette, options.bits); !warning.empty()) {
    ShowMessage(window, warning);
  }

  // Without a configured palette every entry is the same grey and the sheet would
  // look blank in any viewer: greys from paper (black) to ink (white) show it, and
  // the cut, which then keeps the pixel numbers, writes the same bytes.
  const Palette16 colourTable = PaletteConfigured(configDir) ? palette : GreyRamp(InkLevel(options.bits));

  const SheetLayout& layout = plan->layout;
  const Bmp16Image bitmap = SheetBitmap(layout, colourTable, std::move(drawing->pixels));
  const std::vector<uint8_t> bitmapHeaders = EncodeBmp16Headers(bitmap);
  const std::vector<MappedChar> glyphs = MappedChars(*chars, plan->glyphIndices, plan->advances, drawing->inkBoxes);
  const CharMapNames names = CharMapNamesFor(FileNamePart(outputs.bitmap));
  const std::string text = CharMapText(glyphs);
  const std::string source = CharMapSource(names, glyphs);
  const std::string header = CharMapHeader(names, glyphs, layout.cellWidth, layout.cellHeight, plan->baseline);
  if (Status written = WriteOutputs({{outputs.bitmap, {bitmapHeaders, bitmap.Pixels}},
                                     {outputs.text, {BytesOf(text)}},
                                     {outputs.source, {BytesOf(source)}},
                                     {outputs.header, {BytesOf(header)}}});
      !written) {
    return refuse(written.error());
  }
  if (!drawing->clipped.empty()) {
    ShowMessage(window, std::to_string(drawing->clipped.size()) + " glyphs have ink outside their " +
                            std::to_string(layout.cellWidth) + " x " + std::to_string(layout.cellHeight) +
                            " cell, clipped: " + NameChars(drawing->clipped));
  }
  window.SetStatusText(Report(options, outputs, *plan, glyphs.size()));
  return layout;
}

std::optional<SheetLayout> MakeSheetAsSource(CutState& state, SheetOptions options) {
  Window& window = state.window();
  const std::optional<std::string> chosen = window.ChooseSaveFileName("*.bmp|*.bmp|", "sheet.bmp");
  if (!chosen || chosen->empty()) return std::nullopt;
  options.output = AbsolutePath(*chosen);
  options.configDir = state.StartDir;
  options.configDirGiven = false;
  const std::optional<SheetLayout> layout = RunSheet(window, options);
  if (!layout || !OpenSourceArgument(state, options.output)) return std::nullopt;
  const std::pair<int, int> boxes[] = {{control::kFontWidthBox, layout->cellWidth},
                                       {control::kFontHeightBox, layout->cellHeight},
                                       {control::kColNumBox, layout->cols},
                                       {control::kRowNumBox, layout->rows},
                                       {control::kOffsetXBox, 0},
                                       {control::kOffsetYBox, 0}};
  for (const auto& [box, value] : boxes) window.SetText(box, std::to_string(value));
  window.SetChecked(control::k4BitsRadio, options.bits == 4);
  window.SetChecked(control::k2BitsRadio, options.bits == 2);
  window.SetChecked(control::k1BitRadio, options.bits == 1);
  const OutputPaths outputs = OutputPathsFor(FileNamePart(options.output));
  window.SetStatusText("Sheet written: " + outputs.bitmap + ", " + outputs.text + ", " + outputs.source + ", " +
                       outputs.header + ". Ready to cut!");
  return layout;
}

}  // namespace cutimage
