// The preview before a cut: the source bitmap in its own colours with the glyph
// grid of the six boxes drawn over it, the cells that leave the picture marked.
#pragma once

#include <optional>

#include "edit/sheet_edit.h"
#include "edit/device_pixels.h"

#include <cstdint>
#include <string>
#include <vector>

#include "image/bmp16.h"
#include "pipeline/preview/preview_view.h"
#include "pipeline/validate.h"
#include "platform/result.h"

namespace cutimage {

// The glyph grid of a request laid over a picture, in picture pixels from its top
// left. Only its numbers are kept, never a list of cells: a grid typed as 99999 x
// 99999 cells costs no more than one of 16 x 6.
struct PreviewGrid {
  int64_t OffsetX = 0;
  int64_t OffsetY = 0;
  int64_t CellWidth = 0;
  int64_t CellHeight = 0;
  int64_t Columns = 0;  // 0 when any of the four sizes is below 1: no grid
  int64_t Rows = 0;
  // The cells wholly inside the picture: columns [InsideColumnsBegin, InsideColumnsEnd)
  // of rows [InsideRowsBegin, InsideRowsEnd). Every other cell leaves the picture.
  int64_t InsideColumnsBegin = 0;
  int64_t InsideColumnsEnd = 0;
  int64_t InsideRowsBegin = 0;
  int64_t InsideRowsEnd = 0;

  bool Empty() const { return Columns == 0; }
  bool CellInside(int64_t column, int64_t row) const;
  uint64_t CellCount() const { return uint64_t(Columns) * uint64_t(Rows); }
  uint64_t CellsInside() const;
};

// The grid of request's six numbers over a picture of pictureWidth x pictureHeight.
PreviewGrid GridOverPicture(const CutRequest& request, int64_t pictureWidth, int64_t pictureHeight);

// The source bitmap read and decoded as the cut reads it.
Result<Bmp16Image> ReadSourcePicture(const std::string& path);

// One line on the grid: its cells and where they lie, how many leave the picture,
// and, when the cut would refuse the numbers, its message (on one line).
std::string GridSummary(const CutRequest& request, const BmpInfoHeader& source);

// The colours of the grid drawn over the source.
inline constexpr PictureColour kPreviewGridColour = {0x00, 0xB0, 0xFF};     // lines of cells inside
inline constexpr PictureColour kPreviewLeavingColour = {0xFF, 0x30, 0x30};  // lines of cells leaving
inline constexpr PictureColour kPreviewLeavingFillColour = {0x90, 0x20, 0x20};  // their part outside
inline constexpr PictureColour kPreviewOutlineColour = {0xFF, 0xD0, 0x00};      // the editor's selection

class SourcePreview final : public PreviewView {
 public:
  // The colour numbers Draw writes besides the picture's 16 entries.
  static constexpr uint8_t kOutsideNumber = 16;
  static constexpr uint8_t kGridNumber = 17;
  static constexpr uint8_t kLeavingNumber = 18;
  static constexpr uint8_t kLeavingFillNumber = 19;
  static constexpr uint8_t kOutlineNumber = 20;

  // A picture whose pixels use several entries of one colour (a sheet made with
  // the default palette, grey throughout) is drawn in greys, so that it shows.
  explicit SourcePreview(Bmp16Image picture);

  const Bmp16Image& Picture() const { return picture_; }
  // While the sheet is edited: its pixels in its colours are drawn instead of the
  // picture's (through deviceMap in devicePalette, when given: as the device will
  // get them), and its size is the picture's. Called again after the sheet changed.
  // Null: the picture again.
  void ShowEdited(const SheetEdit* sheet, std::optional<ColorMap> deviceMap = std::nullopt,
                  std::optional<Palette16> devicePalette = std::nullopt);
  // A rectangle of picture pixels outlined (the editor's selection), or none.
  void SetOutline(std::optional<PixelRect> outline) { outline_ = outline; }
  int64_t PictureWidth() const { return width_; }
  int64_t PictureHeight() const { return height_; }
  void SetGrid(const PreviewGrid& grid) { grid_ = grid; }
  const PreviewGrid& Grid() const { return grid_; }

  // The picture, and the grid with its border line: a grid that reaches past the
  // picture widens the display so that its cells can be seen.
  int64_t Width(Zoom zoom) const override;
  int64_t Height(Zoom zoom) const override;
  std::vector<PictureColour> Colours() const override;
  // Empty when the picture is drawn in its own colours; else says it is drawn in greys.
  std::string ColoursNote() const;

  // Each display pixel shows its picture pixel; a grid line takes the first display
  // pixel of each cell's column and row (and the one after the last), in the leaving
  // colour when a cell beside it leaves the picture; the cells' parts outside the
  // picture take the leaving fill.
  void Draw(Zoom zoom, const ViewRect& rect, uint8_t* numbers, size_t stride) const override;

 private:
  // Picture pixel (x, y), y counted from the top; both inside the picture.
  uint8_t Code(int64_t x, int64_t y) const;
  bool OnOutline(int64_t x, int64_t y) const;
  bool UsedColoursAreAllOne() const;
  const Palette16& ShownPalette() const;

  Bmp16Image picture_;
  int64_t width_ = 0;
  int64_t height_ = 0;
  size_t stride_ = 0;
  PreviewGrid grid_;
  bool drawnInGreys_ = false;
  const SheetEdit* edited_ = nullptr;
  std::optional<ColorMap> deviceMap_;
  std::optional<Palette16> devicePalette_;
  std::optional<PixelRect> outline_;
};

}  // namespace cutimage
