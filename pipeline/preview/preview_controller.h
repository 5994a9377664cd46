// The preview's decisions, the same in every window: which tab a source, a change of
// the boxes, a cut or a DeCompress brings forward, whether the picture keeps its
// place or is fitted, the largest zoom a fit takes on each tab, and the line below
// each tab. A window turns its events into these calls and carries out the update
// each returns with its own widgets.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/picture_palette.h"
#include "pipeline/preview/preview_state.h"
#include "pipeline/preview/preview_view.h"
#include "pipeline/validate.h"

namespace cutimage {

// The tabs, in the order the windows show them.
enum class PreviewTab { Source, Glyphs, Font };

// What a window does after an event, in this order.
struct PreviewUpdate {
  bool sourceReplaced = false;    // the source canvas shows Source() anew...
  bool keepPlace = false;         // ...keeping its zoom and scroll place
  bool gridChanged = false;       // the source canvas redraws its grid
  bool glyphsReplaced = false;    // the glyph canvas shows Glyphs() anew
  std::optional<PreviewTab> tab;  // the tab to bring forward
  bool show = false;              // the window shown beside its owner (placed there the first time)
  bool fit = false;               // the shown tab's picture fitted into its room
  // What the canvases showed before: let go of once they show the new.
  std::unique_ptr<SourcePreview> oldSource;
  std::unique_ptr<GlyphPreview> oldGlyphs;
};

class PreviewController {
 public:
  // A source was chosen: its picture under request's grid, fitted.
  PreviewUpdate SourceChosen(const std::string& path, const CutRequest& request);
  // The six boxes changed: the grid follows; the window opens no sooner.
  PreviewUpdate BoxesChanged(const CutRequest& request);
  // A cut ran: the source is read again (it may have been edited), and the glyphs of
  // the files it wrote are shown, or the source and grid when it wrote none.
  PreviewUpdate CutDone(const std::string& sourcePath, const CutRequest& request,
                        const std::vector<std::string>& written, const PicturePalette& palette);
  // DeCompress rewrote the file at path: its glyphs are shown.
  PreviewUpdate Decompressed(const std::string& path, const PicturePalette& palette);
  // The main window asked for the Font tab.
  PreviewUpdate FontTabAsked();

  const SourcePreview* Source() const { return state_.Source(); }
  const GlyphPreview* Glyphs() const { return state_.Glyphs(); }
  // "Preview", then ": NAME" once a source was chosen.
  const std::string& Title() const { return state_.Title(); }
  // The line below tab; fontSummary is the Font tab's own.
  std::string Summary(PreviewTab tab, const std::string& fontSummary) const;

  // The zoom a tab's canvas starts at: the glyphs as inspect --png draws them.
  static Zoom StartZoom(PreviewTab tab);
  // The largest zoom a fit takes: the source at most 400 %, glyphs as at the start.
  static Zoom FitLimit(PreviewTab tab);
  // The zoom that shows all of view in a room of roomWidth x roomHeight pixels.
  static Zoom FitZoom(PreviewTab tab, const PreviewView& view, int64_t roomWidth, int64_t roomHeight);

 private:
  PreviewUpdate LoadSource(const std::string& path, const CutRequest& request, bool keepPlace);

  PreviewState state_;
};

}  // namespace cutimage
