/*
 * Holds what the preview shows from one event to the next. LoadSource and LoadGlyphs swap in newly
 * read previews and return the old ones. ApplyRequest keeps the last request, so a source loaded
 * later gets the same grid. The summary methods build the line below each tab from this state.
 */
#include "pipeline/preview/preview_state.h"

#include <utility>

#include "platform/paths.h"

namespace cutimage {

std::unique_ptr<SourcePreview> PreviewState::LoadSource(const std::string& path) {
  // The old source is moved out first. After a failed read no source is shown, and SourceSummary
  // gives the problem instead.
  std::unique_ptr<SourcePreview> shown = std::move(source_);
  sourceProblem_.clear();
  Result<Bmp16Image> picture = ReadSourcePicture(path);
  if (!picture) {
    sourceProblem_ = picture.error();
  } else {
    // Kept for GridSummary. After a failed read the previous header stays, but it is not used,
    // since SourceSummary checks source_ first.
    sourceHeader_ = picture->InfoHeader;
    source_ = std::make_unique<SourcePreview>(std::move(*picture));
    source_->SetGrid(GridOverPicture(request_, source_->PictureWidth(), source_->PictureHeight()));
  }
  // The title follows the path even when the read failed.
  title_ = "Preview: " + FileNamePart(path);
  return shown;
}

void PreviewState::ApplyRequest(const CutRequest& request) {
  request_ = request;
  if (source_ != nullptr) source_->SetGrid(GridOverPicture(request, source_->PictureWidth(), source_->PictureHeight()));
}

std::unique_ptr<GlyphPreview> PreviewState::LoadGlyphs(const std::vector<std::string>& paths,
                                                       const PicturePalette& palette) {
  std::unique_ptr<GlyphPreview> shown = std::move(glyphs_);
  // A new preview is made even for an empty path list; its Summary then says there is no font data
  // file.
  glyphs_ = std::make_unique<GlyphPreview>(paths, palette);
  return shown;
}

std::string PreviewState::SourceSummary() const {
  if (source_ == nullptr) {
    return sourceProblem_.empty() ? "No source yet: choose one with the \"...\" beside SourceFile" : sourceProblem_;
  }
  std::string text = GridSummary(request_, sourceHeader_);
  if (const std::string note = source_->ColoursNote(); !note.empty()) text += "\nColours: " + note;
  return text;
}

std::string PreviewState::GlyphSummary() const {
  return glyphs_ == nullptr ? "No font data file yet: the glyphs of the files a cut or DeCompress writes appear here"
                            : glyphs_->Summary();
}

}  // namespace cutimage
