/*
 * Reads the Font tab's typed boxes into SheetOptions and keeps the tab's preview current through a
 * generation count. Changed, which SetPalette also calls, bumps the count and marks a render
 * pending. DelayPassed snapshots the boxes and palette into a job stamped with that count. Render
 * turns a job into a preview, a sample line and notes, using only the job. Finished installs that
 * result only if no change came after the job was taken. MakeSheetFromBoxes reads the same boxes
 * and passes the options to MakeSheetAsSource, showing any refusal in a message instead.
 */
#include "pipeline/preview/font_tab_model.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <utility>

#include "fontsheet/font_face.h"
#include "platform/window.h"

namespace cutimage {
namespace {

constexpr const char* kNoFontYet = "No font yet: choose one with the \"...\" beside Font";

// Only spaces, tabs, CR and LF are trimmed, and a box holding nothing else reads as empty.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// A whole number typed into a box; what the box is called names it in the refusal.
// Numbers too large for an int read as its largest, which every limit refuses.
Result<int> ReadWholeNumber(const std::string& typed, const std::string& name, const std::string& limits) {
  const std::string text = Trimmed(typed);
  // With the name "the size" and the limits "1 to 255 pixels", an empty box is refused as "Type
  // the size: 1 to 255 pixels".
  if (text.empty()) return Fail("Type " + name + ": " + limits);
  // Only digits pass, so "-3", "+3" and "1.5" are refused. The limits appear in the message, but
  // no range is checked here.
  if (text.find_first_not_of("0123456789") != std::string::npos) {
    return Fail(Capitalised(name) + " must be a whole number, " + limits + ", not \"" + text + "\"");
  }
  int value = 0;
  for (char digit : text) {
    // The test keeps value * 10 + 9 within int, since (INT_MAX - 9) / 10 is 214748363. Once
    // INT_MAX is reached it stays there, so "99999999999" reads as INT_MAX.
    value = value > (INT_MAX - 9) / 10 ? INT_MAX : value * 10 + (digit - '0');
  }
  return value;
}

// An entry of the palette typed into a box: empty is kNoEntry.
Result<int> ReadEntry(const std::string& typed, const std::string& name) {
  // An empty box leaves the colour unset as kNoEntry rather than refusing, and the 1 to 15 range
  // is only named in the message.
  if (Trimmed(typed).empty()) return kNoEntry;
  return ReadWholeNumber(typed, name, "an entry of the palette, 1 to 15");
}

// The ink, outline and shadow boxes into options.
Status ReadStyleBoxes(const FontTabBoxes& boxes, SheetOptions& options) {
  // All three entries are read before any is stored, so a refusal leaves the ink, outline and
  // shadow in options as they were.
  const Result<int> ink = ReadEntry(boxes.ink, "the ink");
  if (!ink) return Fail(ink.error());
  const Result<int> outline = ReadEntry(boxes.outline, "the outline");
  if (!outline) return Fail(outline.error());
  const Result<int> shadow = ReadEntry(boxes.shadow, "the shadow");
  if (!shadow) return Fail(shadow.error());
  options.ink = *ink;
  options.outline = *outline;
  options.shadow = *shadow;
  // An empty width or offset box keeps whatever options already holds. The offset is stored as
  // typed text, unparsed.
  if (const std::string width = Trimmed(boxes.outlineWidth); !width.empty()) {
    const Result<int> pixels = ReadWholeNumber(width, "the outline's width", "1 or 2 pixels");
    if (!pixels) return Fail(pixels.error());
    options.outlineWidth = *pixels;
  }
  if (const std::string offset = Trimmed(boxes.shadowOffset); !offset.empty()) options.shadowOffset = offset;
  return {};
}

}  // namespace

std::vector<std::string> FontPaths(const std::string& box) {
  std::vector<std::string> paths;
  // The loop runs up to size inclusive, so the piece after the last separator is read too. Empty
  // and blank pieces are dropped, so an empty box yields no paths and two separators in a row add
  // nothing.
  for (size_t at = 0; at <= box.size();) {
    const size_t end = std::min(box.find(kFontSeparator, at), box.size());
    if (std::string path = Trimmed(box.substr(at, end - at)); !path.empty()) paths.push_back(std::move(path));
    at = end + 1;
  }
  return paths;
}

std::string FontBoxText(const std::vector<std::string>& paths) {
  std::string text;
  // The paths are joined with kFontSeparator and no spaces, so FontPaths gives the same list back
  // when no path is empty, padded, or holds the separator.
  for (const std::string& path : paths) text += (text.empty() ? "" : std::string(1, kFontSeparator)) + path;
  return text;
}

Result<SheetOptions> FontTabModel::ReadOptions(const FontTabBoxes& boxes) {
  SheetOptions options;
  options.fonts = FontPaths(boxes.font);
  options.raw = Trimmed(boxes.raw);
  // A window's list of bit orders always has one chosen: it counts only for a raw file.
  if (!options.raw.empty()) options.rawOrder = Trimmed(boxes.rawOrder);
  options.encoding = Trimmed(boxes.encoding);
  options.textEncoding = Trimmed(boxes.textEncoding);
  // Raw glyphs are drawn at their height when no size is typed.
  if (!options.raw.empty() && Trimmed(boxes.size).empty()) {
    options.size = 0;
  } else {
    // The size is checked before the bits, columns and style boxes, so its refusal is the one
    // shown when several boxes are wrong.
    const Result<int> size = ReadWholeNumber(boxes.size, "the size", "1 to 255 pixels");
    if (!size) return Fail(size.error());
    options.size = *size;
  }
  const std::string bits = Trimmed(boxes.bits);
  if (bits != "1" && bits != "2" && bits != "4") return Fail("The bits must be 1, 2 or 4, not \"" + bits + "\"");
  // bits[0] is read only after the check above has proved that bits is "1", "2" or "4".
  options.bits = bits[0] - '0';
  // The text and the ranges are kept as typed, untrimmed.
  options.text = boxes.text;
  options.chars = boxes.ranges;
  options.charsFile = Trimmed(boxes.textFile);
  options.cell = Trimmed(boxes.cell);
  const Result<int> columns = ReadWholeNumber(boxes.columns, "the glyphs a row", "at least 1");
  if (!columns) return Fail(columns.error());
  options.cols = *columns;
  options.strict = boxes.strict;
  if (Status style = ReadStyleBoxes(boxes, options); !style) return Fail(style.error());
  return options;
}

void FontTabModel::SetPalette(const PicturePalette& palette) {
  palette_ = palette;
  Changed();
}

void FontTabModel::Changed() {
  // Any job already handed out carries the old generation, so Finished will drop its result.
  ++generation_;
  pending_ = true;
}

FontRenderJob FontTabModel::DelayPassed(const FontTabBoxes& boxes) {
  FontRenderJob job;
  job.generation = generation_;
  job.palette = palette_;
  // A refusal or a missing font goes into the job instead of ending here, so Render and Finished
  // show it as the tab's summary.
  Result<SheetOptions> options = ReadOptions(boxes);
  if (!options) {
    job.problem = options.error();
  } else if (options->fonts.empty()) {
    job.problem = kNoFontYet;
  } else {
    job.options = std::move(*options);
  }
  job.sample = boxes.sample;
  job.samplePicture = Trimmed(boxes.samplePicture);
  // The description is rebuilt on every call, reading each font file again. For a raw file it
  // stays empty.
  fontDescription_.clear();
  if (Trimmed(boxes.raw).empty()) {
    for (const std::string& font : FontPaths(boxes.font)) {
      fontDescription_ += (fontDescription_.empty() ? "" : "\n") + DescribeFontFile(font, Trimmed(boxes.encoding));
    }
  }
  return job;
}

FontRendered FontTabModel::Render(const FontRenderJob& job) {
  FontRendered rendered;
  rendered.generation = job.generation;
  // A job with a problem renders nothing and passes the problem on with its generation.
  if (!job.problem.empty()) {
    rendered.problem = job.problem;
    return rendered;
  }
  // The colours the tab shows are the sheet's own: its ramp is drawn along them.
  Result<SheetRender> render = RenderSheet(job.options, job.palette.Colours(InkLevel(job.options.bits)));
  if (!render) {
    rendered.problem = render.error();
    return rendered;
  }
  // A failed sample line does not fail the render. Its refusal becomes the only sample note, and
  // the glyph preview is still built.
  if (!job.sample.empty()) {
    Result<SampleLine> sample =
        DrawSampleLine(*render, job.options.bits, job.palette, job.sample, job.samplePicture);
    if (sample) {
      for (const std::string& note : sample->notes) rendered.sampleNotes.push_back("Sample line: " + note);
      rendered.sample = std::make_unique<SampleLine>(std::move(*sample));
    } else {
      rendered.sampleNotes = {sample.error()};
    }
  }
  rendered.preview = std::make_unique<FontPreview>(*render, job.options.bits, job.palette);
  return rendered;
}

bool FontTabModel::Finished(FontRendered rendered, std::unique_ptr<FontPreview>& previous) {
  // A result from an older generation is refused untouched, so shown_, sample_ and summary_ keep
  // the newer state and pending_ stays set.
  if (rendered.generation != generation_) return false;
  // The preview being replaced is handed to the caller through previous rather than destroyed
  // here.
  previous = std::move(shown_);
  shown_ = std::move(rendered.preview);
  sample_ = std::move(rendered.sample);
  // Without a preview, the problem text is the summary. The sample notes follow either way, one to
  // a line.
  summary_ = shown_ != nullptr ? shown_->Summary() : rendered.problem;
  for (const std::string& note : rendered.sampleNotes) summary_ += "\n" + note;
  pending_ = false;
  return true;
}

bool MakeSheetFromBoxes(CutState& state, const FontTabBoxes& boxes) {
  Result<SheetOptions> options = FontTabModel::ReadOptions(boxes);
  if (!options) {
    ShowMessage(state.window(), options.error());
    return false;
  }
  // Fonts are checked here as DelayPassed checks them, but a missing font is refused with a
  // message before any sheet is made.
  if (options->fonts.empty()) {
    ShowMessage(state.window(), "No font: choose one with the \"...\" beside Font");
    return false;
  }
  return MakeSheetAsSource(state, std::move(*options));
}

}  // namespace cutimage
