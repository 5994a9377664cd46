// The preview after a cut or a DeCompress: the glyphs of the font data files just
// written, decoded by the device's own decoder and drawn in the configured palette
// (greys without one) as `cutimage-cli inspect --png` draws them (16 a row, a grey
// line between cells).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fontdata/font_inspect.h"
#include "fontdata/glyph_picture.h"
#include "pipeline/picture_palette.h"
#include "pipeline/preview_view.h"

namespace cutimage {

// The pixel codes a preview holds at most (a byte a pixel): the files of the
// largest sheets would otherwise take gigabytes.
inline constexpr uint64_t kMaxPreviewCodeBytes = uint64_t{256} << 20;

class GlyphPreview final : public PreviewView {
 public:
  // Reads and decodes each file; the glyphs of all are drawn in the order given,
  // those before any damage of a damaged file included. Once the glyphs decoded
  // hold maxCodeBytes, the files after them are checked but not drawn.
  GlyphPreview(const std::vector<std::string>& paths, const PicturePalette& palette,
               uint32_t columns = kDefaultPictureColumns, uint64_t maxCodeBytes = kMaxPreviewCodeBytes);
  GlyphPreview(const GlyphPreview&) = delete;  // the picture points into the reports
  GlyphPreview& operator=(const GlyphPreview&) = delete;

  const std::vector<FontFileReport>& Reports() const { return reports_; }
  uint64_t GlyphCount() const { return glyphs_.size(); }  // the glyphs drawn

  // The files and their glyphs on one line (with the number shown when some are
  // not), then the message of each file that could not be read or is damaged, and
  // a line when the glyphs are drawn in greys for want of a palette.
  std::string Summary() const;

  // The picture a zoom shows: at a whole zoom Z it is inspect's picture at
  // --scale Z, shown pixel for pixel; below 1 the picture at scale 1, every
  // Out-th pixel of it.
  const GlyphPicture& PictureAt(Zoom zoom) const;

  int64_t Width(Zoom zoom) const override;
  int64_t Height(Zoom zoom) const override;
  // The picture's colours, then the outside colour.
  std::vector<PictureColour> Colours() const override;
  void Draw(Zoom zoom, const ViewRect& rect, uint8_t* numbers, size_t stride) const override;

 private:
  std::vector<FontFileReport> reports_;
  std::vector<GlyphCodesView> glyphs_;
  uint64_t numberedGlyphs_ = 0;  // as the files' headers count them
  Palette16 palette_;
  std::string paletteNote_;  // why greys are drawn, or empty
  uint32_t columns_;
  mutable std::unique_ptr<GlyphPicture> picture_;  // the one of the last zoom asked for
  mutable uint32_t pictureScale_ = 0;
};

}  // namespace cutimage
