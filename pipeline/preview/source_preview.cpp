/*
 * Lays a request's glyph grid over a source picture or an edited sheet and fills a rectangle of
 * display pixels with colour numbers. Numbers 0 to 15 are picture codes, and 16 to 20 are the
 * space outside, grid lines, leaving lines, leaving fill and the selection outline.
 * GridOverPicture finds which cells lie wholly inside the picture. Draw computes an AxisPlace for
 * each display column and row once, then combines each pair. SourcePreview reads codes either from
 * the BMP's packed 4-bit rows or from the SheetEdit given to ShowEdited, which also sets size,
 * palette and device remapping. Whether to draw in greys is recomputed in the constructor and in
 * every ShowEdited.
 */
#include "pipeline/preview/source_preview.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>

#include "platform/file_io.h"
#include "platform/file_system.h"

namespace cutimage {
namespace {

// Picture extents past this are cut off before they are zoomed: no product overflows.
constexpr int64_t kMaxPictureExtent = int64_t{1} << 40;

// Rounds toward minus infinity, whereas C++ division truncates toward zero. For example,
// FloorDivide(-7, 2) is -3 - 1 = -4. b must not be 0.
int64_t FloorDivide(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// CeilDivide(7, 2) = -FloorDivide(-7, 2) = 4.
int64_t CeilDivide(int64_t a, int64_t b) { return -FloorDivide(-a, b); }

// The cells [begin, end) of count cells of size from offset that lie wholly in [0, length).
void CellsInside(int64_t offset, int64_t size, int64_t count, int64_t length, int64_t& begin, int64_t& end) {
  // Cell i spans [offset + i x size, offset + (i + 1) x size).
  begin = std::clamp<int64_t>(CeilDivide(-offset, size), 0, count);
  // Clamping end to no less than begin keeps the range empty rather than reversed. For example,
  // offset -3, size 8, count 4 and length 20 give begin ceil(3/8) = 1 and end floor(23/8) = 2, so
  // only cell 1, pixels 5 to 12, lies inside.
  end = std::clamp<int64_t>(FloorDivide(length - offset, size), begin, count);
}

// Where one display column (or row) falls on one axis of the picture and the grid.
struct AxisPlace {
  int64_t picture = 0;    // the picture pixel it shows
  bool inGrid = false;    // over the grid's cells, or on the line that closes them
  bool line = false;      // a grid line: the first display pixel of a new column (row) of cells
  int64_t firstCell = 0;  // the cells it lies in or borders, as far as the grid has them
  int64_t lastCell = 0;
};

std::vector<AxisPlace> AxisPlaces(int64_t first, int32_t count, Zoom zoom, int64_t offset, int64_t size,
                                  int64_t cells) {
  // The cell a picture pixel falls in: -1 before the grid, cells after it.
  auto cellOf = [&](int64_t picture) -> int64_t {
    // The cells test comes first, so an empty grid, whose size is 0, never divides.
    if (cells == 0 || picture < offset) return -1;
    // Past the grid the index stays at cells, so only the first pixel beyond it differs from its
    // neighbour. That pixel draws the closing line. For example, offset 2, size 8 and 3 cells give
    // 3 for both pixel 26 and pixel 40.
    return std::min(cells, (picture - offset) / size);
  };
  // A negative count gives no places.
  std::vector<AxisPlace> places(size_t(std::max(count, 0)));
  for (int32_t i = 0; i < count; ++i) {
    AxisPlace& place = places[size_t(i)];
    place.picture = PicturePixel(first + i, zoom);
    const int64_t cell = cellOf(place.picture);
    const int64_t before = cellOf(PicturePixel(first + i - 1, zoom));
    // A line falls where this display position's cell differs from the previous position's, so
    // each zoomed cell gets one line at its first display pixel.
    place.line = cell != before;
    // Also true for the one line after the last cell, so the grid's closing line is drawn.
    place.inGrid = (cell >= 0 && cell < cells) || (place.line && cell == cells);
    // A line borders the cell before it and the one it opens, so both are kept. Clamping maps -1
    // and cells into the grid's range for the leaving test in Draw.
    place.firstCell = std::clamp<int64_t>(place.line ? before : cell, 0, std::max<int64_t>(cells - 1, 0));
    place.lastCell = std::clamp<int64_t>(cell, 0, std::max<int64_t>(cells - 1, 0));
  }
  return places;
}

// The display length of a picture extent, cut off at kMaxDisplaySide.
int64_t DisplayExtent(int64_t picture, Zoom zoom) {
  return std::min(kMaxDisplaySide, DisplayPixel(std::clamp<int64_t>(picture, 0, kMaxPictureExtent), zoom));
}

std::string Numbers(int64_t a, int64_t b, const char* between) {
  return std::to_string(a) + between + std::to_string(b);
}

}  // namespace

bool PreviewGrid::CellInside(int64_t column, int64_t row) const {
  return column >= InsideColumnsBegin && column < InsideColumnsEnd && row >= InsideRowsBegin && row < InsideRowsEnd;
}

// Both differences are non-negative because CellsInside clamps each end to at least its begin.
uint64_t PreviewGrid::CellsInside() const {
  return uint64_t(InsideColumnsEnd - InsideColumnsBegin) * uint64_t(InsideRowsEnd - InsideRowsBegin);
}

PreviewGrid GridOverPicture(const CutRequest& request, int64_t pictureWidth, int64_t pictureHeight) {
  const GlyphGrid& glyphs = request.Grid;
  PreviewGrid grid;
  // The default grid has Columns 0, so Empty() is true. It also keeps CellsInside from dividing by
  // a size of 0.
  if (glyphs.FontWidth < 1 || glyphs.FontHeight < 1 || glyphs.ColNum < 1 || glyphs.RowNum < 1) return grid;
  grid.OffsetX = request.OffsetX;
  grid.OffsetY = request.OffsetY;
  grid.CellWidth = glyphs.FontWidth;
  grid.CellHeight = glyphs.FontHeight;
  grid.Columns = glyphs.ColNum;
  grid.Rows = glyphs.RowNum;
  CellsInside(grid.OffsetX, grid.CellWidth, grid.Columns, pictureWidth, grid.InsideColumnsBegin, grid.InsideColumnsEnd);
  CellsInside(grid.OffsetY, grid.CellHeight, grid.Rows, pictureHeight, grid.InsideRowsBegin, grid.InsideRowsEnd);
  return grid;
}

Result<Bmp16Image> ReadSourcePicture(const std::string& path) {
  std::vector<uint8_t> file;
  switch (ReadWholeFile(path, file)) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::CannotOpen:
      // errno is read straight after the failed read, so it still describes that failure.
      return Fail(path + ": cannot open the file: " + FileErrorText(errno));
    case ReadStatus::ReadError:
      return Fail(path + ": read error: " + FileErrorText(errno));
  }
  return DecodeBmp16(std::move(file), path);
}

std::string GridSummary(const CutRequest& request, const BmpInfoHeader& source) {
  const int64_t width = source.biWidth;
  // A negative biHeight marks a top-down file, so the height is its magnitude.
  const int64_t height = std::llabs(int64_t{source.biHeight});
  const PreviewGrid grid = GridOverPicture(request, width, height);
  std::string text;
  if (grid.Empty()) {
    text = "No grid: FontWidth, FontHeight, Col Num and Row Num must be 1 or more";
  } else {
    // Inside cells are a subset of all cells, so this cannot wrap. For example, 16 x 6 cells with
    // 90 inside read "6 of 96 cells leave the picture".
    const uint64_t leaving = grid.CellCount() - grid.CellsInside();
    text = Numbers(grid.Columns, grid.Rows, " x ") + " cells of " + Numbers(grid.CellWidth, grid.CellHeight, " x ") +
           " pixels from " + Numbers(grid.OffsetX, grid.OffsetY, ", ") + " over " + Numbers(width, height, " x ") +
           ": " +
           (leaving == 0 ? std::string("all inside the picture")
                         : std::to_string(leaving) + " of " + std::to_string(grid.CellCount()) +
                               " cells leave the picture");
  }
  // Checked even when there is no grid, so the cut's own refusal is always appended. Its newlines
  // become spaces to keep the summary on one line.
  if (Status valid = ValidateCutParams(request, source); !valid) {
    std::string message = valid.error();
    std::replace(message.begin(), message.end(), '\n', ' ');
    text += ". The cut refuses: " + message;
  }
  return text;
}

SourcePreview::SourcePreview(Bmp16Image picture)
    : picture_(std::move(picture)),
      width_(std::max<int64_t>(picture_.InfoHeader.biWidth, 0)),
      height_(std::llabs(int64_t{picture_.InfoHeader.biHeight})),
      stride_(size_t(RowStride(picture_.InfoHeader.biWidth))) {
  // A width of 0 then also makes UsedColoursAreAllOne skip every row.
  if (picture_.Pixels.size() < stride_ * size_t(height_)) width_ = height_ = 0;  // never read past the rows
  drawnInGreys_ = UsedColoursAreAllOne();
}

namespace {

// Several entries used, all of one colour: drawn so, the picture would not show.
bool AllOneColour(const std::array<bool, kPaletteEntries>& used, const Palette16& palette) {
  // Compares every used entry's RGB with the first used one. A single used entry gives false
  // because one colour shows as it is. Entries 0 and 5 both grey give true.
  int first = -1;
  int count = 0;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    if (!used[entry]) continue;
    ++count;
    if (first < 0) {
      first = entry;
    } else if (palette.Red(entry) != palette.Red(first) || palette.Green(entry) != palette.Green(first) ||
               palette.Blue(entry) != palette.Blue(first)) {
      return false;
    }
  }
  return count > 1;
}

}  // namespace

bool SourcePreview::UsedColoursAreAllOne() const {
  std::array<bool, kPaletteEntries> used{};
  if (edited_ != nullptr) {
    // Sheet indices are masked to four bits so no index reads past the 16 flags.
    for (uint8_t index : edited_->Pixels()) used[index & 0x0F] = true;
    return AllOneColour(used, ShownPalette());
  }
  // Each byte holds two pixels, high nibble first. For an odd width, the last byte's low nibble
  // lies past the picture and is not counted.
  const size_t wholeBytes = size_t(width_ / 2);
  // Rows of a picture 0 pixels wide hold no byte, and a header may claim billions of them.
  const int64_t rows = width_ > 0 ? height_ : 0;
  for (int64_t row = 0; row < rows; ++row) {
    const uint8_t* bytes = picture_.Pixels.data() + size_t(row) * stride_;
    for (size_t i = 0; i < wholeBytes; ++i) {
      used[bytes[i] >> 4] = true;
      used[bytes[i] & 0x0F] = true;
    }
    if (width_ % 2 != 0) used[bytes[wholeBytes] >> 4] = true;
  }
  return AllOneColour(used, picture_.Palette);
}

const Palette16& SourcePreview::ShownPalette() const {
  // The device palette comes first, then the edited sheet's, then the file's. ShowEdited keeps a
  // device palette only together with a sheet.
  if (devicePalette_) return *devicePalette_;
  return edited_ != nullptr ? edited_->Palette() : picture_.Palette;
}

std::string SourcePreview::ColoursNote() const {
  if (!drawnInGreys_) return "";
  return "the colours its pixels use are all one: codes are drawn as greys from black (0) to white (15)";
}

void SourcePreview::ShowEdited(const SheetEdit* sheet, std::optional<ColorMap> deviceMap,
                               std::optional<Palette16> devicePalette) {
  edited_ = sheet;
  deviceMap_ = deviceMap;
  // A device palette without a sheet is dropped. The map is stored, but Code applies it only to
  // sheet pixels.
  devicePalette_ = sheet != nullptr ? devicePalette : std::nullopt;
  if (sheet != nullptr) {
    width_ = sheet->Width();
    height_ = sheet->Height();
  } else {
    width_ = std::max<int64_t>(picture_.InfoHeader.biWidth, 0);
    height_ = std::llabs(int64_t{picture_.InfoHeader.biHeight});
  }
  drawnInGreys_ = UsedColoursAreAllOne();
}

uint8_t SourcePreview::Code(int64_t x, int64_t y) const {
  if (edited_ != nullptr) {
    const uint8_t index = edited_->At(int32_t(x), int32_t(y));
    return deviceMap_ ? DeviceIndex(*deviceMap_, index) : index;
  }
  // Rows are stored bottom-up, except in a top-down file (a negative height).
  const int64_t row = picture_.InfoHeader.biHeight > 0 ? height_ - 1 - y : y;
  const uint8_t packed = picture_.Pixels[size_t(row) * stride_ + size_t(x / 2)];
  // An even x is the high nibble, an odd x the low one.
  return x % 2 == 0 ? packed >> 4 : packed & 0x0F;
}

bool SourcePreview::OnOutline(int64_t x, int64_t y) const {
  if (!outline_ || outline_->Empty()) return false;
  const PixelRect& r = *outline_;
  const bool inColumns = x >= r.x && x < r.Right();
  const bool inRows = y >= r.y && y < r.Bottom();
  // Only the rectangle's first and last rows and columns count, with Right() and Bottom() taken as
  // one past its edge. Pixels inside it keep their codes.
  return (inColumns && (y == r.y || y == r.Bottom() - 1)) || (inRows && (x == r.x || x == r.Right() - 1));
}

int64_t SourcePreview::Width(Zoom zoom) const {
  int64_t width = DisplayExtent(width_, zoom);
  if (!grid_.Empty()) {
    // The +1 leaves room for the closing line after the last column.
    width = std::max(width, DisplayExtent(grid_.OffsetX + grid_.Columns * grid_.CellWidth, zoom) + 1);
  }
  return std::min(width, kMaxDisplaySide);
}

int64_t SourcePreview::Height(Zoom zoom) const {
  int64_t height = DisplayExtent(height_, zoom);
  if (!grid_.Empty()) {
    // As with the width, the +1 is for the line under the last row.
    height = std::max(height, DisplayExtent(grid_.OffsetY + grid_.Rows * grid_.CellHeight, zoom) + 1);
  }
  return std::min(height, kMaxDisplaySide);
}

std::vector<PictureColour> SourcePreview::Colours() const {
  std::vector<PictureColour> colours;
  // In grey mode the 16 entries become a ramp. The five extra colours follow in the order of the
  // numbers 16 to 20, so each number indexes this list directly.
  const Palette16 palette = drawnInGreys_ ? GreyRamp(kPaletteEntries - 1) : ShownPalette();
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    colours.push_back({palette.Red(entry), palette.Green(entry), palette.Blue(entry)});
  }
  colours.push_back(kPreviewOutsideColour);       // kOutsideNumber
  colours.push_back(kPreviewGridColour);          // kGridNumber
  colours.push_back(kPreviewLeavingColour);       // kLeavingNumber
  colours.push_back(kPreviewLeavingFillColour);   // kLeavingFillNumber
  colours.push_back(kPreviewOutlineColour);       // kOutlineNumber
  return colours;
}

// Grid lines take precedence over the outline, and the outline over codes. Off the picture,
// positions in the grid get the leaving fill and the rest the outside colour. A line turns to the
// leaving colour when any cell it borders, on either axis, lies beyond the inside ranges.
void SourcePreview::Draw(Zoom zoom, const ViewRect& rect, uint8_t* numbers, size_t stride) const {
  const std::vector<AxisPlace> columns =
      AxisPlaces(rect.X, rect.Width, zoom, grid_.OffsetX, grid_.CellWidth, grid_.Columns);
  const std::vector<AxisPlace> rows = AxisPlaces(rect.Y, rect.Height, zoom, grid_.OffsetY, grid_.CellHeight, grid_.Rows);
  for (size_t r = 0; r < rows.size(); ++r) {
    const AxisPlace& y = rows[r];
    // The row test is made once per display row, and the column test for each pixel.
    const bool rowInPicture = y.picture >= 0 && y.picture < height_;
    uint8_t* out = numbers + r * stride;
    for (size_t c = 0; c < columns.size(); ++c) {
      const AxisPlace& x = columns[c];
      const bool onGrid = x.inGrid && y.inGrid;
      if (onGrid && (x.line || y.line)) {
        const bool leaving = x.firstCell < grid_.InsideColumnsBegin || x.lastCell >= grid_.InsideColumnsEnd ||
                             y.firstCell < grid_.InsideRowsBegin || y.lastCell >= grid_.InsideRowsEnd;
        out[c] = leaving ? kLeavingNumber : kGridNumber;
      } else if (rowInPicture && x.picture >= 0 && x.picture < width_) {
        out[c] = OnOutline(x.picture, y.picture) ? kOutlineNumber : Code(x.picture, y.picture);
      } else {
        out[c] = onGrid ? kLeavingFillNumber : kOutsideNumber;
      }
    }
  }
}

}  // namespace cutimage
