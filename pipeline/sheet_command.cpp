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

// A refusal that names its option.
SheetProblem Problem(SheetOption option, std::string text) { return {option, std::move(text)}; }
SheetProblem Problem(std::string text) { return {SheetOption::None, std::move(text)}; }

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

// The characters of the list, the character file and the typed text, each once, in
// the order given.
std::optional<SheetProblem> ReadChars(const SheetOptions& options, std::vector<char32_t>& chars) {
  std::vector<char32_t> fromList;
  if (options.charsGiven || !options.chars.empty()) {
    Result<std::vector<char32_t>> parsed = ParseCharSpec(options.chars);
    if (!parsed) return Problem(SheetOption::Chars, parsed.error());
    fromList = std::move(*parsed);
  }
  std::vector<char32_t> fromFile;
  if (!options.charsFile.empty()) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(options.charsFile, bytes) != ReadStatus::Ok) {
      return Problem("Can not read the character file " + options.charsFile + ": " + FileErrorText(errno));
    }
    Result<std::vector<char32_t>> decoded =
        DistinctCharsOfUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!decoded) return Problem(options.charsFile + ": " + decoded.error());
    fromFile = std::move(*decoded);
  }
  std::vector<char32_t> typed;
  if (!options.text.empty()) {
    Result<std::vector<char32_t>> decoded = DistinctCharsOfUtf8(options.text);
    if (!decoded) return Problem("The typed text: " + decoded.error());
    typed = std::move(*decoded);
  }
  chars = MergeDistinct(MergeDistinct(fromList, fromFile), typed);
  if (chars.empty()) {
    if (options.charsGiven) return Problem(SheetOption::Chars, "The list of code points names no characters");
    if (!options.charsFile.empty()) return Problem(options.charsFile + ": no characters in it");
    return Problem("No characters: type some, name ranges or choose a text file");
  }
  return std::nullopt;
}

// An output that would replace an input (a character file named OUT.txt, say) is refused.
std::optional<SheetProblem> OutputsSpareInputs(const SheetFiles& outputs, const SheetOptions& options) {
  std::vector<std::string> inputs = options.fonts;
  inputs.push_back(options.charsFile);
  for (const std::string& output : {outputs.bitmap, outputs.text, outputs.source, outputs.header}) {
    for (const std::string& input : inputs) {
      std::error_code error;
      if (!input.empty() && std::filesystem::equivalent(output, input, error)) {
        return Problem(output + " is an input of this run; choose another name for the sheet");
      }
    }
  }
  return std::nullopt;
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

// The numbers of the request, each refused with its own message.
std::optional<SheetProblem> ReadNumbers(const SheetOptions& options, SheetRequest& request) {
  request.pixelSize = options.size;
  request.bits = options.bits;
  request.cols = options.cols;
  request.threads = options.threads;
  if (options.size < 1 || options.size > kMaxPixelSize) {
    return Problem(SheetOption::Size, "The size must be 1 to 255 pixels, not " + std::to_string(options.size));
  }
  if (!options.cell.empty() && !ParseCell(options.cell, request.cellWidth, request.cellHeight)) {
    return Problem(SheetOption::Cell,
                   "The cell must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"" + options.cell + "\"");
  }
  if (options.cols < 1) {
    return Problem(SheetOption::Columns, "The glyphs a row must be at least 1, not " + std::to_string(options.cols));
  }
  return std::nullopt;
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
         (options.strict ? "; nothing written (strict)" : "; their cells stay empty");
}

// The request's fonts point into fontBytes, which must outlive it.
std::optional<SheetProblem> ReadFonts(const SheetOptions& options, std::vector<std::vector<uint8_t>>& fontBytes,
                                      SheetRequest& request) {
  fontBytes.assign(options.fonts.size(), {});
  for (size_t i = 0; i < options.fonts.size(); ++i) {
    const std::string& font = options.fonts[i];
    if (ReadWholeFile(font, fontBytes[i]) != ReadStatus::Ok) {
      return Problem("Can not read the font " + font + ": " + FileErrorText(errno));
    }
    request.fonts.push_back({fontBytes[i], font});
  }
  return std::nullopt;
}

// The fonts and characters of options read into request; the refusal otherwise.
std::optional<SheetProblem> ReadRequest(const SheetOptions& options, std::vector<std::vector<uint8_t>>& fontBytes,
                                        SheetRequest& request, std::vector<char32_t>& chars) {
  if (std::optional<SheetProblem> problem = ReadNumbers(options, request)) return problem;
  if (std::optional<SheetProblem> problem = ReadChars(options, chars)) return problem;
  request.chars = chars;
  return ReadFonts(options, fontBytes, request);
}

}  // namespace

SheetFiles SheetFilesFor(const std::string& bitmap) {
  const size_t nameStart = LastSeparator(bitmap) == std::string::npos ? 0 : LastSeparator(bitmap) + 1;
  const size_t dot = bitmap.rfind('.');
  const std::string stem = dot == std::string::npos || dot <= nameStart ? bitmap : bitmap.substr(0, dot);
  return {bitmap, stem + ".txt", stem + "_map.c", stem + "_map.h"};
}

CutRequest SheetOutcome::Cut() const {
  CutRequest request;
  request.Grid = {layout.cellWidth, layout.cellHeight, layout.cols, layout.rows};
  request.Bits = bits;
  return request;
}

std::string NameChars(const std::vector<char32_t>& chars) {
  std::string names;
  for (size_t i = 0; i < chars.size() && i < kCharsNamed; ++i) names += (i > 0 ? " " : "") + CodePointName(chars[i]);
  if (chars.size() > kCharsNamed) names += " ...";
  return names;
}

Result<SheetRender> RenderSheet(const SheetOptions& options) {
  SheetRequest request;
  SheetRender render;
  std::vector<std::vector<uint8_t>> fontBytes;
  if (std::optional<SheetProblem> problem = ReadRequest(options, fontBytes, request, render.chars)) {
    return Fail(problem->text);
  }
  Result<SheetPlan> plan = PlanFontSheet(request);
  if (!plan) return Fail(plan.error());
  Result<SheetDrawing> drawing = DrawFontSheet(request, *plan);
  if (!drawing) return Fail(drawing.error());
  render.plan = std::move(*plan);
  render.drawing = std::move(*drawing);
  return render;
}

SheetOutcome MakeSheet(const SheetOptions& options) {
  SheetOutcome outcome;
  outcome.bits = options.bits;
  auto refuse = [&outcome](SheetProblem problem) {
    outcome.problem = std::move(problem);
    return outcome;
  };
  SheetRequest request;
  std::vector<char32_t> chars;
  std::vector<std::vector<uint8_t>> fontBytes;
  if (std::optional<SheetProblem> problem = ReadRequest(options, fontBytes, request, chars)) return refuse(*problem);
  const SheetFiles outputs = SheetFilesFor(options.output);
  if (std::optional<SheetProblem> problem = OutputsSpareInputs(outputs, options)) return refuse(*problem);

  const Result<SheetPlan> plan = PlanFontSheet(request);
  if (!plan) return refuse(Problem(plan.error()));
  outcome.layout = plan->layout;
  outcome.missing = plan->missing;
  outcome.charsPerFont = plan->charsPerFont;
  if (!plan->missing.empty()) {
    if (options.strict) return refuse(Problem(MissingCharsMessage(options, plan->missing)));
    outcome.warnings.push_back(MissingCharsMessage(options, plan->missing));
  }
  Result<SheetDrawing> drawing = DrawFontSheet(request, *plan);
  if (!drawing) return refuse(Problem(drawing.error()));
  const std::string configDir = AbsolutePath(options.configDir);
  const Palette16 palette = LoadPaletteConfig(configDir);
  if (const std::string warning = CutWouldMoveEntriesWarning(configDir, palette, options.bits); !warning.empty()) {
    outcome.warnings.push_back(warning);
  }

  // Without a configured palette every entry is the same grey and the sheet would
  // look blank in any viewer: greys from paper (black) to ink (white) show it, and
  // the cut, which then keeps the pixel numbers, writes the same bytes.
  const Palette16 colourTable = PaletteConfigured(configDir) ? palette : GreyRamp(InkLevel(options.bits));

  const SheetLayout& layout = plan->layout;
  const Bmp16Image bitmap = SheetBitmap(layout, colourTable, std::move(drawing->pixels));
  const std::vector<uint8_t> bitmapHeaders = EncodeBmp16Headers(bitmap);
  const std::vector<MappedChar> glyphs = MappedChars(chars, plan->glyphIndices, plan->advances, drawing->inkBoxes);
  const CharMapNames names = CharMapNamesFor(FileNamePart(outputs.bitmap));
  const std::string text = CharMapText({layout.cellWidth, layout.cellHeight, layout.cols, options.bits}, glyphs);
  const std::string source = CharMapSource(names, glyphs);
  const std::string header = CharMapHeader(names, glyphs, layout.cellWidth, layout.cellHeight, plan->baseline);
  if (Status written = WriteOutputs({{outputs.bitmap, {bitmapHeaders, bitmap.Pixels}},
                                     {outputs.text, {BytesOf(text)}},
                                     {outputs.source, {BytesOf(source)}},
                                     {outputs.header, {BytesOf(header)}}});
      !written) {
    return refuse(Problem(written.error()));
  }
  outcome.files = outputs;
  outcome.glyphs = glyphs.size();
  outcome.clipped = drawing->clipped;
  if (!drawing->clipped.empty()) {
    outcome.warnings.push_back(std::to_string(drawing->clipped.size()) + " glyphs have ink outside their " +
                               std::to_string(layout.cellWidth) + " x " + std::to_string(layout.cellHeight) +
                               " cell, clipped: " + NameChars(drawing->clipped));
  }
  return outcome;
}

std::string SheetReport(const SheetOutcome& outcome, const std::vector<std::string>& fonts) {
  const SheetLayout& layout = outcome.layout;
  char line[512];
  std::snprintf(line, sizeof line, ": %zu glyphs in %lld cells of %d x %d pixels, %d a row, %d rows (%lld x %lld pixels, %d bit%s)",
                outcome.glyphs, static_cast<long long>(layout.Cells()), layout.cellWidth, layout.cellHeight,
                layout.cols, layout.rows, static_cast<long long>(layout.Width()),
                static_cast<long long>(layout.Height()), outcome.bits, outcome.bits == 1 ? "" : "s");
  std::string report = outcome.files.bitmap + line + "\n";
  for (size_t font = 0; fonts.size() > 1 && font < fonts.size() && font < outcome.charsPerFont.size(); ++font) {
    report += "  " + std::to_string(outcome.charsPerFont[font]) + " from " + fonts[font] + "\n";
  }
  const SheetFiles& files = outcome.files;
  return report + "Character map: " + files.text + ", " + files.source + ", " + files.header;
}

bool MakeSheetAsSource(CutState& state, SheetOptions options) {
  Window& window = state.window();
  const std::optional<std::string> chosen = window.ChooseSaveFileName("*.bmp|*.bmp|", "sheet.bmp");
  if (!chosen || chosen->empty()) return false;
  options.output = AbsolutePath(*chosen);
  options.configDir = state.StartDir;
  const SheetOutcome outcome = MakeSheet(options);
  for (const std::string& warning : outcome.warnings) ShowMessage(window, warning);
  if (!outcome.ok()) {
    ShowMessage(window, outcome.problem->text);
    return false;
  }
  if (!OpenSourceArgument(state, options.output)) return false;
  WriteCutRequest(window, outcome.Cut());
  const SheetFiles names = SheetFilesFor(FileNamePart(options.output));
  window.SetStatusText("Sheet written: " + names.bitmap + ", " + names.text + ", " + names.source + ", " +
                       names.header + ". Ready to cut!");
  return true;
}

}  // namespace cutimage
