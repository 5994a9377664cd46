/*
 * Draws the glyphs of a GlyphsView at any zoom. A zoom In/Out is split into a whole picture scale
 * (In, at least 1) and a sampling step (Out). The GlyphPicture for that scale is built only when
 * asked for and then cached. Draw maps each display pixel of the asked rectangle back to a picture
 * pixel, so only the rows in view are numbered.
 */
#include "pipeline/preview/glyphs_view.h"

#include <algorithm>
#include <cstring>

namespace cutimage {
namespace {

// Zoom {3,1} gives scale 3 with sampling {1,1}; {1,4} gives scale 1 with sampling {1,4}, which is
// every fourth pixel.
uint32_t ScaleOf(Zoom zoom) { return uint32_t(std::max(zoom.In, 1)); }
Zoom SamplingOf(Zoom zoom) { return {1, std::max(zoom.Out, 1)}; }

}  // namespace

void GlyphsView::SetGlyphs(std::vector<GlyphCodesView> glyphs, const Palette16& palette) {
  glyphs_ = std::move(glyphs);
  palette_ = palette;
  // Dropping the cached picture makes PictureAt rebuild it from the new glyphs. A pictureScale_ of
  // 0 never equals a scale, which is at least 1.
  picture_.reset();
  pictureScale_ = 0;
}

const GlyphPicture& GlyphsView::PictureAt(Zoom zoom) const {
  const uint32_t scale = ScaleOf(zoom);
  // Only one picture is cached, so switching back and forth between two whole zooms rebuilds it
  // each time.
  if (picture_ == nullptr || pictureScale_ != scale) {
    picture_ = std::make_unique<GlyphPicture>(glyphs_, columns_, scale, palette_);
    pictureScale_ = scale;
  }
  return *picture_;
}

int64_t GlyphsView::Width(Zoom zoom) const {
  // With a sampling In of 1 this is ceil(width / Out): a picture 1000 pixels wide at {1,8} is 125
  // display pixels.
  const int64_t width = int64_t(std::min<uint64_t>(PictureAt(zoom).Width(), kMaxDisplaySide));
  return std::min(DisplayPixel(width, SamplingOf(zoom)), kMaxDisplaySide);
}

int64_t GlyphsView::Height(Zoom zoom) const {
  const int64_t height = int64_t(std::min<uint64_t>(PictureAt(zoom).Height(), kMaxDisplaySide));
  return std::min(DisplayPixel(height, SamplingOf(zoom)), kMaxDisplaySide);
}

std::vector<PictureColour> GlyphsView::Colours() const {
  // Asks at the cached scale so that reading the colours does not rebuild the picture; a view with
  // no picture yet builds one at scale 1.
  std::vector<PictureColour> colours = PictureAt({int32_t(std::max(pictureScale_, 1u)), 1}).Colours();  // the same at every scale
  colours.push_back(kPreviewOutsideColour);
  return colours;
}

void GlyphsView::Draw(Zoom zoom, const ViewRect& rect, uint8_t* numbers, size_t stride) const {
  const GlyphPicture& picture = PictureAt(zoom);
  const Zoom sampling = SamplingOf(zoom);
  // The outside number is one past the picture's own colours, matching the colour that Colours
  // appends last.
  const uint8_t outside = uint8_t(picture.Colours().size());
  const int64_t width = int64_t(std::min<uint64_t>(picture.Width(), kMaxDisplaySide));
  const int64_t height = int64_t(std::min<uint64_t>(picture.Height(), kMaxDisplaySide));
  // Each column's picture pixel is worked out once for the rectangle and reused on every row.
  std::vector<int64_t> columns(size_t(std::max(rect.Width, 0)));
  for (size_t i = 0; i < columns.size(); ++i) columns[i] = PicturePixel(rect.X + int64_t(i), sampling);
  std::vector<uint8_t> row(size_t(picture.Width()));  // NumberRow writes whole rows
  for (int32_t r = 0; r < rect.Height; ++r) {
    uint8_t* out = numbers + size_t(r) * stride;
    const int64_t y = PicturePixel(rect.Y + r, sampling);
    if (y < 0 || y >= height) {
      std::memset(out, outside, columns.size());
      continue;
    }
    picture.NumberRow(uint32_t(y), row.data());
    for (size_t i = 0; i < columns.size(); ++i) {
      out[i] = columns[i] >= 0 && columns[i] < width ? row[size_t(columns[i])] : outside;
    }
  }
}

}  // namespace cutimage
