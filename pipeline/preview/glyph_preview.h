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
#include "pipeline/preview/glyphs_view.h"

namespace cutimage {

// The pixel codes a preview holds at most (a byte a pixel): the files of the
// largest sheets would otherwise take gigabytes.
inline constexpr uint64_t kMaxPreviewCodeBytes = uint64_t{256} << 20;

class GlyphPreview final : public GlyphsView {
 public:
  // Reads and decodes each file; the glyphs of all are drawn in the order given,
  // those before any damage of a damaged file included. Once the glyphs decoded
  // hold maxCodeBytes, the files after them are checked but not drawn.
  GlyphPreview(const std::vector<std::string>& paths, const PicturePalette& palette,
               uint32_t columns = kDefaultPictureColumns, uint64_t maxCodeBytes = kMaxPreviewCodeBytes);
  GlyphPreview(const GlyphPreview&) = delete;  // the picture points into the reports
  GlyphPreview& operator=(const GlyphPreview&) = delete;

  const std::vector<FontFileReport>& Reports() const { return reports_; }

  // The files and their glyphs on one line (with the number shown when some are
  // not), then the message of each file that could not be read or is damaged, and
  // a line when the glyphs are drawn in greys for want of a palette.
  std::string Summary() const;

 private:
  std::vector<FontFileReport> reports_;
  uint64_t numberedGlyphs_ = 0;  // as the files' headers count them
  std::string paletteNote_;      // why greys are drawn, or empty
};

}  // namespace cutimage
