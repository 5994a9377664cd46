/*
 * Makes a font sheet: a palette bitmap with the chosen characters drawn in a grid from one or more
 * fonts, together with its character map as a text file, a C source and a C header. MakeSheet
 * reads the options into a SheetRequest through ReadRequest, refuses outputs that would replace
 * inputs, and builds the colour table and glyph style. PlanFontSheet then places the glyphs and
 * DrawFontSheet draws them, and every file is written in one WriteOutputs call. RenderSheet takes
 * the same steps up to the drawing and writes nothing. MakeSheetAsSource asks for a file name,
 * makes the sheet there, opens it as the source and sets a cut request that matches its grid.
 */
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
#include "fontsheet/legacy_encoding.h"
#include "fontsheet/raw_dot_matrix.h"
#include "fontsheet/sheet_bitmap.h"
#include "fontsheet/text_decoding.h"
#include "image/bmp16.h"
#include "image/ink_ramp.h"
#include "image/palette.h"
#include "pipeline/depfile.h"
#include "pipeline/output_files.h"
#include "platform/controls.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

constexpr size_t kCharsNamed = 10;  // characters a message names before it only counts them

// A refusal that names its option.
SheetProblem Problem(SheetOption option, std::string text) { return {option, std::move(text)}; }
// A refusal tied to no single option, such as an unreadable file, is marked SheetOption::None.
SheetProblem Problem(std::string text) { return {SheetOption::None, std::move(text)}; }

// The characters of the list, the character file and the typed text, each once, in
// the order given.
std::optional<SheetProblem> ReadChars(const SheetOptions& options, std::vector<char32_t>& chars) {
  std::vector<char32_t> fromList;
  // An explicitly given list is parsed even when empty, so that an empty result can be refused as
  // a list that names nothing.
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
    // The text's encoding applies only to the character file. Without one, DecodeTextFile gets
    // null and decodes the bytes its own way.
    std::optional<LegacyEncoding> legacy;
    if (!options.textEncoding.empty()) {
      Result<LegacyEncoding> found = FindLegacyEncoding(options.textEncoding);
      if (!found) return Problem(SheetOption::TextEncoding, "The text's encoding: " + found.error());
      legacy = *found;
    }
    Result<std::u32string> decoded = DecodeTextFile(bytes, legacy ? &*legacy : nullptr);
    if (!decoded) return Problem(options.charsFile + ": " + decoded.error());
    fromFile = DistinctChars(*decoded);
  }
  std::vector<char32_t> typed;
  if (!options.text.empty()) {
    Result<std::vector<char32_t>> decoded = DistinctCharsOfUtf8(options.text);
    if (!decoded) return Problem("The typed text: " + decoded.error());
    typed = std::move(*decoded);
  }
  // Merges the list first, then the file, then the typed text.
  chars = MergeDistinct(MergeDistinct(fromList, fromFile), typed);
  // The refusal names the most specific source: an explicit list, then the character file, then a
  // general message.
  if (chars.empty()) {
    if (options.charsGiven) return Problem(SheetOption::Chars, "The list of code points names no characters");
    if (!options.charsFile.empty()) return Problem(options.charsFile + ": no characters in it");
    return Problem("No characters: type some, name ranges or choose a text file");
  }
  return std::nullopt;
}

// An output that would replace an input (a character file named OUT.txt, say) is refused.
std::optional<SheetProblem> OutputsSpareInputs(const SheetFiles& outputs, const SheetOptions& options) {
  // The character file may be empty. Empty paths are skipped in the comparison below.
  std::vector<std::string> inputs = options.fonts;
  inputs.push_back(options.charsFile);
  for (const std::string& output : {outputs.bitmap, outputs.text, outputs.source, outputs.header, options.depfile}) {
    for (const std::string& input : inputs) {
      std::error_code error;
      // equivalent with an error code returns false when either path does not exist, so an output
      // not yet written never matches. An existing output reached through another spelling or a
      // link is caught.
      if (!output.empty() && !input.empty() && std::filesystem::equivalent(output, input, error)) {
        return Problem(output + " is an input of this run; choose another name for the sheet");
      }
    }
  }
  return std::nullopt;
}

// The files a sheet is made from: its fonts, its character file and the
// configuration whose palette colours it, when there is one.
std::vector<std::string> FilesRead(const SheetOptions& options, const std::string& configDir) {
  std::vector<std::string> files = options.fonts;
  if (!options.charsFile.empty()) files.push_back(options.charsFile);
  // The configuration file is listed only when it exists, so a build rule never depends on a file
  // that is absent.
  if (const std::string config = ConfigFilePath(configDir); FileExists(config)) files.push_back(config);
  return files;
}

// The numbers of the request, each refused with its own message.
std::optional<SheetProblem> ReadNumbers(const SheetOptions& options, const std::optional<RawGlyphLayout>& raw,
                                        SheetRequest& request) {
  // Raw glyphs are drawn at their own height unless a size is given.
  request.pixelSize = options.size == 0 && raw ? raw->height : options.size;
  request.bits = options.bits;
  request.cols = options.cols;
  request.threads = options.threads;
  // Checked on pixelSize, so a raw layout's height stands in for a size of 0. The checks run size,
  // cell, smallest kerning, then columns, and the first that fails is the refusal.
  if (request.pixelSize < 1 || request.pixelSize > kMaxPixelSize) {
    return Problem(SheetOption::Size, "The size must be 1 to 255 pixels, not " + std::to_string(options.size));
  }
  // An empty cell option leaves the request's cell fields as they were.
  if (!options.cell.empty() && !ParseCellSize(options.cell, request.cellWidth, request.cellHeight)) {
    return Problem(SheetOption::Cell,
                   "The cell must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"" + options.cell + "\"");
  }
  request.kerning = options.kerning;
  request.kernMin = options.kernMin;
  if (options.kernMin < 1 || options.kernMin > kMaxPixelSize) {
    return Problem(SheetOption::KernMin, "The smallest kerning kept must be 1 to 255 pixels, not " +
                                             std::to_string(options.kernMin));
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
  // The cut's palette flag and the configured palette decide which entries the cut would move.
  // Entries up to the ink level of this depth are considered.
  const std::vector<int> moved = EntriesTheCutMoves(flag, palette, InkLevel(bits));
  if (moved.empty()) return "";
  std::string entries;
  // Joins the moved entries as "3, 5".
  for (int entry : moved) entries += (entries.empty() ? "" : ", ") + std::to_string(entry);
  char lastEntry[16];
  // Two digits at least, so an ink level of 3 names COLOR03, matching the configuration's key
  // names.
  std::snprintf(lastEntry, sizeof lastEntry, "%02d", InkLevel(bits));
  return "warning: " + ConfigFilePath(configDir) + ": a cut with Flag " + std::to_string(flag) +
         " turns the sheet's entries " + entries + " into others; give COLOR00 to COLOR" + lastEntry +
         " distinct colours";
}

std::string MissingCharsMessage(const SheetOptions& options, const std::vector<char32_t>& missing) {
  // With one font, the message names it. With several, "No font has" means none of them supplies
  // these characters. The ending tells whether strict mode refuses the sheet.
  return (options.fonts.size() == 1 ? options.fonts[0] + " lacks " : std::string("No font has ")) +
         std::to_string(missing.size()) + " of the characters: " + NameChars(missing) +
         (options.strict ? "; nothing written (strict)" : "; their cells stay empty");
}

// "2,1", "-1,-1": the shadow's offset, each -16 to 16, not both 0.
bool ParseOffset(const std::string& text, int& x, int& y) {
  // Takes an optional sign, + or -, and one or two digits, and keeps the value within
  // kMaxShadowOffset either way. So "+3,-2" gives 3 and -2, while "123,1" fails on length.
  const auto number = [](std::string_view digits, int& value) {
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 2) return false;
    value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    return value >= -kMaxShadowOffset && value <= kMaxShadowOffset;
  };
  const size_t comma = text.find(',');
  // Splitting at the first comma makes "1,2,3" fail on y's digits. 0,0 is refused because a shadow
  // right under the glyph would not show. x and y may already be written when false is returned.
  return comma != std::string::npos && number(std::string_view(text).substr(0, comma), x) &&
         number(std::string_view(text).substr(comma + 1), y) && (x != 0 || y != 0);
}

// "at 2 bits the entries are 1 to 3": the entries a colour can be drawn in.
std::string EntriesReached(int bits) {
  if (bits == 1) return "at 1 bit the only one is 1";
  return "at " + std::to_string(bits) + " bits the entries are 1 to " + std::to_string(InkLevel(bits));
}

// An outline's or a shadow's entry: one the depth reaches, that shows against the
// background and the ink.
std::optional<SheetProblem> CheckSecondColour(SheetOption option, const std::string& name, int entry, int bits,
                                              int ink, const Palette16& colourTable) {
  // At 1 bit, any second colour is refused before its entry is looked at. The article only matches
  // the name: "an outline", "a shadow".
  if (bits == 1) {
    return Problem(option, "At 1 bit there is only the ink: " + std::string(name == "outline" ? "an " : "a ") + name +
                               " needs 2 or 4 bits");
  }
  const std::string named = "The " + name + " (entry " + std::to_string(entry) + ")";
  if (entry < 0 || entry > InkLevel(bits)) {
    return Problem(option, "The " + name + " must be an entry the sheet's pixels reach (" + EntriesReached(bits) +
                               "), not " + std::to_string(entry));
  }
  // SameColour also catches an entry that differs in number from the background but has the same
  // colour.
  if (entry == 0 || colourTable.SameColour(entry, 0)) {
    return Problem(option, named + " would not show on the background, entry 0: choose an entry of another colour");
  }
  if (entry == ink || colourTable.SameColour(entry, ink)) {
    return Problem(option, named + " would not show against the ink, entry " + std::to_string(ink) +
                               ": choose an entry of another colour");
  }
  return std::nullopt;
}

// The raw glyphs' layout when the fonts are raw files; the refusal of a malformed
// size or bit order, or of raw files without an encoding.
std::optional<SheetProblem> ReadRawLayout(const SheetOptions& options, std::optional<RawGlyphLayout>& raw) {
  // A bit order without raw glyphs is refused rather than ignored.
  if (options.raw.empty()) {
    if (!options.rawOrder.empty()) return Problem(SheetOption::RawOrder, "A bit order is for raw files only");
    return std::nullopt;
  }
  RawGlyphLayout layout;
  if (!ParseCellSize(options.raw, layout.width, layout.height)) {
    return Problem(SheetOption::Raw, "The raw glyphs must be WIDTHxHEIGHT, each 1 to 255 pixels (16x16), not \"" +
                                         options.raw + "\"");
  }
  if (!options.rawOrder.empty()) {
    Result<RawBitOrder> order = ParseRawBitOrder(options.rawOrder);
    if (!order) return Problem(SheetOption::RawOrder, "The raw glyphs: " + order.error());
    layout.order = *order;
  }
  // Raw files are refused without an encoding name, which ReadFonts relies on when it converts
  // them.
  if (options.encoding.empty()) {
    return Problem(SheetOption::Encoding, "Raw files need their encoding, one of " + KnownEncodingNames());
  }
  // raw is set only once every check has passed, so a refusal leaves it empty.
  raw = layout;
  return std::nullopt;
}

// The request's fonts point into fontBytes, which must outlive it. Raw files are
// read into BDF fonts there.
std::optional<SheetProblem> ReadFonts(const SheetOptions& options, const std::optional<RawGlyphLayout>& raw,
                                      std::vector<std::vector<uint8_t>>& fontBytes, SheetRequest& request) {
  std::optional<LegacyEncoding> encoding;
  if (!options.encoding.empty()) {
    Result<LegacyEncoding> found = FindLegacyEncoding(options.encoding);
    if (!found) return Problem(SheetOption::Encoding, "The fonts' encoding: " + found.error());
    encoding = *found;
  }
  // Sized once before the loop and never resized inside it, so the buffers never move and every
  // request font pointing into them stays valid.
  fontBytes.assign(options.fonts.size(), {});
  for (size_t i = 0; i < options.fonts.size(); ++i) {
    const std::string& font = options.fonts[i];
    if (ReadWholeFile(font, fontBytes[i]) != ReadStatus::Ok) {
      return Problem("Can not read the font " + font + ": " + FileErrorText(errno));
    }
    if (raw) {
      // encoding is set here: raw files without an encoding name were refused in ReadRawLayout,
      // and an unknown name returned above.
      Result<std::vector<uint8_t>> bdf = RawDotMatrixAsBdf(fontBytes[i], *raw, *encoding);
      if (!bdf) return Problem(font + ": " + bdf.error());
      fontBytes[i] = std::move(*bdf);
    }
    // Added after any conversion, so a raw font's entry points at its BDF bytes, not the raw ones.
    request.fonts.push_back({fontBytes[i], font, options.encoding});
  }
  return std::nullopt;
}

// The fonts and characters of options read into request; the refusal otherwise.
std::optional<SheetProblem> ReadRequest(const SheetOptions& options, std::vector<std::vector<uint8_t>>& fontBytes,
                                        SheetRequest& request, std::vector<char32_t>& chars) {
  std::optional<RawGlyphLayout> raw;
  // The raw layout comes first because ReadNumbers takes the pixel size from its height when no
  // size is given. The characters come before the fonts, which are the costliest to read.
  if (std::optional<SheetProblem> problem = ReadRawLayout(options, raw)) return problem;
  if (std::optional<SheetProblem> problem = ReadNumbers(options, raw, request)) return problem;
  if (std::optional<SheetProblem> problem = ReadChars(options, chars)) return problem;
  // The characters are copied into the request. The caller keeps its own copy in chars to build
  // the character map later.
  request.chars = chars;
  return ReadFonts(options, raw, fontBytes, request);
}

}  // namespace

SheetFiles SheetFilesFor(const std::string& bitmap) {
  // Only a dot after the last separator starts an extension. "fonts/a.bmp" gives "fonts/a.txt",
  // "fonts/a_map.c" and "fonts/a_map.h". "v1.2/sheet" and ".bmp" keep their whole name as the
  // stem, giving "v1.2/sheet.txt" and ".bmp.txt".
  const size_t nameStart = LastSeparator(bitmap) == std::string::npos ? 0 : LastSeparator(bitmap) + 1;
  const size_t dot = bitmap.rfind('.');
  const std::string stem = dot == std::string::npos || dot <= nameStart ? bitmap : bitmap.substr(0, dot);
  return {bitmap, stem + ".txt", stem + "_map.c", stem + "_map.h"};
}

CutRequest SheetOutcome::Cut() const {
  CutRequest request;
  // The cut's grid is the sheet's own cell size, columns and rows, so cutting the sheet finds its
  // glyphs again.
  request.Grid = {layout.cellWidth, layout.cellHeight, layout.cols, layout.rows};
  request.Bits = bits;
  return request;
}

std::string NameChars(const std::vector<char32_t>& chars) {
  std::string names;
  // Names at most kCharsNamed characters, separated by spaces, and ends with " ..." when there are
  // more.
  for (size_t i = 0; i < chars.size() && i < kCharsNamed; ++i) names += (i > 0 ? " " : "") + CodePointName(chars[i]);
  if (chars.size() > kCharsNamed) names += " ...";
  return names;
}

Palette16 SheetColourTable(const std::string& configDir, int bits) {
  // Without a configured palette every entry is the same grey and the sheet would
  // look blank in any viewer: greys from paper (black) to ink (white) show it, and
  // the cut, which then keeps the pixel numbers, writes the same bytes.
  return PaletteConfigured(configDir) ? LoadPaletteConfig(configDir) : GreyRamp(InkLevel(bits));
}

std::optional<SheetProblem> ReadGlyphStyle(const SheetOptions& options, const Palette16& colourTable,
                                           GlyphStyle& style) {
  const int bits = options.bits;
  // Without a chosen ink, DefaultInkEntry picks one from the colour table.
  const int ink = options.ink != kNoEntry ? options.ink : DefaultInkEntry(colourTable, InkLevel(bits));
  if (ink < 0 || ink > InkLevel(bits)) {
    return Problem(SheetOption::Ink, "The ink must be an entry the sheet's pixels reach (" + EntriesReached(bits) +
                                         "), not " + std::to_string(ink));
  }
  // A palette of one colour throughout is warned about as a whole: only an ink
  // chosen in it is refused.
  if (ink == 0 || (options.ink != kNoEntry && colourTable.SameColour(ink, 0))) {
    return Problem(SheetOption::Ink, "The ink (entry " + std::to_string(ink) +
                                         ") would not show on the background, entry 0: choose an entry of another "
                                         "colour");
  }
  // The style is reset so that no outline or shadow from an earlier call survives.
  style = GlyphStyle{};
  // Each ramp runs from a base entry to the ink: 0 for the glyph itself, and the outline's or the
  // shadow's entry for theirs.
  style.ramp = MakeInkRamp(colourTable, bits, 0, ink);
  if (options.outline != kNoEntry) {
    if (auto problem = CheckSecondColour(SheetOption::Outline, "outline", options.outline, bits, ink, colourTable)) {
      return problem;
    }
    if (options.outlineWidth < 1 || options.outlineWidth > kMaxOutlineWidth) {
      return Problem(SheetOption::OutlineWidth,
                     "The outline is 1 or 2 pixels wide, not " + std::to_string(options.outlineWidth));
    }
    style.outline = options.outline;
    style.outlineWidth = options.outlineWidth;
    style.outlineRamp = MakeInkRamp(colourTable, bits, options.outline, ink);
  }
  if (options.shadow != kNoEntry) {
    if (auto problem = CheckSecondColour(SheetOption::Shadow, "shadow", options.shadow, bits, ink, colourTable)) {
      return problem;
    }
    // ParseOffset writes straight into the style's offsets, which are used only once the parse has
    // succeeded.
    if (!ParseOffset(options.shadowOffset, style.shadowX, style.shadowY)) {
      return Problem(SheetOption::ShadowOffset, "The shadow's offset must be DX,DY, each -16 to 16 pixels and not "
                                                "both 0 (1,1: right and down), not \"" +
                                                    options.shadowOffset + "\"");
    }
    style.shadow = options.shadow;
    style.shadowRamp = MakeInkRamp(colourTable, bits, options.shadow, ink);
  }
  return std::nullopt;
}

bool ParseCellSize(const std::string& text, int& width, int& height) {
  // Either "x" or "X" splits the size. Each side is one to three digits, from 1 to kMaxCellSide:
  // "016X8" passes, "0x8" and "16x" fail.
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

// Makes no output check and writes nothing. Missing characters are not refused, even in strict
// mode, and warnings are dropped. Without a colour table, the grey ramp for the depth is used.
Result<SheetRender> RenderSheet(const SheetOptions& options, const std::optional<Palette16>& colourTable) {
  SheetRequest request;
  SheetRender render;
  std::vector<std::vector<uint8_t>> fontBytes;
  // The characters land directly in render.chars. fontBytes stays alive until drawing ends, as the
  // request's fonts need.
  if (std::optional<SheetProblem> problem = ReadRequest(options, fontBytes, request, render.chars)) {
    return Fail(problem->text);
  }
  GlyphStyle style;
  if (std::optional<SheetProblem> problem =
          ReadGlyphStyle(options, colourTable ? *colourTable : GreyRamp(InkLevel(options.bits)), style)) {
    return Fail(problem->text);
  }
  request.style = style;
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
  // The refusal keeps the warnings gathered so far, which MakeSheetAsSource shows before the
  // problem.
  auto refuse = [&outcome](SheetProblem problem) {
    outcome.problem = std::move(problem);
    return outcome;
  };
  SheetRequest request;
  std::vector<char32_t> chars;
  std::vector<std::vector<uint8_t>> fontBytes;
  if (std::optional<SheetProblem> problem = ReadRequest(options, fontBytes, request, chars)) return refuse(*problem);
  const SheetFiles outputs = SheetFilesFor(options.output);
  // Checked before any drawing, so a run that would overwrite its own font or character file does
  // no work.
  if (std::optional<SheetProblem> problem = OutputsSpareInputs(outputs, options)) return refuse(*problem);
  // Made absolute so that the configuration path in the warnings and the depfile does not depend
  // on the working directory.
  const std::string configDir = AbsolutePath(options.configDir);
  const Palette16 colourTable = SheetColourTable(configDir, options.bits);
  if (std::optional<SheetProblem> problem = ReadGlyphStyle(options, colourTable, outcome.style)) {
    return refuse(*problem);
  }
  request.style = outcome.style;

  const Result<SheetPlan> plan = PlanFontSheet(request);
  if (!plan) return refuse(Problem(plan.error()));
  outcome.layout = plan->layout;
  outcome.missing = plan->missing;
  outcome.charsPerFont = plan->charsPerFont;
  outcome.fontCodes = plan->fontCodes;
  // In strict mode, missing characters refuse the sheet before anything is drawn. Otherwise their
  // cells stay empty and a warning says so.
  if (!plan->missing.empty()) {
    if (options.strict) return refuse(Problem(MissingCharsMessage(options, plan->missing)));
    outcome.warnings.push_back(MissingCharsMessage(options, plan->missing));
  }
  outcome.warnings.insert(outcome.warnings.end(), plan->warnings.begin(), plan->warnings.end());
  Result<SheetDrawing> drawing = DrawFontSheet(request, *plan);
  if (!drawing) return refuse(Problem(drawing.error()));
  // The warning uses the palette read from the configuration, which the cut will apply, not the
  // grey ramp the bitmap may have been coloured with.
  const Palette16 palette = LoadPaletteConfig(configDir);
  if (const std::string warning = CutWouldMoveEntriesWarning(configDir, palette, options.bits); !warning.empty()) {
    outcome.warnings.push_back(warning);
  }

  const SheetLayout& layout = plan->layout;
  // The drawn pixels move into the bitmap. drawing->clipped is read later and is untouched by the
  // move.
  const Bmp16Image bitmap = SheetBitmap(layout, colourTable, std::move(drawing->pixels));
  const std::vector<uint8_t> bitmapHeaders = EncodeBmp16Headers(bitmap);
  // Pairs each character with its glyph index and advance from the plan and its ink box from the
  // drawing, in the order of chars.
  const std::vector<MappedChar> glyphs = MappedChars(chars, plan->glyphIndices, plan->advances, drawing->inkBoxes);
  // The C names derive from the bitmap's file name without its directory.
  const CharMapNames names = CharMapNamesFor(FileNamePart(outputs.bitmap));
  const std::vector<MappedKerning> kerning = MappedKernings(chars, plan->kerning);
  const std::string text =
      CharMapText({layout.cellWidth, layout.cellHeight, layout.cols, options.bits}, glyphs, kerning);
  const std::string source = CharMapSource(names, glyphs, kerning);
  const std::string header = CharMapHeader(names, glyphs, layout.cellWidth, layout.cellHeight, plan->baseline);
  // Every file goes to WriteOutputs together, so a failing write leaves the result in the
  // outcome's hands as one refusal.
  std::vector<OutputFile> files = {{outputs.bitmap, {bitmapHeaders, bitmap.Pixels}},
                                   {outputs.text, {BytesOf(text)}},
                                   {outputs.source, {BytesOf(source)}},
                                   {outputs.header, {BytesOf(header)}}};
  // The depfile makes the bitmap depend on the fonts, the character file and any existing
  // configuration.
  const std::string dependencies =
      options.depfile.empty() ? std::string() : DepfileText(outputs.bitmap, FilesRead(options, configDir));
  if (!options.depfile.empty()) files.push_back({options.depfile, {BytesOf(dependencies)}});
  // On failure, the outcome's files, counts and clipped list stay unset.
  if (Status written = WriteOutputs(files); !written) {
    return refuse(Problem(written.error()));
  }
  outcome.files = outputs;
  outcome.glyphs = glyphs.size();
  outcome.kernedPairs = kerning.size();
  outcome.clipped = drawing->clipped;
  // Clipping is only a warning: the sheet is written with those glyphs cut at their cell's edge.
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
  // Prefixed below with the bitmap's path, so the report reads like "sheet.bmp: 95 glyphs in 96
  // cells of ...". The "s" of "bits" is dropped at 1 bit.
  std::snprintf(line, sizeof line, ": %zu glyphs in %lld cells of %d x %d pixels, %d a row, %d rows (%lld x %lld pixels, %d bit%s)",
                outcome.glyphs, static_cast<long long>(layout.Cells()), layout.cellWidth, layout.cellHeight,
                layout.cols, layout.rows, static_cast<long long>(layout.Width()),
                static_cast<long long>(layout.Height()), outcome.bits, outcome.bits == 1 ? "" : "s");
  std::string report = outcome.files.bitmap + line + "\n";
  // At 1 bit there is only the ink: no ramp to tell of.
  if (outcome.bits > 1) report += "Drawn in " + DescribeStyle(outcome.style) + "\n";
  // Counts per font are listed only when there are several fonts. The loop is bounded by both
  // sizes in case the caller's font list and the outcome's counts differ.
  for (size_t font = 0; fonts.size() > 1 && font < fonts.size() && font < outcome.charsPerFont.size(); ++font) {
    report += "  " + std::to_string(outcome.charsPerFont[font]) + " from " + fonts[font] + "\n";
  }
  for (size_t font = 0; font < fonts.size() && font < outcome.fontCodes.size(); ++font) {
    const FontCodes& codes = outcome.fontCodes[font];
    // Only fonts read through an encoding report how many of their codes have no Unicode
    // character.
    if (codes.encoding.empty()) continue;
    report += "  " + fonts[font] + ": " + std::to_string(codes.codes) + " codes in " + codes.encoding + ", " +
              std::to_string(codes.withoutCharacter) + " without a Unicode character\n";
  }
  const SheetFiles& files = outcome.files;
  return report + "Character map: " + files.text + ", " + files.source + ", " + files.header;
}

bool MakeSheetAsSource(CutState& state, SheetOptions options) {
  Window& window = state.window();
  // A cancelled dialog or an empty name returns false, and no sheet is made.
  const std::optional<std::string> chosen = window.ChooseSaveFileName("*.bmp|*.bmp|", "sheet.bmp");
  if (!chosen || chosen->empty()) return false;
  // options is taken by value, so overriding the output and the configuration folder leaves the
  // caller's options as they were.
  options.output = AbsolutePath(*chosen);
  options.configDir = state.StartDir;
  const SheetOutcome outcome = MakeSheet(options);
  // Warnings are shown first, even when the sheet is refused.
  for (const std::string& warning : outcome.warnings) ShowMessage(window, warning);
  if (!outcome.ok()) {
    ShowMessage(window, outcome.problem->text);
    return false;
  }
  if (!OpenSourceArgument(state, options.output)) return false;
  WriteCutRequest(window, outcome.Cut());
  // The status line names the files without their directory.
  const SheetFiles names = SheetFilesFor(FileNamePart(options.output));
  window.SetStatusText("Sheet written: " + names.bitmap + ", " + names.text + ", " + names.source + ", " +
                       names.header + ". Ready to cut!");
  return true;
}

}  // namespace cutimage
