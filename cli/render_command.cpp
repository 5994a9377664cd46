/*
 * Draws a text through the device's own drawer into a palette PNG, using a sheet's character map
 * and font data files, for cutimage-cli render. Run loads the font and takes the rows from --text
 * or from the lines of --text-file. DrawRows measures every row to size a canvas one cell high per
 * row, then draws into it through Canvas::Pixel. Run then notes the characters the map lacks and
 * writes the canvas scaled, in the configured palette. The output path is compared with the inputs
 * both before and after the font loads, and the canvas size is checked before any memory is
 * allocated.
 */
#include "cli/render_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cli/config_files.h"
#include "image/png_writer.h"
#include "pipeline/picture_palette.h"
#include "pipeline/device_font.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kMaxScale = 64;
// Caps width times height of the unscaled canvas at 256 MiB, one byte per pixel; for example,
// 20000 x 20000 is over it.
constexpr uint64_t kMaxCanvasBytes = uint64_t{256} << 20;  // a code a pixel, before scaling
// Past ten missing characters, the list ends in ", ...".
constexpr size_t kMissingNamed = 10;                      // characters named on standard error
constexpr const char* kCommandName = "cutimage-cli render";
// The UTF-8 byte order mark, dropped from the start of a text file.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Filled by CLI11 through the shared pointer; --text and --text-file refuse each other, and the
// callback requires one of them.
struct RenderOptions {
  std::string map;
  std::string text;
  std::string textFile;
  bool fixed = false;
  int scale = 1;
  std::string configDir = ".";
  std::string image;
};

void Print(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Prints the message with a line end and returns the failure status, so Run can refuse in one
// step.
int Refuse(const std::string& message) {
  Print(stderr, message + "\n");
  return kExitFailed;
}

// The lines of a text file: LF or CR LF ends, a byte order mark left out, no row
// for the end of the last line.
Result<std::vector<std::string>> ReadTextLines(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, bytes) != ReadStatus::Ok) return Fail(path + ": cannot read the file: " + FileErrorText(errno));
  std::string text(bytes.begin(), bytes.end());
  if (text.starts_with(kByteOrderMark)) text.erase(0, 3);
  std::vector<std::string> lines;
  // Each line ends at the next LF or at the end of the text: "a\r\nb\n" gives "a" and "b",
  // "a\n\nb" gives "a", "" and "b", and an empty file gives no line at all.
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // end + 1 steps past the LF; when end equals text.size(), it ends the loop.
    at = end + 1;
  }
  return lines;
}

// What the text holds that the map cannot show: the code points it lacks, in the
// order they first appear, and the malformed UTF-8 sequences.
struct Unshown {
  std::vector<uint32_t> missing;
  size_t malformed = 0;
};

// Every malformed sequence is counted, while each missing code point is listed only once.
Unshown UnshownCharacters(const DeviceFont& font, const std::vector<std::string>& lines) {
  Unshown unshown;
  std::set<uint32_t> seen;
  for (const std::string& line : lines) {
    for (size_t at = 0; at < line.size();) {
      const uint32_t codePoint = cuttext_utf8_next(line.data(), line.size(), &at);
      if (codePoint == CUTTEXT_MALFORMED) {
        ++unshown.malformed;
      } else if (font.map.Find(char32_t(codePoint)) < 0 && seen.insert(codePoint).second) {
        unshown.missing.push_back(codePoint);
      }
    }
  }
  return unshown;
}

// The notes on standard error: what is missing, and what the drawer draws instead.
std::string UnshownNotes(const std::string& mapPath, const Unshown& unshown, const DeviceFont& font) {
  const std::string instead = font.map.Find(0xFFFD) >= 0 ? "drawn as U+FFFD"
                              : font.map.Find('?') >= 0  ? "drawn as '?'"
                                                         : "left out";
  std::string notes;
  const size_t count = unshown.missing.size();
  if (count > 0) {
    notes += std::string(kCommandName) + ": " + std::to_string(count) + (count == 1 ? " character" : " characters") +
             " of the text " + (count == 1 ? "is" : "are") + " not in " + mapPath + " (";
    // Names at most kMissingNamed code points, each with at least four hex digits: 0x41 prints as
    // U+0041 and 0x1F600 as U+1F600; the 16 bytes hold ", U+", eight hex digits and the NUL.
    for (size_t i = 0; i < count && i < kMissingNamed; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%sU+%04X", i == 0 ? "" : ", ", static_cast<unsigned>(unshown.missing[i]));
      notes += name;
    }
    // With 12 missing, ten are named and ", ..." follows them.
    notes += std::string(count > kMissingNamed ? ", ..." : "") + "): " + instead + "\n";
  }
  if (unshown.malformed > 0) {
    notes += std::string(kCommandName) + ": the text holds " + std::to_string(unshown.malformed) +
             (unshown.malformed == 1 ? " byte sequence" : " byte sequences") + " that " +
             (unshown.malformed == 1 ? "is" : "are") + " not UTF-8: " + instead + "\n";
  }
  return notes;
}

// The codes of the drawn lines, a byte a pixel.
struct Canvas {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> codes;
  // Static, so the drawer can take it as a plain callback with the canvas as its context.
  static void Pixel(void* context, int32_t x, int32_t y, uint8_t code) {
    auto* self = static_cast<Canvas*>(context);
    // Ink past the last advance lies outside the picture.
    if (x < 0 || y < 0 || uint32_t(x) >= self->width || uint32_t(y) >= self->height) return;
    // Row-major: on a canvas 100 wide, pixel (3, 2) is byte 203.
    self->codes[size_t(y) * self->width + uint32_t(x)] = code;
  }
};

// The rows of the text drawn by the device's drawer into a canvas as wide as the
// widest row; the failure names the picture that is not written.
Result<Canvas> DrawRows(const DeviceFont& font, const std::vector<std::string>& lines, int pen, uint64_t scale,
                        const std::string& image, uint32_t& characters) {
  Canvas canvas;
  // The first pass draws with no pixel callback, only to measure each row's width and the
  // characters it holds.
  for (const std::string& line : lines) {
    cuttext_result measured{};
    DrawDeviceText(font, line, 0, 0, pen, nullptr, nullptr, &measured);
    // The widest row sets the canvas width; narrower rows keep code 0 on their right.
    canvas.width = std::max(canvas.width, measured.width);
    // Adds into the caller's count, which Run starts at 0.
    characters += measured.characters;
  }
  // Every row is one cell high, so 3 lines of 16-pixel cells make 48; the product is taken in 64
  // bits.
  const uint64_t height = uint64_t(font.cellHeight) * lines.size();
  // An empty text file, a text that draws no width, or a cell height of 0 stops here, before
  // anything is allocated.
  if (canvas.width == 0 || height == 0) return Fail(image + ": not written: the text draws nothing");
  // Because height is uint64_t, canvas.width * height is computed in 64 bits; the unscaled area
  // bounds memory, and each scaled side is bounded by kMaxPngSide.
  if (canvas.width * height > kMaxCanvasBytes || canvas.width * scale > kMaxPngSide || height * scale > kMaxPngSide) {
    return Fail(image + ": not written: a picture of " + std::to_string(canvas.width * scale) + " x " +
                std::to_string(height * scale) + " pixels is too large");
  }
  canvas.height = uint32_t(height);
  canvas.codes.assign(size_t(canvas.width) * canvas.height, 0);
  for (size_t row = 0; row < lines.size(); ++row) {
    cuttext_result result{};
    // The second pass draws row r at y = r times the cell height, its pixels landing through
    // Canvas::Pixel.
    const int code = DrawDeviceText(font, lines[row], 0, int32_t(row * font.cellHeight), pen, &Canvas::Pixel,
                                    &canvas, &result);
    if (code != CUTFONT_OK) {  // the files were checked whole: a fault of this program
      return Fail(std::string(kCommandName) + ": glyph " + std::to_string(result.failed_glyph) + ": " +
                  cuttext_error_text(code));
    }
  }
  return canvas;
}

// The canvas in the configured palette (or greys), each pixel a square of scale.
bool WritePicture(const Canvas& canvas, int highestCode, uint64_t scale, const RenderOptions& options) {
  const PicturePalette palette = ReadPicturePalette(AbsolutePath(options.configDir));
  if (const std::string note = palette.Note(highestCode); !note.empty()) {
    Print(stderr, std::string(kCommandName) + ": " + note + "\n");
  }
  const Palette16 entries = palette.Colours(highestCode);
  std::vector<RgbColour> colours;
  // One colour per code from 0 to highestCode, so a font whose highest code is 1 gets a palette of
  // 2 colours.
  for (int code = 0; code <= highestCode; ++code) {
    colours.push_back({entries.Red(code), entries.Green(code), entries.Blue(code)});
  }
  const uint64_t width = canvas.width * scale;
  std::string error;
  const bool written = WritePalettePng(
      options.image, width, canvas.height * scale, colours,
      [&](uint32_t y, uint8_t* numbers) {
        // Output row y reads canvas row y / scale, and output pixel x reads code x / scale: at
        // scale 4, output pixels 0 to 3 all repeat source code 0.
        const uint8_t* codes = canvas.codes.data() + size_t(y / scale) * canvas.width;
        for (uint64_t x = 0; x < width; ++x) numbers[x] = codes[x / scale];
      },
      error);
  if (!written) Print(stderr, error + "\n");
  return written;
}

// True when the picture's absolute path equals that of the map, the text file or, once the font is
// given, any font data file; an empty text file path is skipped.
bool ReplacesAnInput(const RenderOptions& options, const DeviceFont* font) {
  const std::string image = AbsolutePath(options.image);
  for (const std::string& input : {options.map, options.textFile}) {
    if (!input.empty() && AbsolutePath(input) == image) return true;
  }
  if (font != nullptr) {
    for (const DeviceFontFile& file : font->files) {
      if (AbsolutePath(file.path) == image) return true;
    }
  }
  return false;
}

int Run(const RenderOptions& options) {
  if (!ConfigFolderOpens(options.configDir)) return kExitFailed;
  const std::string replacing = options.image + ": not written: it would replace an input";
  // The first check needs no font, so a picture named like the map is refused before anything is
  // read; the check after loading adds the font data files.
  if (ReplacesAnInput(options, nullptr)) return Refuse(replacing);
  Result<DeviceFont> font = LoadDeviceFont(options.map);
  if (!font) return Refuse(font.error());
  if (ReplacesAnInput(options, &*font)) return Refuse(replacing);
  // Without --text-file, the one row is --text; an empty --text then draws nothing and is refused
  // in DrawRows.
  std::vector<std::string> lines = {options.text};
  if (!options.textFile.empty()) {
    Result<std::vector<std::string>> read = ReadTextLines(options.textFile);
    if (!read) return Refuse(read.error());
    lines = std::move(*read);
  }

  const int pen = options.fixed ? CUTTEXT_FIXED : CUTTEXT_PROPORTIONAL;
  const uint64_t scale = uint64_t(options.scale);
  uint32_t characters = 0;
  Result<Canvas> canvas = DrawRows(*font, lines, pen, scale, options.image, characters);
  if (!canvas) return Refuse(canvas.error());
  // The notes print only once the drawing has succeeded, and before the picture is written.
  Print(stderr, UnshownNotes(options.map, UnshownCharacters(*font, lines), *font));
  if (!WritePicture(*canvas, font->highestCode, scale, options)) return kExitFailed;
  // The spacing is reported as fixed also when the map has no metrics, even without --fixed.
  Print(stdout, options.image + ": " + std::to_string(lines.size()) + (lines.size() == 1 ? " line, " : " lines, ") +
                    std::to_string(characters) + " characters, " + std::to_string(canvas->width * scale) + " x " +
                    std::to_string(canvas->height * scale) + " pixels (" +
                    (pen == CUTTEXT_FIXED || !font->map.HasMetrics() ? "fixed" : "proportional") + ", cells of " +
                    std::to_string(font->cellWidth) + " x " + std::to_string(font->cellHeight) + ")\n");
  return kExitOk;
}

}  // namespace

std::function<std::optional<int>()> AddRenderCommand(CLI::App& app) {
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
      ->check(CLI::Range(1, kMaxScale));
  command->add_option("--config-dir", options->configDir,
                      "Folder of CutImage.ini, whose palette colours the picture (default: the current directory; "
                      "without a palette, greys from black to white)");
  command->add_option("image", options->image, "The PNG picture to write")->required();
  // The callback refuses a command line that has neither option; excludes above already refuses
  // one that has both.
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
  // Returns nothing when another subcommand was parsed, so the caller can try the next one.
  return [command, options]() -> std::optional<int> {
    if (!command->parsed()) return std::nullopt;
    return Run(*options);
  };
}

}  // namespace cutimage
