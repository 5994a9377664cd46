/*
 * Turns a typed line, or the lines of a text file, into a PNG of what the device's own drawer
 * would put on screen. RenderText checks the scale and place, refuses a picture that would replace
 * an input, and loads the font. DrawTextLines then measures every line and draws it into a
 * DrawnText of palette codes, and UnshownNotes reports what the map cannot show. The canvas goes
 * either to WritePicture, which writes it scaled up in the configured palette, or to
 * WriteOverPicture, which paints its nonzero codes onto a copy of another PNG through
 * DrawTextOverPicture. Each refusal returns the outcome with its problem and the notes gathered so
 * far.
 */
#include "pipeline/render_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <string_view>

#include "decoder/cuttext.h"
#include "pipeline/device_font.h"
#include "image/png_reader.h"
#include "pipeline/palette_picture.h"
#include "pipeline/picture_palette.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/result.h"

namespace cutimage {
namespace {

// This bounds the unscaled canvas, which holds one byte for each code. Scaling is bounded
// separately by kMaxPngSide, because WritePicture produces the scaled rows one at a time from this
// canvas.
constexpr uint64_t kMaxCanvasBytes = uint64_t{256} << 20;  // a code a pixel, before scaling
constexpr size_t kMissingNamed = 10;                      // characters named in a note
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The lines of a text file: LF or CR LF ends, a byte order mark left out, no row
// for the end of the last line.
Result<std::vector<std::string>> ReadTextLines(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, bytes) != ReadStatus::Ok) return Fail(path + ": cannot read the file: " + FileErrorText(errno));
  std::string text(bytes.begin(), bytes.end());
  // The three bytes of the UTF-8 byte order mark come off before splitting, so the first line does
  // not start with them.
  if (text.starts_with(kByteOrderMark)) text.erase(0, 3);
  std::vector<std::string> lines;
  // Each pass takes the text up to the next LF, or to the end when none is left, and then jumps
  // past it. So "a\r\nb\n" gives "a" and "b", and "a\n\nb" gives "a", "" and "b". An empty file
  // gives no lines, which DrawTextLines then refuses as drawing nothing.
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

// Walks each line one code point at a time, with cuttext_utf8_next moving at past whatever it
// read. A malformed sequence is only counted. seen lists a code point once, however often it
// recurs.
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

// The canvas in the picture palette, each pixel a square of scale.
Status WritePicture(const DrawnText& canvas, int highestCode, uint64_t scale, const RenderOptions& options,
                    std::vector<std::string>& notes) {
  // The canvas is scaled in both directions, so a 100 x 16 canvas at scale 3 becomes 300 x 48.
  const uint64_t width = canvas.width * scale;
  const auto make = [&](const Palette16& codeColours) -> Result<PalettePicture> {
    PalettePicture picture{width, canvas.height * scale, {}, nullptr};
    // Only codes 0 to highestCode get a colour, because the font's glyphs use no higher code.
    for (int code = 0; code <= highestCode; ++code) {
      picture.colours.push_back({codeColours.Red(code), codeColours.Green(code), codeColours.Blue(code)});
    }
    // Row y of the picture repeats canvas row y / scale, and each code repeats scale times across.
    // At scale 3, picture row 7 comes from canvas row 2, and pixel 7 of that row comes from code
    // 2. The lambda holds canvas by reference, so it is usable only while canvas lives, that is,
    // for the span of the WritePalettePicture call.
    picture.rows = [&canvas, width, scale](uint32_t y, uint8_t* numbers) {
      const uint8_t* codes = canvas.codes.data() + size_t(y / scale) * canvas.width;
      for (uint64_t x = 0; x < width; ++x) numbers[x] = codes[x / scale];
    };
    return picture;
  };
  std::string note;
  Status written = WritePalettePicture(options.image, options.configDir, highestCode, make, note);
  // The palette note is kept for the user even when writing fails, since the caller keeps notes
  // beside a problem.
  if (!note.empty()) notes.push_back(note);
  return written;
}

// "12,-3": a place on the picture, each coordinate -99999 to 99999 pixels.
bool ParsePlace(const std::string& text, int64_t& x, int64_t& y) {
  // Takes an optional leading minus and one to five digits. A plus sign, spaces or an empty side
  // are refused.
  const auto number = [](std::string_view digits, int64_t& value) {
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 5) return false;
    value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    return true;
  };
  // Splits at the first comma. A second comma lands among y's digits and fails the digit test, so
  // "1,2,3" is refused.
  const size_t comma = text.find(',');
  return comma != std::string::npos && number(std::string_view(text).substr(0, comma), x) &&
         number(std::string_view(text).substr(comma + 1), y);
}

// The text drawn onto a copy of the picture options.over with its top left corner at (x, y).
Status WriteOverPicture(const DrawnText& canvas, int highestCode, uint64_t scale, int64_t x, int64_t y,
                        const RenderOptions& options, RenderOutcome& outcome) {
  // A background that cannot be read refuses the render before any palette is read or any pixel
  // drawn.
  Result<RgbaPicture> picture = ReadPng(options.over);
  if (!picture) return Fail(picture.error());
  const PicturePalette palette = ReadPicturePalette(AbsolutePath(options.configDir));
  if (std::string note = palette.Note(highestCode); !note.empty()) outcome.notes.push_back(note);
  // A false return only adds a note: the copy is still written, unchanged.
  if (!DrawTextOverPicture(canvas, palette.Colours(highestCode), scale, x, y, *picture)) {
    outcome.notes.push_back("the text lies outside the picture " + options.over + " (" +
                            std::to_string(picture->width) + " x " + std::to_string(picture->height) + " pixels)");
  }
  // Over a picture, the outcome takes the background's size, replacing the scaled text size that
  // RenderText set.
  outcome.width = picture->width;
  outcome.height = picture->height;
  std::string error;
  if (!WriteRgbaPng(options.image, *picture, error)) return Fail(error);
  return {};
}

// Paths are compared after AbsolutePath. With font null, only the map, the text file and the
// background are checked. Given the loaded font, its data files are checked too.
bool ReplacesAnInput(const RenderOptions& options, const DeviceFont* font) {
  const std::string image = AbsolutePath(options.image);
  for (const std::string& input : {options.map, options.textFile, options.over}) {
    if (!input.empty() && AbsolutePath(input) == image) return true;
  }
  if (font != nullptr) {
    for (const DeviceFontFile& file : font->files) {
      if (AbsolutePath(file.path) == image) return true;
    }
  }
  return false;
}

// A pixel the device's drawer draws into a DrawnText.
void DrawnPixel(void* context, int32_t x, int32_t y, uint8_t code) {
  // context is the canvas that DrawTextLines passes along with this function.
  auto* text = static_cast<DrawnText*>(context);
  // Ink past the last advance lies outside the picture.
  if (x < 0 || y < 0 || uint32_t(x) >= text->width || uint32_t(y) >= text->height) return;
  text->codes[size_t(y) * text->width + uint32_t(x)] = code;
}

}  // namespace

// Works in two passes. The first calls the drawer with no pixel function, only to measure each
// line's width and sum the characters drawn, so the canvas can be sized before any pixel is set.
// The second pass draws line n at y = n x cellHeight.
Result<DrawnText> DrawTextLines(const DeviceFont& font, const std::vector<std::string>& lines, bool fixed,
                                bool kerning, uint64_t scale, const std::string& refusalStart) {
  const int pen = fixed ? CUTTEXT_FIXED : CUTTEXT_PROPORTIONAL;
  DrawnText canvas;
  for (const std::string& line : lines) {
    cuttext_result measured{};
    DrawDeviceText(font, line, 0, 0, pen, nullptr, nullptr, &measured, kerning);
    canvas.width = std::max(canvas.width, measured.width);
    canvas.characters += measured.characters;
  }
  // Every line takes one cell height: 3 lines of a 16-pixel cell give 48 rows.
  const uint64_t height = uint64_t(font.cellHeight) * lines.size();
  if (canvas.width == 0 || height == 0) return Fail(refusalStart + ": the text draws nothing");
  // The unscaled area is held to kMaxCanvasBytes and each scaled side to kMaxPngSide. The width is
  // a uint32 and the scale is at most kMaxRenderScale, so these products fit in 64 bits.
  if (canvas.width * height > kMaxCanvasBytes || canvas.width * scale > kMaxPngSide || height * scale > kMaxPngSide) {
    return Fail(refusalStart + ": a picture of " + std::to_string(canvas.width * scale) + " x " +
                std::to_string(height * scale) + " pixels is too large");
  }
  canvas.height = uint32_t(height);
  // Zeroed first, so every pixel no glyph inks stays code 0, the background.
  canvas.codes.assign(size_t(canvas.width) * canvas.height, 0);
  for (size_t row = 0; row < lines.size(); ++row) {
    cuttext_result result{};
    const int code = DrawDeviceText(font, lines[row], 0, int32_t(row * font.cellHeight), pen, &DrawnPixel, &canvas,
                                    &result, kerning);
    if (code != CUTFONT_OK) {  // the files were checked whole: a fault of this program
      return Fail(refusalStart + ": glyph " + std::to_string(result.failed_glyph) + ": " +
                  cuttext_error_text(code));
    }
  }
  return canvas;
}

std::vector<std::string> UnshownNotes(const DeviceFont& font, const std::vector<std::string>& lines,
                                      const std::string& mapName) {
  const Unshown unshown = UnshownCharacters(font, lines);
  std::vector<std::string> notes;
  // The same order the drawer falls back in: U+FFFD if the map has it, then '?', else the
  // character is dropped.
  const std::string instead = font.map.Find(0xFFFD) >= 0 ? "drawn as U+FFFD"
                              : font.map.Find('?') >= 0  ? "drawn as '?'"
                                                         : "left out";
  const size_t count = unshown.missing.size();
  if (count > 0) {
    std::string note = std::to_string(count) + (count == 1 ? " character" : " characters") + " of the text " +
                       (count == 1 ? "is" : "are") + " not in " + mapName + " (";
    // At most kMissingNamed code points are named. With 12 missing, the first 10 are listed and ",
    // ..." follows, while the count still says 12.
    for (size_t i = 0; i < count && i < kMissingNamed; ++i) {
      char name[16];
      // %04X pads to at least four hex digits, so 0x41 prints as U+0041. Every name after the
      // first carries its own ", " separator.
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
  return notes;
}

bool DrawTextOverPicture(const DrawnText& text, const Palette16& colours, uint64_t scale, int64_t x, int64_t y,
                         RgbaPicture& picture) {
  // The text's size in picture pixels: 40 x 16 codes at scale 2 cover 80 x 32.
  const int64_t width = int64_t(text.width * scale), height = int64_t(text.height * scale);
  // Clips the text to the picture. With x = -5, a scaled width of 20 and a picture 100 wide,
  // columns 0 to 14 are drawn, and column 0 reads code (0 + 5) / 2 = 2.
  const int64_t left = std::max<int64_t>(0, x), top = std::max<int64_t>(0, y);
  const int64_t right = std::min<int64_t>(picture.width, x + width);
  const int64_t bottom = std::min<int64_t>(picture.height, y + height);
  for (int64_t row = top; row < bottom; ++row) {
    // row is never above y here, because top is at least y, so the division stays within the
    // text's rows.
    const uint8_t* codes = text.codes.data() + size_t(uint64_t(row - y) / scale) * text.width;
    uint8_t* pixel = picture.pixels.data() + (size_t(row) * picture.width + size_t(left)) * 4;
    for (int64_t column = left; column < right; ++column, pixel += 4) {
      const uint8_t code = codes[uint64_t(column - x) / scale];
      // Code 0 is transparent: the picture's own pixel shows through.
      if (code == 0) continue;
      pixel[0] = colours.Red(code);
      pixel[1] = colours.Green(code);
      pixel[2] = colours.Blue(code);
      pixel[3] = 0xFF;
    }
  }
  // The loops above ran only when both spans are non-empty, so false means no pixel of the picture
  // was touched.
  return left < right && top < bottom;
}

RenderOutcome RenderText(const RenderOptions& options) {
  RenderOutcome outcome;
  // Each refusal returns a copy of the outcome with problem set, keeping any notes already
  // gathered.
  auto refuse = [&outcome](std::string problem) {
    outcome.problem = std::move(problem);
    return outcome;
  };
  if (options.scale < 1 || options.scale > kMaxRenderScale) {
    return refuse("The scale must be 1 to " + std::to_string(kMaxRenderScale) + ", not " +
                  std::to_string(options.scale));
  }
  int64_t atX = 0, atY = 0;
  if (!ParsePlace(options.at, atX, atY)) {
    return refuse("The place on the picture must be X,Y in pixels from its top left corner (12,8), not \"" +
                  options.at + "\"");
  }
  // The first check covers the map, the text file and the background before anything is loaded.
  // The second, once the font is loaded, adds its data files, whose names are known only then.
  const std::string replacing = options.image + ": not written: it would replace an input";
  if (ReplacesAnInput(options, nullptr)) return refuse(replacing);
  Result<DeviceFont> font = LoadDeviceFont(options.map);
  if (!font) return refuse(font.error());
  if (ReplacesAnInput(options, &*font)) return refuse(replacing);
  // The typed text is a single line. When a text file is named, its lines replace it entirely.
  std::vector<std::string> lines = {options.text};
  if (!options.textFile.empty()) {
    Result<std::vector<std::string>> read = ReadTextLines(options.textFile);
    if (!read) return refuse(read.error());
    lines = std::move(*read);
  }

  const uint64_t scale = uint64_t(options.scale);
  Result<DrawnText> canvas =
      DrawTextLines(*font, lines, options.fixed, options.kerning, scale, options.image + ": not written");
  if (!canvas) return refuse(canvas.error());
  for (std::string& note : UnshownNotes(*font, lines, options.map)) outcome.notes.push_back(std::move(note));
  // The scaled text size, which WriteOverPicture replaces with the background's size.
  outcome.width = canvas->width * scale;
  outcome.height = canvas->height * scale;
  const Status written = options.over.empty()
                             ? WritePicture(*canvas, font->highestCode, scale, options, outcome.notes)
                             : WriteOverPicture(*canvas, font->highestCode, scale, atX, atY, options, outcome);
  if (!written) return refuse(written.error());
  outcome.lines = lines.size();
  outcome.characters = canvas->characters;
  // Proportional only when the map carries metrics. Without them, the drawer sets each character a
  // cell wide even when fixed is false.
  outcome.proportional = !options.fixed && font->map.HasMetrics();
  outcome.cellWidth = font->cellWidth;
  outcome.cellHeight = font->cellHeight;
  return outcome;
}

}  // namespace cutimage
