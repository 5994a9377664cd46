/*
 * Checks and builds an editable sheet, then changes its pixels along three paths that feed one
 * undo history: a pencil stroke that records each pixel as it paints, a Step that an operation
 * fills pixel by pixel, and AddCellRows, which inserts rows of pixels. Each path builds a
 * SheetChange and hands it to Commit, which drops an empty one; Undo and Redo replay a stored
 * change through Apply, backward or forward. Every public entry that starts something else first
 * calls EndStroke, so a stroke under way becomes its own step before anything follows it.
 * revision_ is raised whenever pixels, rows or the grid change.
 */
#include "edit/sheet_edit.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "edit/line_pixels.h"

namespace cutimage {
namespace {

std::string SizeText(int64_t width, int64_t height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::optional<Failure> RefuseSheetSize(int64_t width, int64_t height) {
  // The sides are tested before the product, so width * height is formed only for sides of at most
  // 2^24 and stays below 2^48. Example: 4096 x 262144 is exactly 2^30 and passes; 4096 x 262145 is
  // refused.
  if (width >= 1 && height >= 1 && width <= kMaxSheetSide && height <= kMaxSheetSide &&
      width * height <= kMaxSheetPixels) {
    return std::nullopt;
  }
  return Fail("A sheet of " + SizeText(width, height) + " pixels is not edited here; the largest has " +
              std::to_string(kMaxSheetPixels) + " pixels, at most " + std::to_string(kMaxSheetSide) + " a side");
}

std::optional<Failure> RefuseIndex(uint8_t index) {
  if (index <= kHighestIndex) return std::nullopt;
  return Fail("Colour index " + std::to_string(index) + " is not one of 0 to 15");
}

Result<SheetEdit> SheetEdit::Make(int32_t width, int32_t height, std::vector<uint8_t> pixels,
                                  const Palette16& palette, const SheetGrid& grid) {
  if (std::optional<Failure> refused = RefuseSheetSize(width, height)) return *refused;
  // The size was refused above 2^30 pixels, so this product is exact.
  if (pixels.size() != size_t(width) * size_t(height)) {
    return Fail("A sheet of " + SizeText(width, height) + " pixels cannot hold " + std::to_string(pixels.size()));
  }
  // Holding every pixel to 0 to 15 lets SheetChange pack an old and a new index into one byte.
  if (std::any_of(pixels.begin(), pixels.end(), [](uint8_t index) { return index > kHighestIndex; })) {
    return Fail("A sheet's pixels are colour indices 0 to 15");
  }
  SheetEdit sheet;
  sheet.width_ = width;
  sheet.height_ = height;
  sheet.pixels_ = std::move(pixels);
  sheet.palette_ = palette;
  sheet.grid_ = grid;
  return sheet;
}

void SheetEdit::SetGrid(const SheetGrid& grid) {
  // The same grid again leaves revision_ alone, so a caller sees no change.
  if (grid == grid_) return;
  grid_ = grid;
  ++revision_;
}

PixelRect SheetEdit::DrawingArea(PixelPoint point) const {
  if (const std::optional<int64_t> glyph = GlyphAt(point)) {
    // Intersect trims a cell that reaches past the sheet; the result is empty when the cell lies
    // wholly off it.
    if (const std::optional<PixelRect> cell = CellRect(grid_, *glyph)) return Intersect(*cell, Bounds());
  }
  return Bounds();
}

// The pixel must lie inside the sheet. A pixel already at index records nothing, so a step of such
// pixels stays Empty and Commit drops it.
void SheetEdit::SetRecorded(SheetChange& change, int32_t x, int32_t y, uint8_t index) {
  uint8_t& pixel = pixels_[Offset(x, y)];
  if (pixel == index) return;
  change.Record(uint32_t(Offset(x, y)), pixel, index);
  change.area = Unite(change.area, {x, y, 1, 1});
  pixel = index;
  ++revision_;
}

void SheetEdit::Apply(const SheetChange& change, bool forward) {
  if (change.rows) {
    const RowInsertion& rows = *change.rows;
    // Rows go in at atRow * width. Example: width 16, atRow 32, 8 pixel rows inserts 128 zero
    // bytes at offset 512; backward erases that same span.
    const auto at = pixels_.begin() + ptrdiff_t(size_t(rows.atRow) * size_t(width_));
    if (forward) {
      pixels_.insert(at, size_t(rows.pixelRows) * size_t(width_), 0);
      height_ += rows.pixelRows;
      grid_.RowNum += rows.cellRows;
    } else {
      pixels_.erase(at, at + ptrdiff_t(size_t(rows.pixelRows) * size_t(width_)));
      height_ -= rows.pixelRows;
      grid_.RowNum -= rows.cellRows;
    }
  }
  const size_t count = change.PixelCount();
  for (size_t i = 0; i < count; ++i) {
    // Backward runs the list in reverse. A pixel recorded as A to B, then B to C, gets B, then A,
    // and ends as it began; forward it ends at C.
    const size_t at = forward ? i : count - 1 - i;
    pixels_[change.Position(at)] = forward ? change.After(at) : change.Before(at);
  }
  ++revision_;
}

void SheetEdit::Commit(SheetChange&& change) {
  // Dropping empty changes keeps undo from landing on a step that changes nothing.
  if (!change.Empty()) history_.Push(std::move(change));
}

Result<Redraw> SheetEdit::BeginStroke(PixelPoint point, uint8_t index) {
  // The index is checked before EndStroke, so a refused index leaves an earlier stroke under way.
  if (std::optional<Failure> refused = RefuseIndex(index)) return *refused;
  EndStroke();
  // The area is fixed by the first point for the whole stroke; any earlier stroke is committed
  // first as its own step.
  stroke_.emplace(Stroke{DrawingArea(point), NearPoint(point), index, SheetChange()});
  // A first point outside its area starts a stroke without painting, and the Redraw is empty.
  if (stroke_->area.Contains(point)) SetRecorded(stroke_->change, point.x, point.y, index);
  return Redraw{stroke_->change.area};
}

Redraw SheetEdit::ContinueStroke(PixelPoint point) {
  if (!stroke_) return {};
  Stroke& stroke = *stroke_;
  // The bounds start inverted, so right < left afterwards means nothing was painted.
  int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;  // of the pixels painted
  ForEachLinePixel(stroke.last, point, stroke.area, [&](int32_t x, int32_t y) {
    const size_t offset = Offset(x, y);
    uint8_t& pixel = pixels_[offset];
    if (pixel == stroke.index) return;
    // Every pixel the stroke painted has its index: one that differs is new to it.
    stroke.change.Record(uint32_t(offset), pixel, stroke.index);
    pixel = stroke.index;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  });
  // last moves on even when nothing was painted, so the next segment starts here.
  stroke.last = NearPoint(point);
  if (right < left) return {};
  // touched covers only this segment, for the redraw; change.area gathers the whole stroke for
  // undo. Example: pixels (3,5) and (4,6) give {3, 5, 2, 2}.
  const PixelRect touched = {left, top, right - left + 1, bottom - top + 1};
  stroke.change.area = Unite(stroke.change.area, touched);
  ++revision_;
  return Redraw{touched};
}

void SheetEdit::EndStroke() {
  if (!stroke_) return;
  // The change is moved out before reset destroys the stroke that holds it.
  SheetChange change = std::move(stroke_->change);
  stroke_.reset();
  Commit(std::move(change));
}

Result<Redraw> SheetEdit::AddCellRows(int32_t count) {
  // The stroke is ended even when the request is refused below.
  EndStroke();
  if (count < 1) return Fail("The rows of cells to add must be at least 1, not " + std::to_string(count));
  if (!grid_.HasCells()) return Fail("The grid has no cells to add rows of; give its six numbers first");
  // In 64 bits, since the grid's numbers come from outside. Example: OffsetY 4, RowNum 10,
  // FontHeight 16 gives 164, where the new rows go.
  const int64_t gridBottom = int64_t{grid_.OffsetY} + int64_t{grid_.RowNum} * grid_.FontHeight;
  // The grid must lie within the sheet, so the insertion point is inside the pixels and the new
  // rows sit directly under its last row.
  if (grid_.OffsetX < 0 || grid_.OffsetY < 0 || gridBottom > height_ ||
      int64_t{grid_.OffsetX} + int64_t{grid_.ColNum} * grid_.FontWidth > width_) {
    return Fail("The grid leaves the sheet of " + SizeText(width_, height_) +
                " pixels; correct its numbers before adding rows");
  }
  // Example: count 3, FontHeight 16 adds 48 pixel rows. Once the new height passes
  // RefuseSheetSize, the int32 casts below are exact.
  const int64_t pixelRows = int64_t{count} * grid_.FontHeight;
  const int64_t height = height_ + pixelRows;
  // Within the largest sheet RowNum cannot overflow: each row of cells has a pixel at least.
  if (std::optional<Failure> refused = RefuseSheetSize(width_, height)) return *refused;
  SheetChange change;
  change.rows = RowInsertion{int32_t(gridBottom), int32_t(pixelRows), count};
  // The insertion is done through Apply and recorded, so Undo erases the same rows again.
  Apply(change, /*forward=*/true);
  Commit(std::move(change));
  return Redraw{Bounds(), /*resized=*/true};
}

Redraw SheetEdit::Undo() {
  EndStroke();
  const SheetChange* change = history_.Undo();
  if (change == nullptr) return {};
  Apply(*change, /*forward=*/false);
  // A step that added rows changed the sheet's size, so all of it is redrawn.
  return change->rows ? Redraw{Bounds(), true} : Redraw{change->area};
}

Redraw SheetEdit::Redo() {
  EndStroke();
  const SheetChange* change = history_.Redo();
  if (change == nullptr) return {};
  Apply(*change, /*forward=*/true);
  return change->rows ? Redraw{Bounds(), true} : Redraw{change->area};
}

void SheetEdit::MarkSaved() {
  // The stroke is ended first, so its pixels fall inside the saved point.
  EndStroke();
  history_.MarkSaved();
}

void SheetEdit::MarkUnsaved() { history_.MarkNeverSaved(); }

// The stroke is ended so that its pixels and this operation's pixels stay in separate steps.
SheetEdit::Step::Step(SheetEdit& sheet) : sheet_(sheet) { sheet_.EndStroke(); }

// finished_ makes an explicit Finish and the destructor commit only once.
SheetEdit::Step::~Step() { Finish(); }

void SheetEdit::Step::Set(int32_t x, int32_t y, uint8_t index) { sheet_.SetRecorded(change_, x, y, index); }

Redraw SheetEdit::Step::Finish() {
  if (finished_) return {};
  finished_ = true;
  // The area is read before change_ is moved into the history.
  const Redraw redraw{change_.area};
  sheet_.Commit(std::move(change_));
  return redraw;
}

}  // namespace cutimage
