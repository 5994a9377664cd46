#include "pipeline/render_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>

#include "decoder/cuttext.h"
#include "pipeline/device_font.h"
#include "pipeline/palette_picture.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/result.h"

namespace cutimage {
namespace {

constexpr uint64_t kMaxCanvasBytes = uint64_t{256} << 20;  // a code a pixel, before scaling
constexpr size_t kMissingNamed = 10;                      // characters named in a note
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The lines of a text file: LF or CR LF ends, a byte order mark left out, no row
// for the end of the last line.
Result<std::vector<std::string>> ReadTextLines(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, bytes) != ReadStatus::Ok) return Fail(path + ": cannot read the file: " + FileErrorText(errno));
  std::string text(bytes.begin(), bytes.end());
  if (text.starts_with(kByteOrderMark)) text.erase(0, 3);
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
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

// The notes on what the text holds that the map cannot show, and what the drawer
// draws instead.
void AddUnshownNotes(const std::string& mapPath, const Unshown& unshown, const DeviceFont& font,
                     std::vector<std::string>& notes) {
  const std::string instead = font.map.Find(0xFFFD) >= 0 ? "drawn as U+FFFD"
                              : font.map.Find('?') >= 0  ? "drawn as '?'"
                                                         : "left out";
  const size_t count = unshown.missing.size();
  if (count > 0) {
    std::string note = std::to_string(count) + (count == 1 ? " character" : " characters") + " of the text " +
                       (count == 1 ? "is" : "are") + " not in " + mapPath + " (";
    for (size_t i = 0; i < count && i < kMissingNamed; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%sU+%04X", i == 0 ? "" : ", ", static_cast<unsigned>(unshown.missing[i]));
      note += name;
    }
    notes.push_back(note + (count > kMissingNamed ? ", ..." : "") + "): " + instead);
  }
  if (unshown.malformed > 0) {
    notes.push_back("the text holds " + std::to_string(unshown.malformed) +
                    (unshown.malformed == 1 ? " byte sequence" : " byte sequences") + " that " +
                    (unshown.malformed == 1 ? "is" : "are") + " not UTF-8: " + instead);
  }
}

// The codes of the drawn lines, a byte a pixel.
struct Canvas {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> codes;
  static void Pixel(void* context, int32_t x, int32_t y, uint8_t code) {
    auto* self = static_cast<Canvas*>(context);
    // Ink past the last advance lies outside the picture.
    if (x < 0 || y < 0 || uint32_t(x) >= self->width || uint32_t(y) >= self->height) return;
    self->codes[size_t(y) * self->width + uint32_t(x)] = code;
  }
};

// The rows of the text drawn by the device's drawer into a canvas as wide as the
// widest row; the failure names the picture that is not written.
Result<Canvas> DrawRows(const DeviceFont& font, const std::vector<std::string>& lines, int pen, uint64_t scale,
                        const std::string& image, uint32_t& characters) {
  Canvas canvas;
  for (const std::string& line : lines) {
    cuttext_result measured{};
    DrawDeviceText(font, line, 0, 0, pen, nullptr, nullptr, &measured);
    canvas.width = std::max(canvas.width, measured.width);
    characters += measured.characters;
  }
  const uint64_t height = uint64_t(font.cellHeight) * lines.size();
  if (canvas.width == 0 || height == 0) return Fail(image + ": not written: the text draws nothing");
  if (canvas.width * height > kMaxCanvasBytes || canvas.width * scale > kMaxPngSide || height * scale > kMaxPngSide) {
    return Fail(image + ": not written: a picture of " + std::to_string(canvas.width * scale) + " x " +
                std::to_string(height * scale) + " pixels is too large");
  }
  canvas.height = uint32_t(height);
  canvas.codes.assign(size_t(canvas.width) * canvas.height, 0);
  for (size_t row = 0; row < lines.size(); ++row) {
    cuttext_result result{};
    const int code = DrawDeviceText(font, lines[row], 0, int32_t(row * font.cellHeight), pen, &Canvas::Pixel,
                                    &canvas, &result);
    if (code != CUTFONT_OK) {  // the files were checked whole: a fault of this program
      return Fail(image + ": not written: glyph " + std::to_string(result.failed_glyph) + ": " +
                  cuttext_error_text(code));
    }
  }
  return canvas;
}

// The canvas in the picture palette, each pixel a square of scale.
Status WritePicture(const Canvas& canvas, int highestCode, uint64_t scale, const RenderOptions& options,
                    std::vector<std::string>& notes) {
  const uint64_t width = canvas.width * scale;
  const auto make = [&](const Palette16& codeColours) -> Result<PalettePicture> {
    PalettePicture picture{width, canvas.height * scale, {}, nullptr};
    for (int code = 0; code <= highestCode; ++code) {
      picture.colours.push_back({codeColours.Red(code), codeColours.Green(code), codeColours.Blue(code)});
    }
    picture.rows = [&canvas, width, scale](uint32_t y, uint8_t* numbers) {
      const uint8_t* codes = canvas.codes.data() + size_t(y / scale) * canvas.width;
      for (uint64_t x = 0; x < width; ++x) numbers[x] = codes[x / scale];
    };
    return picture;
  };
  std::string note;
  Status written = WritePalettePicture(options.image, options.configDir, highestCode, make, note);
  if (!note.empty()) notes.push_back(note);
  return written;
}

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

}  // namespace

RenderOutcome RenderText(const RenderOptions& options) {
  RenderOutcome outcome;
  auto refuse = [&outcome](std::string problem) {
    outcome.problem = std::move(problem);
    return outcome;
  };
  if (options.scale < 1 || options.scale > kMaxRenderScale) {
    return refuse("The scale must be 1 to " + std::to_string(kMaxRenderScale) + ", not " +
                  std::to_string(options.scale));
  }
  const std::string replacing = options.image + ": not written: it would replace an input";
  if (ReplacesAnInput(options, nullptr)) return refuse(replacing);
  Result<DeviceFont> font = LoadDeviceFont(options.map);
  if (!font) return refuse(font.error());
  if (ReplacesAnInput(options, &*font)) return refuse(replacing);
  std::vector<std::string> lines = {options.text};
  if (!options.textFile.empty()) {
    Result<std::vector<std::string>> read = ReadTextLines(options.textFile);
    if (!read) return refuse(read.error());
    lines = std::move(*read);
  }

  const int pen = options.fixed ? CUTTEXT_FIXED : CUTTEXT_PROPORTIONAL;
  const uint64_t scale = uint64_t(options.scale);
  uint32_t characters = 0;
  Result<Canvas> canvas = DrawRows(*font, lines, pen, scale, options.image, characters);
  if (!canvas) return refuse(canvas.error());
  AddUnshownNotes(options.map, UnshownCharacters(*font, lines), *font, outcome.notes);
  if (Status written = WritePicture(*canvas, font->highestCode, scale, options, outcome.notes); !written) {
    return refuse(written.error());
  }
  outcome.lines = lines.size();
  outcome.characters = characters;
  outcome.width = canvas->width * scale;
  outcome.height = canvas->height * scale;
  outcome.proportional = pen == CUTTEXT_PROPORTIONAL && font->map.HasMetrics();
  outcome.cellWidth = font->cellWidth;
  outcome.cellHeight = font->cellHeight;
  return outcome;
}

}  // namespace cutimage
