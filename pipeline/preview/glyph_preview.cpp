/*
 * Builds the glyph preview after a cut or DeCompress. The constructor inspects each font data file
 * in order, numbering glyphs on across files, then hands the decoded glyphs and the palette's
 * colours to GlyphsView. Summary turns the kept reports into the line below the tab. The reports
 * are all stored before any glyph view is taken, because the views point into their code buffers.
 */
#include "pipeline/preview/glyph_preview.h"

#include <utility>

#include "platform/paths.h"

namespace cutimage {

GlyphPreview::GlyphPreview(const std::vector<std::string>& paths, const PicturePalette& palette, uint32_t columns,
                           uint64_t maxCodeBytes)
    : GlyphsView(columns) {
  // numbered carries on from file to file, so a second file's glyphs are numbered after the
  // first's. codeBytes is checked before each file, so the file that crosses maxCodeBytes is still
  // decoded whole; each later file gets false as the third argument.
  uint32_t numbered = 0;
  uint64_t codeBytes = 0;
  for (const std::string& path : paths) {
    reports_.push_back(InspectFontFile(path, numbered, codeBytes < maxCodeBytes));
    numbered += reports_.back().NumberedGlyphs();
    codeBytes += reports_.back().codes.size();
  }
  numberedGlyphs_ = numbered;
  paletteNote_ = palette.Note(HighestCodeOf(reports_));
  // Only now that no report moves any more may the glyphs point into their codes.
  std::vector<GlyphCodesView> glyphs;
  // glyphsDecoded bounds the loop rather than NumberedGlyphs, so a damaged file gives only the
  // glyphs decoded before its damage.
  for (const FontFileReport& report : reports_) {
    for (uint32_t glyph = 0; glyph < report.glyphsDecoded; ++glyph) {
      glyphs.push_back({report.info.width, report.info.height, report.GlyphCodes(glyph)});
    }
  }
  SetGlyphs(std::move(glyphs), palette.Colours(HighestCodeOf(reports_)));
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
  // The size part comes from the first file only, and only when its header was read and gives a
  // nonzero bit depth.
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
  // Fewer are drawn than numbered when a file was damaged or past the byte limit: 300 numbered and
  // 200 drawn appends "; 200 shown".
  if (GlyphCount() < numberedGlyphs_) {
    text += "; ";
    text += std::to_string(GlyphCount());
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

}  // namespace cutimage
