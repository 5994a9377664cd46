// The browser module: the command line's own commands, run on the module's
// in-memory files, and the preview's pictures, for the page in site/. The page's
// script (site/cutimage-api.js) writes the inputs into a folder of their own, runs
// a command line there and takes back the files it wrote.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "cli/cli_window.h"
#include "cli/command_line.h"
#include "web/web_preview.h"

// A question no option answered (the cut's "limited in 256 ?") goes to the page,
// which asks its user.
EM_JS(bool, AskPageUser, (const char* question), { return Module.askYesNo(UTF8ToString(question)); });

namespace cutimage {
namespace {

int RunCommandLineFromPage(const emscripten::val& arguments) {
  return RunCommandLine(emscripten::vecFromJSArray<std::string>(arguments));
}

}  // namespace
}  // namespace cutimage

EMSCRIPTEN_BINDINGS(cutimage) {
  using namespace cutimage;
  emscripten::function("runCommandLine", &RunCommandLineFromPage);
  SetUnansweredQuestionAnswerer([](const std::string& question) { return AskPageUser(question.c_str()); });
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
