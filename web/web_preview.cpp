/*
 * Feeds the page's preview canvases from a PreviewState: the loaders hand it the source bitmap,
 * the six box texts and the glyph files, and DrawSource and DrawGlyphs turn its views into RGBA
 * pixels. The box texts go through a RecordingWindow and ReadCutRequest, so they are parsed as the
 * window's own boxes are. Both draws share numbers_ and rgba_, so the pixels of one draw last only
 * until the next.
 */
#include "web/web_preview.h"

#include <algorithm>

#include "pipeline/picture_palette.h"
#include "pipeline/preview/preview_controller.h"
#include "pipeline/validate.h"
#include "platform/controls.h"
#include "web/recording_window.h"

namespace cutimage {

void WebPreview::LoadSource(const std::string& path) { state_.LoadSource(path); }

void WebPreview::ApplyBoxes(const std::string& width, const std::string& height, const std::string& cols,
                            const std::string& rows, const std::string& offsetX, const std::string& offsetY) {
  // Only the six grid boxes are set; no bit-depth radio button is checked here.
  RecordingWindow boxes;
  boxes.SetText(control::kFontWidthBox, width);
  boxes.SetText(control::kFontHeightBox, height);
  boxes.SetText(control::kColNumBox, cols);
  boxes.SetText(control::kRowNumBox, rows);
  boxes.SetText(control::kOffsetXBox, offsetX);
  boxes.SetText(control::kOffsetYBox, offsetY);
  state_.ApplyRequest(ReadCutRequest(boxes));
}

void WebPreview::LoadGlyphs(const emscripten::val& paths, const std::string& configDir) {
  // The palette is read from configDir on every call, so a changed CutImage.ini takes effect at
  // the next load.
  state_.LoadGlyphs(emscripten::vecFromJSArray<std::string>(paths), ReadPicturePalette(configDir));
}

emscripten::val WebPreview::DrawSource(int viewWidth, int viewHeight) {
  return Draw(state_.Source(), PreviewTab::Source, viewWidth, viewHeight);
}

emscripten::val WebPreview::DrawGlyphs(int viewWidth, int viewHeight) {
  return Draw(state_.Glyphs(), PreviewTab::Glyphs, viewWidth, viewHeight);
}

emscripten::val WebPreview::Draw(const PreviewView* view, PreviewTab tab, int viewWidth, int viewHeight) {
  // Null when there is no view yet or the canvas has no area.
  if (view == nullptr || viewWidth < 1 || viewHeight < 1) return emscripten::val::null();
  // The windows' fit: the source at most 4x, the glyphs at the zoom of inspect's pictures.
  const Zoom zoom = PreviewController::FitZoom(tab, *view, viewWidth, viewHeight);
  // The rectangle starts at the picture's origin and is clipped to the view, so a picture larger
  // than the view shows its top-left part.
  const ViewRect rect{0, 0, int32_t(std::min<int64_t>(view->Width(zoom), viewWidth)),
                      int32_t(std::min<int64_t>(view->Height(zoom), viewHeight))};
  if (rect.Width < 1 || rect.Height < 1) return emscripten::val::null();
  const size_t pixels = size_t(rect.Width) * size_t(rect.Height);
  numbers_.resize(pixels);
  view->Draw(zoom, rect, numbers_.data(), size_t(rect.Width));
  const std::vector<PictureColour> colours = view->Colours();
  rgba_.resize(pixels * 4);
  for (size_t i = 0; i < pixels; ++i) {
    // A colour number beyond the view's table is drawn in kPreviewOutsideColour; alpha is then set
    // opaque.
    const PictureColour colour = numbers_[i] < colours.size() ? colours[numbers_[i]] : kPreviewOutsideColour;
    uint8_t* out = &rgba_[i * 4];
    std::copy(colour.begin(), colour.end(), out);
    out[3] = 0xFF;
  }
  emscripten::val picture = emscripten::val::object();
  picture.set("width", rect.Width);
  picture.set("height", rect.Height);
  picture.set("zoom", ZoomPercentText(zoom));
  picture.set("pixels", emscripten::val(emscripten::typed_memory_view(rgba_.size(), rgba_.data())));
  return picture;
}

}  // namespace cutimage
