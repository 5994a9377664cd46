// The preview as the page shows it: the same state the windows show (the source
// under the grid of the six boxes, the glyphs of the files a command wrote), drawn
// as RGBA pixels into the page's canvases.
#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pipeline/preview/preview_controller.h"
#include "pipeline/preview/preview_state.h"

namespace cutimage {

class WebPreview {
 public:
  // The source bitmap at path, read anew.
  void LoadSource(const std::string& path);
  // The six boxes as typed (read as the window reads them).
  void ApplyBoxes(const std::string& width, const std::string& height, const std::string& cols,
                  const std::string& rows, const std::string& offsetX, const std::string& offsetY);
  // The glyphs of the font data files at paths (an array of strings), in the
  // palette of the CutImage.ini in configDir (greys without one).
  void LoadGlyphs(const emscripten::val& paths, const std::string& configDir);

  std::string SourceSummary() const { return state_.SourceSummary(); }
  std::string GlyphSummary() const { return state_.GlyphSummary(); }

  // The picture at the largest zoom that fits viewWidth x viewHeight, up to the
  // windows' limits (PreviewController::FitLimit), or the part of it in that view
  // at the smallest zoom:
  // {width, height, zoom, pixels}, pixels RGBA rows that the page copies at once
  // (they live until the next draw). Null when there is nothing to show.
  emscripten::val DrawSource(int viewWidth, int viewHeight);
  emscripten::val DrawGlyphs(int viewWidth, int viewHeight);

 private:
  emscripten::val Draw(const PreviewView* view, PreviewTab tab, int viewWidth, int viewHeight);

  PreviewState state_;
  std::vector<uint8_t> numbers_;  // a draw's colour numbers, then its RGBA pixels
  std::vector<uint8_t> rgba_;
};

}  // namespace cutimage
