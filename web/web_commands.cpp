#include "web/web_commands.h"

#include <emscripten/bind.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fontdata/font_inspect.h"
#include "pipeline/file_commands.h"
#include "pipeline/sheet_command.h"
#include "pipeline/validate.h"
#include "platform/controls.h"
#include "web/recording_window.h"

namespace cutimage {
namespace {

using emscripten::val;

bool Given(const val& value) { return !value.isUndefined() && !value.isNull(); }

// A number of the page's, as an int: what lies beyond an int's range is held at its
// end, and what is no number is 0.
int IntOf(const val& value) {
  const double number = value.as<double>();
  if (std::isnan(number)) return 0;
  if (number <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (number >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return int(number);
}

val Lines(const std::vector<std::string>& lines) {
  val array = val::array();
  for (const std::string& line : lines) array.call<void>("push", line);
  return array;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

val Outcome(bool ok, const RecordingWindow& window) {
  val outcome = val::object();
  outcome.set("ok", ok);
  outcome.set("status", Lines(window.StatusLines()));
  outcome.set("messages", Lines(window.Messages()));
  outcome.set("warnings", Lines(window.Warnings()));
  return outcome;
}

// The six boxes as typed on the page, and its bit depth and Compress.
void TypeBoxes(Window& window, const val& options) {
  const std::pair<int, const char*> boxes[] = {
      {control::kFontWidthBox, "width"}, {control::kFontHeightBox, "height"}, {control::kColNumBox, "cols"},
      {control::kRowNumBox, "rows"},     {control::kOffsetXBox, "offsetX"},   {control::kOffsetYBox, "offsetY"}};
  for (const auto& [id, name] : boxes) window.SetText(id, options[name].as<std::string>());
  const int bits = IntOf(options["bits"]);
  window.SetChecked(control::k4BitsRadio, bits == 4);
  window.SetChecked(control::k2BitsRadio, bits == 2);
  window.SetChecked(control::k1BitRadio, bits == 1);
  window.SetChecked(control::kCompressCheck, options["compress"].as<bool>());
}

// The request as the page's boxes take it.
val CutValues(const CutRequest& request) {
  val cut = val::object();
  cut.set("width", request.Grid.FontWidth);
  cut.set("height", request.Grid.FontHeight);
  cut.set("cols", request.Grid.ColNum);
  cut.set("rows", request.Grid.RowNum);
  cut.set("offsetX", request.OffsetX);
  cut.set("offsetY", request.OffsetY);
  cut.set("bits", request.Bits);
  return cut;
}

}  // namespace

val CutOnPage(const val& options) {
  RecordingWindow window;
  TypeBoxes(window, options);
  const bool ok = CutFile(window, options["source"].as<std::string>(), ReadCutRequest(window),
                          options["configDir"].as<std::string>(), options["split"].as<bool>());
  return Outcome(ok, window);
}

val DecompressOnPage(const val& options) {
  RecordingWindow window;
  const bool ok =
      DecompressFile(window, options["file"].as<std::string>(), options["configDir"].as<std::string>());
  return Outcome(ok, window);
}

val InspectOnPage(const std::string& name, const val& bytes) {
  const std::vector<uint8_t> file = emscripten::convertJSArrayToNumberVector<uint8_t>(bytes);
  const FontFileReport report = InspectFontBytes(name, file, 0, false);
  RecordingWindow window;
  if (!report.Sound()) ShowMessage(window, ProblemMessage(report));
  for (const std::string& line : SplitLines(SummaryText(report))) window.SetStatusText(line);
  return Outcome(report.Sound(), window);
}

val SheetOnPage(const val& options) {
  SheetOptions sheet;
  sheet.output = options["output"].as<std::string>();
  sheet.fonts = emscripten::vecFromJSArray<std::string>(options["fonts"]);
  sheet.size = IntOf(options["size"]);
  sheet.charsGiven = Given(options["chars"]);
  if (sheet.charsGiven) sheet.chars = options["chars"].as<std::string>();
  if (Given(options["text"])) sheet.text = options["text"].as<std::string>();
  if (Given(options["bits"])) sheet.bits = IntOf(options["bits"]);
  if (Given(options["cols"])) sheet.cols = IntOf(options["cols"]);
  sheet.configDir = options["configDir"].as<std::string>();
  sheet.threads = 1;  // the module has one thread
  const SheetOutcome outcome = MakeSheet(sheet);

  RecordingWindow window;
  for (const std::string& warning : outcome.warnings) window.AddWarning(warning);
  if (outcome.problem) ShowMessage(window, outcome.problem->text);
  const std::string report = outcome.ok() ? SheetReport(outcome, sheet.fonts) : std::string();
  for (const std::string& line : SplitLines(report)) window.SetStatusText(line);
  val result = Outcome(outcome.ok(), window);
  result.set("problem", outcome.problem ? val(outcome.problem->text) : val::null());
  result.set("report", report);
  if (outcome.ok()) {
    // The boxes are written where every front end writes them, and read back.
    RecordingWindow boxes;
    WriteCutRequest(boxes, outcome.Cut());
    result.set("cut", CutValues(ReadCutRequest(boxes)));
  } else {
    result.set("cut", val::null());
  }
  return result;
}

}  // namespace cutimage
