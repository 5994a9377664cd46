/*
 * Runs the inspect command: each named file is inspected with glyph numbers continuing from the
 * files before it, decoding only when glyphs are shown or a picture is named. A glyph number
 * beyond the total is recorded as a problem, and the picture, when named, is drawn from every
 * decoded glyph. ok() then joins the files' soundness, the glyph check and the picture's outcome.
 */
#include "pipeline/inspect_command.h"

#include <algorithm>

#include "pipeline/palette_picture.h"
#include "pipeline/picture_palette.h"  // HighestCodeOf

namespace cutimage {
namespace {

// Every decoded glyph in one picture, in the picture palette of configDir.
InspectPicture WritePicture(const std::vector<FontFileReport>& reports, const InspectOptions& options) {
  InspectPicture outcome;
  // Bad columns or a bad scale refuse the picture before any palette is read, so its note stays
  // empty.
  if (options.columns < 1) {
    outcome.problem = options.picture + ": not written: the glyphs a row must be at least 1, not " +
                      std::to_string(options.columns);
    return outcome;
  }
  if (options.scale < 1 || options.scale > kMaxInspectScale) {
    outcome.problem = options.picture + ": not written: the scale must be 1 to " + std::to_string(kMaxInspectScale) +
                      ", not " + std::to_string(options.scale);
    return outcome;
  }
  std::vector<GlyphCodesView> glyphs;
  for (const FontFileReport& report : reports) {
    for (uint32_t glyph = 0; glyph < report.glyphsDecoded; ++glyph) {
      glyphs.push_back({report.info.width, report.info.height, report.GlyphCodes(glyph)});
    }
  }
  std::optional<GlyphPicture> picture;
  // The picture lives in the optional outside the lambda because the rows callback it returns
  // reads it after make has returned, while WritePalettePicture writes the PNG.
  const auto make = [&](const Palette16& codeColours) -> Result<PalettePicture> {
    if (glyphs.empty()) return Fail(options.picture + ": not written: no glyph to draw");
    picture.emplace(std::move(glyphs), uint32_t(options.columns), uint32_t(options.scale), codeColours);
    return PalettePicture{picture->Width(), picture->Height(), picture->Colours(),
                          [&picture](uint32_t y, uint8_t* numbers) { picture->NumberRow(y, numbers); }};
  };
  const int highestCode = HighestCodeOf(reports);
  if (Status written = WritePalettePicture(options.picture, options.configDir, highestCode, make, outcome.note);
      !written) {
    outcome.problem = written.error();
  }
  return outcome;
}

}  // namespace

bool InspectOutcome::ok() const {
  const bool sound = std::all_of(reports.begin(), reports.end(), [](const FontFileReport& r) { return r.Sound(); });
  // A picture that was not asked for counts as written.
  return sound && !glyphProblem && !(picture && picture->problem);
}

InspectOutcome InspectFontFiles(const InspectOptions& options) {
  InspectOutcome outcome;
  const bool decode = options.decodeGlyphs || !options.picture.empty();
  for (const std::string& name : options.files) {
    outcome.reports.push_back(InspectFontFile(name, uint32_t(outcome.numberedGlyphs), decode));
    outcome.numberedGlyphs += outcome.reports.back().NumberedGlyphs();
  }
  // Glyphs are numbered from 0, so with 32 glyphs in all, glyph 32 is the first one missing.
  if (options.glyph && *options.glyph >= outcome.numberedGlyphs) {  // a damaged glyph has its file's problem
    outcome.glyphProblem = "there is no glyph " + std::to_string(*options.glyph) + ": the files hold " +
                           std::to_string(outcome.numberedGlyphs) + " glyphs";
  }
  if (!options.picture.empty()) outcome.picture = WritePicture(outcome.reports, options);
  return outcome;
}

}  // namespace cutimage
