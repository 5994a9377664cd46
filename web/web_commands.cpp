/*
 * Carries the page's JavaScript option objects into the pipeline's commands and hands each result
 * back as a plain object. Cut and decompress run against a fresh RecordingWindow. For a cut, the
 * options are typed into the window's boxes and read back as a CutRequest, so text from the page
 * goes through the same parsing as typed boxes. Every command ends in Outcome, which gives ok and
 * the status lines, messages and warnings in the order they were said. Sheet and place add their
 * problem and report. They also add the cut for the sheet they wrote, read back through the same
 * boxes.
 */
#include "web/web_commands.h"

#include <emscripten/bind.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fontdata/font_inspect.h"
#include "pipeline/file_commands.h"
#include "pipeline/picture_palette.h"
#include "pipeline/place_command.h"
#include "pipeline/preview/font_tab_model.h"
#include "pipeline/sheet_command.h"
#include "pipeline/validate.h"
#include "platform/controls.h"
#include "web/recording_window.h"

namespace cutimage {
namespace {

using emscripten::val;

// Undefined and null both count as not given, so the default in the options struct stays.
bool Given(const val& value) { return !value.isUndefined() && !value.isNull(); }

// A number of the page's, as an int: what lies beyond an int's range is held at its
// end, and what is no number is 0.
int IntOf(const val& value) {
  const double number = value.as<double>();
  // NaN is checked first: every comparison with it is false, so it would fall through to the cast.
  if (std::isnan(number)) return 0;
  // int's limits convert to double exactly, so 3e9 clamps to 2147483647. The final cast truncates
  // toward zero, turning 2.9 into 2 and -2.9 into -2.
  if (number <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (number >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return int(number);
}

val Lines(const std::vector<std::string>& lines) {
  val array = val::array();
  for (const std::string& line : lines) array.call<void>("push", line);
  return array;
}

// A trailing newline adds no empty line, and an empty text gives no lines. So "a\nb\n" gives a and
// b, "a\n\nb" keeps the empty middle line, and an empty report writes no status line.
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
  // Each of the six must come as a string. The cut's own box parsing then reads it.
  for (const auto& [id, name] : boxes) window.SetText(id, options[name].as<std::string>());
  // One radio is checked for bits 4, 2 or 1. Any other value leaves all three cleared.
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

// The cut of a sheet just written (a SheetOutcome's or a PlaceOutcome's), as the
// boxes every front end writes it into give it back; null when nothing was written.
template <typename WrittenSheet>
val CutOfSheet(const WrittenSheet& outcome) {
  if (!outcome.ok()) return val::null();
  // A scratch window, not the command's, so the round trip adds nothing to the lines returned.
  RecordingWindow boxes;
  WriteCutRequest(boxes, outcome.Cut());
  return CutValues(ReadCutRequest(boxes));
}

}  // namespace

val CutOnPage(const val& options) {
  RecordingWindow window;
  TypeBoxes(window, options);
  // split carries the page's own answer to the split question, because the recording window never
  // answers Yes itself.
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
  // A copy of the page's bytes, inspected in memory without touching the module's files.
  const FontFileReport report = InspectFontBytes(name, file, 0, false);
  RecordingWindow window;
  // An unsound report gets one message box. The summary goes to the status lines either way, so
  // the page sees both.
  if (!report.Sound()) ShowMessage(window, ProblemMessage(report));
  for (const std::string& line : SplitLines(SummaryText(report))) window.SetStatusText(line);
  return Outcome(report.Sound(), window);
}

namespace {

// The sheet's options of the page's: those SheetOnPage and SampleLineOnPage take.
SheetOptions SheetOptionsOf(const val& options) {
  SheetOptions sheet;
  sheet.fonts = emscripten::vecFromJSArray<std::string>(options["fonts"]);
  sheet.size = IntOf(options["size"]);
  // Presence is kept apart from the text, so an empty chars string from the page differs from no
  // chars at all.
  sheet.charsGiven = Given(options["chars"]);
  if (sheet.charsGiven) sheet.chars = options["chars"].as<std::string>();
  // From here on, only options the page gives overwrite the SheetOptions defaults. Fonts, size and
  // configDir are always read.
  if (Given(options["text"])) sheet.text = options["text"].as<std::string>();
  if (Given(options["bits"])) sheet.bits = IntOf(options["bits"]);
  if (Given(options["cols"])) sheet.cols = IntOf(options["cols"]);
  if (Given(options["ink"])) sheet.ink = IntOf(options["ink"]);
  if (Given(options["outline"])) sheet.outline = IntOf(options["outline"]);
  if (Given(options["outlineWidth"])) sheet.outlineWidth = IntOf(options["outlineWidth"]);
  if (Given(options["shadow"])) sheet.shadow = IntOf(options["shadow"]);
  if (Given(options["shadowOffset"])) sheet.shadowOffset = options["shadowOffset"].as<std::string>();
  if (Given(options["encoding"])) sheet.encoding = options["encoding"].as<std::string>();
  if (Given(options["raw"])) sheet.raw = options["raw"].as<std::string>();
  if (Given(options["rawOrder"])) sheet.rawOrder = options["rawOrder"].as<std::string>();
  sheet.configDir = options["configDir"].as<std::string>();
  sheet.threads = 1;  // the module has one thread
  return sheet;
}

}  // namespace

val SheetOnPage(const val& options) {
  SheetOptions sheet = SheetOptionsOf(options);
  // Only the sheet command writes a file. SampleLineOnPage shares the options without an output.
  sheet.output = options["output"].as<std::string>();
  const SheetOutcome outcome = MakeSheet(sheet);

  RecordingWindow window;
  // Warnings are kept in their own list, apart from the problem, which becomes the one message
  // box.
  for (const std::string& warning : outcome.warnings) window.AddWarning(warning);
  if (outcome.problem) ShowMessage(window, outcome.problem->text);
  // The report is made only on success. Otherwise it is empty, and SplitLines gives no status
  // line.
  const std::string report = outcome.ok() ? SheetReport(outcome, sheet.fonts) : std::string();
  for (const std::string& line : SplitLines(report)) window.SetStatusText(line);
  val result = Outcome(outcome.ok(), window);
  // problem is null, not an empty string, when there is none.
  result.set("problem", outcome.problem ? val(outcome.problem->text) : val::null());
  result.set("report", report);
  result.set("cut", CutOfSheet(outcome));
  return result;
}

namespace {

// The options of a place as the command line takes them; a word that is none of
// its choices is refused in the command line's terms.
Result<PlaceOptions> PlaceOptionsOf(const val& options) {
  PlaceOptions place;
  place.sheet = options["sheet"].as<std::string>();
  place.pictures = emscripten::vecFromJSArray<std::string>(options["pictures"]);
  // Read as a double and truncated to int64_t, without IntOf's clamping to an int.
  if (Given(options["cell"])) place.cell = int64_t(options["cell"].as<double>());
  if (Given(options["char"])) place.codePoint = options["char"].as<std::string>();
  if (Given(options["list"])) place.list = options["list"].as<std::string>();
  if (Given(options["scaling"])) {
    const std::string scaling = options["scaling"].as<std::string>();
    if (scaling == "fit") place.scaling = PictureScaling::Fit;
    else if (scaling == "stretch") place.scaling = PictureScaling::Stretch;
    else if (scaling == "none") place.scaling = PictureScaling::None;
    else return Fail("The scaling must be fit, stretch or none, not \"" + scaling + "\"");
  }
  if (Given(options["alphaThreshold"])) place.alphaThreshold = IntOf(options["alphaThreshold"]);
  if (Given(options["threshold"])) place.threshold = IntOf(options["threshold"]);
  if (Given(options["dither"])) {
    const std::string dither = options["dither"].as<std::string>();
    if (!ParseDithering(dither, place.dithering)) {
      return Fail("The dithering must be none, floyd-steinberg, atkinson or bayer4, not \"" + dither + "\"");
    }
  }
  // Absent, null and false all leave the flag off.
  place.invert = Given(options["invert"]) && options["invert"].as<bool>();
  place.over = Given(options["over"]) && options["over"].as<bool>();
  if (Given(options["cellSize"])) place.cellSize = options["cellSize"].as<std::string>();
  if (Given(options["cols"])) place.cols = IntOf(options["cols"]);
  if (Given(options["bits"])) place.bits = IntOf(options["bits"]);
  // True when either cols or bits is given, even if the other is not.
  place.gridGiven = Given(options["cols"]) || Given(options["bits"]);
  place.configDir = options["configDir"].as<std::string>();
  return place;
}

}  // namespace

val PlaceOnPage(const val& options) {
  Result<PlaceOptions> place = PlaceOptionsOf(options);
  PlaceOutcome outcome;
  // A refused option becomes the outcome's problem, so both kinds of refusal reach the page by the
  // same path.
  if (place) outcome = PlacePictures(*place);
  else outcome.problem = place.error();

  RecordingWindow window;
  if (outcome.problem) ShowMessage(window, *outcome.problem);
  const std::string report = outcome.ok() ? PlaceReport(outcome) : std::string();
  for (const std::string& line : SplitLines(report)) window.SetStatusText(line);
  val result = Outcome(outcome.ok(), window);
  result.set("problem", outcome.problem ? val(*outcome.problem) : val::null());
  result.set("report", report);
  val placed = val::array();
  for (const PlacedPicture& picture : outcome.placed) {
    val each = val::object();
    each.set("picture", picture.picture);
    // The int64_t cell goes out as a double, since a JavaScript number is one.
    each.set("cell", double(picture.cell));
    // char is null for a cell with no code point. Otherwise the code point goes out as an unsigned
    // number.
    each.set("char", picture.codePoint ? val(uint32_t(*picture.codePoint)) : val::null());
    each.set("addedToMap", picture.addedToMap);
    placed.call<void>("push", each);
  }
  // The entries are built either way but returned only on success.
  result.set("placed", outcome.ok() ? placed : val::array());
  // The files written (none when refused), for the worker to hand back.
  val written = val::array();
  if (outcome.ok()) {
    // Pushed in a fixed order, so each file keeps its position in the array from call to call.
    for (const std::string* file : {&outcome.files.bitmap, &outcome.files.text, &outcome.files.source,
                                    &outcome.files.header}) {
      written.call<void>("push", *file);
    }
  }
  result.set("written", written);
  result.set("cut", CutOfSheet(outcome));
  return result;
}

val SampleLineOnPage(const val& options) {
  FontRenderJob job;
  job.options = SheetOptionsOf(options);
  // The palette comes from the CutImage.ini of the given config folder, as for a sheet.
  job.palette = ReadPicturePalette(job.options.configDir);
  job.sample = options["sample"].as<std::string>();
  if (Given(options["picture"])) job.samplePicture = options["picture"].as<std::string>();
  const FontRendered rendered = FontTabModel::Render(job);
  val result = val::object();
  // With no preview, the render's single problem becomes the only note.
  result.set("notes", Lines(rendered.preview ? rendered.sampleNotes : std::vector<std::string>{rendered.problem}));
  // With no sample drawn, picture is null while the notes still say why.
  if (rendered.sample == nullptr) {
    result.set("picture", val::null());
    return result;
  }
  const RgbaPicture& drawn = rendered.sample->picture;
  val picture = val::object();
  picture.set("width", drawn.width);
  picture.set("height", drawn.height);
  // Copied out of the module's memory before the rendering goes.
  picture.set("pixels", val::global("Uint8ClampedArray")
                            .new_(val(emscripten::typed_memory_view(drawn.pixels.size(), drawn.pixels.data()))));
  result.set("picture", picture);
  return result;
}

}  // namespace cutimage
