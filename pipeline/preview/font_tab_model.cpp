#include "pipeline/preview/font_tab_model.h"

#include <cctype>
#include <climits>
#include <utility>

#include "fontsheet/font_face.h"
#include "platform/window.h"

namespace cutimage {
namespace {

constexpr const char* kNoFontYet = "No font yet: choose one with the \"...\" beside Font";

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
  if (text.empty()) return Fail("Type " + name + ": " + limits);
  if (text.find_first_not_of("0123456789") != std::string::npos) {
    return Fail(Capitalised(name) + " must be a whole number, " + limits + ", not \"" + text + "\"");
  }
  int value = 0;
  for (char digit : text) {
    value = value > (INT_MAX - 9) / 10 ? INT_MAX : value * 10 + (digit - '0');
  }
  return value;
}

}  // namespace

Result<SheetOptions> FontTabModel::ReadOptions(const FontTabBoxes& boxes) {
  SheetOptions options;
  if (const std::string font = Trimmed(boxes.font); !font.empty()) options.fonts = {font};
  const Result<int> size = ReadWholeNumber(boxes.size, "the size", "1 to 255 pixels");
  if (!size) return Fail(size.error());
  options.size = *size;
  const std::string bits = Trimmed(boxes.bits);
  if (bits != "1" && bits != "2" && bits != "4") return Fail("The bits must be 1, 2 or 4, not \"" + bits + "\"");
  options.bits = bits[0] - '0';
  options.text = boxes.text;
  options.chars = boxes.ranges;
  options.charsFile = Trimmed(boxes.textFile);
  options.cell = Trimmed(boxes.cell);
  const Result<int> columns = ReadWholeNumber(boxes.columns, "the glyphs a row", "at least 1");
  if (!columns) return Fail(columns.error());
  options.cols = *columns;
  options.strict = boxes.strict;
  return options;
}

void FontTabModel::SetPalette(const PicturePalette& palette) {
  palette_ = palette;
  Changed();
}

void FontTabModel::Changed() {
  ++generation_;
  pending_ = true;
}

FontRenderJob FontTabModel::DelayPassed(const FontTabBoxes& boxes) {
  FontRenderJob job;
  job.generation = generation_;
  job.palette = palette_;
  Result<SheetOptions> options = ReadOptions(boxes);
  if (!options) {
    job.problem = options.error();
  } else if (options->fonts.empty()) {
    job.problem = kNoFontYet;
  } else {
    job.options = std::move(*options);
  }
  const std::string font = Trimmed(boxes.font);
  fontDescription_ = font.empty() ? std::string() : DescribeFontFile(font);
  return job;
}

FontRendered FontTabModel::Render(const FontRenderJob& job) {
  FontRendered rendered;
  rendered.generation = job.generation;
  if (!job.problem.empty()) {
    rendered.problem = job.problem;
    return rendered;
  }
  Result<SheetRender> render = RenderSheet(job.options);
  if (render) {
    rendered.preview = std::make_unique<FontPreview>(*render, job.options.bits, job.palette);
  } else {
    rendered.problem = render.error();
  }
  return rendered;
}

bool FontTabModel::Finished(FontRendered rendered, std::unique_ptr<FontPreview>& previous) {
  if (rendered.generation != generation_) return false;
  previous = std::move(shown_);
  shown_ = std::move(rendered.preview);
  summary_ = shown_ != nullptr ? shown_->Summary() : rendered.problem;
  pending_ = false;
  return true;
}

bool MakeSheetFromBoxes(CutState& state, const FontTabBoxes& boxes) {
  Result<SheetOptions> options = FontTabModel::ReadOptions(boxes);
  if (!options) {
    ShowMessage(state.window(), options.error());
    return false;
  }
  if (options->fonts.empty()) {
    ShowMessage(state.window(), "No font: choose one with the \"...\" beside Font");
    return false;
  }
  return MakeSheetAsSource(state, std::move(*options));
}

}  // namespace cutimage
