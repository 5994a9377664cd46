/*
 * Builds the preview of just-written font data files: the constructor inspects each file,
 * numbering glyphs on from file to file, picks the palette, then collects a view of each decoded
 * glyph. The picture is made lazily by PictureAt and cached for one scale, so Width, Height,
 * Colours and Draw share it; asking for another scale rebuilds it. Draw maps each view pixel back
 * to a picture pixel by the zoom's sampling and fills whatever lies off the picture with the
 * outside colour.
 */
#include "pipeline/glyph_preview.h"

#include <algorithm>
#include <cstring>

#include "platform/paths.h"

namespace cutimage {
namespace {

// A zoom In under 1 still draws at scale 1; Out only thins what is shown.
uint32_t ScaleOf(Zoom zoom) { return uint32_t(std::max(zoom.In, 1)); }
Zoom SamplingOf(Zoom zoom) { return {1, std::max(zoom.Out, 1)}; }

}  // namespace

GlyphPreview::GlyphPreview(const std::vector<std::string>& paths, const PicturePalette& palette, uint32_t columns,
                           uint64_t maxCodeBytes)
    : columns_(columns) {
  uint32_t numbered = 0;
  uint64_t codeBytes = 0;
  for (const std::string& path : paths) {
    // Decoding stops once earlier files' codes reach maxCodeBytes; the file that crosses the limit
    // is still decoded whole, and later files are only checked, so their glyphs count in numbered
    // but are never shown.
    reports_.push_back(InspectFontFile(path, numbered, codeBytes < maxCodeBytes));
    numbered += reports_.back().NumberedGlyphs();
    codeBytes += reports_.back().codes.size();
  }
  numberedGlyphs_ = numbered;
  palette_ = palette.Colours(HighestCodeOf(reports_));
  paletteNote_ = palette.Note(HighestCodeOf(reports_));
  // Only now that no report moves any more may the glyphs point into their codes.
  for (const FontFileReport& report : reports_) {
    for (uint32_t glyph = 0; glyph < report.glyphsDecoded; ++glyph) {
      glyphs_.push_back({report.info.width, report.info.height, report.GlyphCodes(glyph)});
    }
  }
}

std::string GlyphPreview::Summary() const {
  if (reports_.empty()) return "No font data file";
  // Appended piece by piece: "literal" + a string draws a false alarm of GCC 12 at -O3.
  std::string text = FileNamePart(reports_.front().name);
  if (reports_.size() > 1) {
    text += " to ";
    text += FileNamePart(reports_.back().name);
    text += " (";
    text += std::to_string(reports_.size());
    text += " files)";
  }
  text += ": ";
  text += std::to_string(numberedGlyphs_);
  text += numberedGlyphs_ == 1 ? " glyph" : " glyphs";
  const cutfont_info& info = reports_.front().info;
  if (reports_.front().headerRead && info.bits_per_pixel != 0) {
    text += " of ";
    text += std::to_string(info.width);
    text += " x ";
    text += std::to_string(info.height);
    text += " pixels at ";
    text += std::to_string(info.bits_per_pixel);
    text += info.bits_per_pixel == 1 ? " bit" : " bits";
    if (info.compressed) text += ", compressed";
  }
  // True when damage or the byte limit left glyphs undecoded.
  if (glyphs_.size() < numberedGlyphs_) {
    text += "; ";
    text += std::to_string(glyphs_.size());
    text += " shown";
  }
  for (const FontFileReport& report : reports_) {
    if (report.Sound()) continue;
    text += '\n';
    text += ProblemMessage(report);
  }
  if (!paletteNote_.empty()) {
    text += "\nColours: ";
    text += paletteNote_;
  }
  return text;
}

const GlyphPicture& GlyphPreview::PictureAt(Zoom zoom) const {
  const uint32_t scale = ScaleOf(zoom);
  // A const call may replace the cached picture, so a reference from an earlier PictureAt is not
  // valid after a call at another scale.
  if (picture_ == nullptr || pictureScale_ != scale) {
    picture_ = std::make_unique<GlyphPicture>(glyphs_, columns_, scale, palette_);
    pictureScale_ = scale;
  }
  return *picture_;
}

int64_t GlyphPreview::Width(Zoom zoom) const {
  // The width is capped at kMaxDisplaySide both before and after sampling.
  const int64_t width = int64_t(std::min<uint64_t>(PictureAt(zoom).Width(), kMaxDisplaySide));
  return std::min(DisplayPixel(width, SamplingOf(zoom)), kMaxDisplaySide);
}

int64_t GlyphPreview::Height(Zoom zoom) const {
  const int64_t height = int64_t(std::min<uint64_t>(PictureAt(zoom).Height(), kMaxDisplaySide));
  return std::min(DisplayPixel(height, SamplingOf(zoom)), kMaxDisplaySide);
}

std::vector<PictureColour> GlyphPreview::Colours() const {
  // Reuses the cached scale, or 1 before any picture exists, so asking for the colours never
  // rebuilds a picture.
  std::vector<PictureColour> colours = PictureAt({int32_t(std::max(pictureScale_, 1u)), 1}).Colours();  // the same at every scale
  colours.push_back(kPreviewOutsideColour);
  return colours;
}

void GlyphPreview::Draw(Zoom zoom, const ViewRect& rect, uint8_t* numbers, size_t stride) const {
  const GlyphPicture& picture = PictureAt(zoom);
  const Zoom sampling = SamplingOf(zoom);
  // The outside colour's number is the picture's colour count, which is the entry Colours appends
  // last.
  const uint8_t outside = uint8_t(picture.Colours().size());
  const int64_t width = int64_t(std::min<uint64_t>(picture.Width(), kMaxDisplaySide));
  const int64_t height = int64_t(std::min<uint64_t>(picture.Height(), kMaxDisplaySide));
  std::vector<int64_t> columns(size_t(std::max(rect.Width, 0)));
  // Each view column is mapped to its picture column once, then reused for every row.
  for (size_t i = 0; i < columns.size(); ++i) columns[i] = PicturePixel(rect.X + int64_t(i), sampling);
  std::vector<uint8_t> row(size_t(picture.Width()));  // NumberRow writes whole rows
  for (int32_t r = 0; r < rect.Height; ++r) {
    uint8_t* out = numbers + size_t(r) * stride;
    const int64_t y = PicturePixel(rect.Y + r, sampling);
    // Rows above or below the picture are filled with the outside colour without asking the
    // picture for a row.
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
