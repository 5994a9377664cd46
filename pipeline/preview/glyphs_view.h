// Glyphs shown as `cutimage-cli inspect --png` draws them (16 a row, a grey line
// between cells), at any zoom: the part the Glyphs tab and the Font tab share.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fontdata/glyph_picture.h"
#include "image/palette.h"
#include "pipeline/preview/preview_view.h"

namespace cutimage {

class GlyphsView : public PreviewView {
 public:
  uint64_t GlyphCount() const { return glyphs_.size(); }  // the glyphs drawn

  // The picture a zoom shows: at a whole zoom Z it is inspect's picture at
  // --scale Z, shown pixel for pixel; below 1 the picture at scale 1, every
  // Out-th pixel of it.
  const GlyphPicture& PictureAt(Zoom zoom) const;

  int64_t Width(Zoom zoom) const override;
  int64_t Height(Zoom zoom) const override;
  // The picture's colours, then the outside colour.
  std::vector<PictureColour> Colours() const override;
  void Draw(Zoom zoom, const ViewRect& rect, uint8_t* numbers, size_t stride) const override;

 protected:
  explicit GlyphsView(uint32_t columns) : columns_(columns) {}
  // The glyphs to draw, in the colours of palette; their codes must outlive the view.
  void SetGlyphs(std::vector<GlyphCodesView> glyphs, const Palette16& palette);

 private:
  std::vector<GlyphCodesView> glyphs_;
  Palette16 palette_;
  uint32_t columns_;
  mutable std::unique_ptr<GlyphPicture> picture_;  // the one of the last zoom asked for
  mutable uint32_t pictureScale_ = 0;
};

}  // namespace cutimage
