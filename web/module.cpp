// The browser module, run in the page's worker (site/cutimage-worker.js): the
// commands on the module's in-memory files, each returning what it did as a value,
// the preview's pictures, and the pixel editor of the source's canvas.
#include <emscripten/bind.h>

#include <string>

#include "fontdata/font_header.h"
#include "pipeline/config_folder.h"
#include "pipeline/cut_command.h"
#include "pipeline/sheet_recovery.h"
#include "web/web_commands.h"
#include "web/web_editor.h"
#include "web/web_preview.h"

EMSCRIPTEN_BINDINGS(cutimage) {
  using namespace cutimage;
  emscripten::function("cut", &CutOnPage);
  emscripten::function("sheet", &SheetOnPage);
  emscripten::function("place", &PlaceOnPage);
  emscripten::function("sampleLine", &SampleLineOnPage);
  emscripten::function("inspect", &InspectOnPage);
  emscripten::function("decompress", &DecompressOnPage);
  // The page asks the cut's question itself, in these words, above this many glyphs.
  emscripten::function("splitQuestion", +[] { return std::string(kSplitQuestion); });
  emscripten::function("glyphsPerFile", +[] { return kMaxGlyphsPerSeriesFile; });
  // Why the CutImage.ini in a folder gives no palette; "" when it does, or is not there.
  emscripten::function("configNote", +[](const std::string& folder) {
    return UnreadablePaletteConfigNote(folder).value_or("");
  });
  emscripten::class_<WebPreview>("Preview")
      .constructor<>()
      .function("loadSource", &WebPreview::LoadSource)
      .function("applyBoxes", &WebPreview::ApplyBoxes)
      .function("loadGlyphs", &WebPreview::LoadGlyphs)
      .function("sourceSummary", &WebPreview::SourceSummary)
      .function("glyphSummary", &WebPreview::GlyphSummary)
      .function("drawSource", &WebPreview::DrawSource)
      .function("drawGlyphs", &WebPreview::DrawGlyphs);
  // Where an editor opening a sheet finds the unsaved changes the page kept of it.
  emscripten::function("changesPathOf", &RecoveryPathBeside);
  emscripten::function("editKeys", &EditKeys);
  emscripten::class_<WebEditor>("Editor")
      .constructor<>()
      .function("open", &WebEditor::Open)
      .function("close", &WebEditor::Close)
      .function("isOpen", &WebEditor::IsOpen)
      .function("setBoxes", &WebEditor::SetBoxes)
      .function("setTool", &WebEditor::SetTool)
      .function("setIndex", &WebEditor::SetIndex)
      .function("showDevicePixels", &WebEditor::ShowDevicePixels)
      .function("palette", &WebEditor::Palette)
      .function("pointerDown", &WebEditor::PointerDown)
      .function("pointerMove", &WebEditor::PointerMove)
      .function("pointerUp", &WebEditor::PointerUp)
      .function("run", &WebEditor::Run)
      .function("paste", &WebEditor::Paste)
      .function("importPicture", &WebEditor::ImportPicture)
      .function("clipboardText", &WebEditor::ClipboardText)
      .function("pointerText", &WebEditor::PointerText)
      .function("changed", &WebEditor::Changed)
      .function("draw", &WebEditor::Draw)
      .function("canvasWidth", &WebEditor::CanvasWidth)
      .function("canvasHeight", &WebEditor::CanvasHeight)
      .function("save", &WebEditor::Save)
      .function("saveAs", &WebEditor::SaveAs)
      .function("before", &WebEditor::Before)
      .function("restoreChanges", &WebEditor::RestoreRecovery)
      .function("declineChanges", &WebEditor::DeclineRecovery)
      .function("keepChanges", &WebEditor::KeepChanges);
}
