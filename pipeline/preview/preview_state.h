// What the preview shows, the same in every window: the source read anew with the
// glyph grid of the six boxes over it, the glyphs of the font data files the last
// cut or DeCompress wrote, the line below each, and the window's title. The
// windows only show them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pipeline/preview/glyph_preview.h"
#include "pipeline/picture_palette.h"
#include "pipeline/preview/source_preview.h"
#include "pipeline/validate.h"

namespace cutimage {

class PreviewState {
 public:
  // Reads the source at path (it may have been edited since) and lays the last
  // request's grid over it; when it cannot be read, the line below says why.
  // Returns the source shown before, for the caller to let go of once no canvas
  // shows it.
  std::unique_ptr<SourcePreview> LoadSource(const std::string& path);

  // The six boxes changed: the grid follows them.
  void ApplyRequest(const CutRequest& request);

  // The glyphs of the files at paths. Returns the glyphs shown before, as above.
  std::unique_ptr<GlyphPreview> LoadGlyphs(const std::vector<std::string>& paths, const PicturePalette& palette);

  const SourcePreview* Source() const { return source_.get(); }
  const GlyphPreview* Glyphs() const { return glyphs_.get(); }

  // The line below the source and its grid, and below the glyphs.
  std::string SourceSummary() const;
  std::string GlyphSummary() const;

  // "Preview", then ": NAME" once a source was chosen.
  const std::string& Title() const { return title_; }

 private:
  std::unique_ptr<SourcePreview> source_;
  std::unique_ptr<GlyphPreview> glyphs_;
  std::string sourceProblem_;  // why the source could not be shown
  BmpInfoHeader sourceHeader_;
  CutRequest request_;
  std::string title_ = "Preview";
};

}  // namespace cutimage
