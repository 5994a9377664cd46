/*
 * Turns window events into PreviewUpdate records. Each event method changes the PreviewState and
 * records which canvases changed, the tab to bring forward, and whether to show and fit the
 * window. It also hands back the previews the canvases showed before. The static zoom helpers
 * choose the start zoom and the fit limit for each tab, with the glyph tabs at inspect's own
 * scale.
 */
#include "pipeline/preview/preview_controller.h"

#include "fontdata/glyph_picture.h"

namespace cutimage {
namespace {

constexpr Zoom kLargestFittingZoom{4, 1};
// inspect --png's own scale: at this zoom the glyphs look as its picture does.
constexpr Zoom kGlyphZoom{kDefaultPictureScale, 1};

}  // namespace

PreviewUpdate PreviewController::LoadSource(const std::string& path, const CutRequest& request, bool keepPlace) {
  PreviewUpdate update;
  // The source is read before the request is applied. The grid laid while loading therefore uses
  // the previous request, and ApplyRequest then lays it again for this one.
  update.oldSource = state_.LoadSource(path);
  state_.ApplyRequest(request);
  update.sourceReplaced = true;
  update.keepPlace = keepPlace;
  return update;
}

PreviewUpdate PreviewController::SourceChosen(const std::string& path, const CutRequest& request) {
  PreviewUpdate update = LoadSource(path, request, false);
  update.tab = PreviewTab::Source;
  update.show = true;
  update.fit = true;
  return update;
}

PreviewUpdate PreviewController::BoxesChanged(const CutRequest& request) {
  PreviewUpdate update;
  state_.ApplyRequest(request);
  // Without a source there is no grid to redraw, so the update stays empty and no tab is brought
  // forward.
  if (state_.Source() != nullptr) {
    update.gridChanged = true;
    update.tab = PreviewTab::Source;
  }
  return update;
}

PreviewUpdate PreviewController::CutDone(const std::string& sourcePath, const CutRequest& request,
                                         const std::vector<std::string>& written, const PicturePalette& palette) {
  // A cut keeps the source canvas's zoom and scroll place, while a newly chosen source is fitted.
  PreviewUpdate update = LoadSource(sourcePath, request, true);
  update.tab = PreviewTab::Source;
  // When the cut wrote no files, the old glyphs stay in place and the Source tab comes forward.
  if (!written.empty()) {
    update.oldGlyphs = state_.LoadGlyphs(written, palette);
    update.glyphsReplaced = true;
    update.tab = PreviewTab::Glyphs;
  }
  update.show = true;
  return update;
}

PreviewUpdate PreviewController::Decompressed(const std::string& path, const PicturePalette& palette) {
  PreviewUpdate update;
  update.oldGlyphs = state_.LoadGlyphs({path}, palette);
  update.glyphsReplaced = true;
  update.tab = PreviewTab::Glyphs;
  update.show = true;
  return update;
}

PreviewUpdate PreviewController::FontTabAsked() {
  PreviewUpdate update;
  update.tab = PreviewTab::Font;
  update.show = true;
  return update;
}

std::string PreviewController::Summary(PreviewTab tab, const std::string& fontSummary) const {
  switch (tab) {
    case PreviewTab::Source:
      return state_.SourceSummary();
    case PreviewTab::Glyphs:
      return state_.GlyphSummary();
    case PreviewTab::Font:
      return fontSummary;
  }
  // Reached only for a value outside the enum's three tabs.
  return "";
}

Zoom PreviewController::StartZoom(PreviewTab tab) { return tab == PreviewTab::Source ? Zoom{1, 1} : kGlyphZoom; }

Zoom PreviewController::FitLimit(PreviewTab tab) {
  return tab == PreviewTab::Source ? kLargestFittingZoom : kGlyphZoom;
}

Zoom PreviewController::FitZoom(PreviewTab tab, const PreviewView& view, int64_t roomWidth, int64_t roomHeight) {
  // The view's size at 1:1 is the picture size that FittingZoom scales. A fit stops at 400 % on
  // the Source tab and at kGlyphZoom elsewhere.
  return FittingZoom(view.Width({1, 1}), view.Height({1, 1}), roomWidth, roomHeight, FitLimit(tab));
}

}  // namespace cutimage
