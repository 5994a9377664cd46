// The browser module, run in the page's worker (site/cutimage-worker.js): the
// commands on the module's in-memory files, each returning what it did as a value,
// and the preview's pictures.
#include <emscripten/bind.h>

#include <string>

#include "fontdata/font_header.h"
#include "pipeline/cut_command.h"
#include "web/web_commands.h"
#include "web/web_preview.h"

EMSCRIPTEN_BINDINGS(cutimage) {
  using namespace cutimage;
  emscripten::function("cut", &CutOnPage);
  emscripten::function("sheet", &SheetOnPage);
  emscripten::function("inspect", &InspectOnPage);
  emscripten::function("decompress", &DecompressOnPage);
  // The page asks the cut's question itself, in these words, above this many glyphs.
  emscripten::function("splitQuestion", +[] { return std::string(kSplitQuestion); });
  emscripten::function("glyphsPerFile", +[] { return kMaxGlyphsPerSeriesFile; });
  emscripten::class_<WebPreview>("Preview")
      .constructor<>()
      .function("loadSource", &WebPreview::LoadSource)
      .function("applyBoxes", &WebPreview::ApplyBoxes)
      .function("loadGlyphs", &WebPreview::LoadGlyphs)
      .function("sourceSummary", &WebPreview::SourceSummary)
      .function("glyphSummary", &WebPreview::GlyphSummary)
      .function("drawSource", &WebPreview::DrawSource)
      .function("drawGlyphs", &WebPreview::DrawGlyphs);
}
