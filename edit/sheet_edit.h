// A glyph sheet being edited: its pixels (one index 0 to 15 a byte, rows from the
// top), its colour table, its glyph grid and its undo history. No file and no
// toolkit: a front end turns a drag into a stroke, a click into an operation, and
// redraws what each one answers (Redraw); pipeline/sheet_editor reads and writes it.
//
// The operations live beside it: drawing.h (line, rectangle, fill), selection.h,
// cell_transforms.h (flips, rotations, shifts, invert, clear), clipboard.h and
// device_pixels.h. Every operation that changes pixels is one undo step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "edit/edit_history.h"
#include "edit/sheet_change.h"
#include "edit/sheet_grid.h"
#include "image/palette.h"
#include "platform/result.h"

namespace cutimage {

inline constexpr uint8_t kHighestIndex = 15;
// The largest sheet an editor opens: its sides and its pixels (a byte each in memory).
inline constexpr int32_t kMaxSheetSide = int32_t{1} << 24;
inline constexpr int64_t kMaxSheetPixels = int64_t{1} << 30;

// What an operation changed, for the redraw.
struct Redraw {
  PixelRect area;        // the pixels that changed, from the sheet's top left; empty: none
  bool resized = false;  // the sheet changed size: redraw all of it

  bool Empty() const { return area.Empty() && !resized; }
};

// Why a sheet of this size is not edited; nothing when it is.
std::optional<Failure> RefuseSheetSize(int64_t width, int64_t height);

// "Colour index 16 is not one of 0 to 15": nothing when index is one.
std::optional<Failure> RefuseIndex(uint8_t index);

class SheetEdit {
 public:
  // A sheet of width x height pixels (rows from the top). Refused: a size outside
  // 1 to kMaxSheetSide or above kMaxSheetPixels, or pixels of another count or
  // above index 15.
  static Result<SheetEdit> Make(int32_t width, int32_t height, std::vector<uint8_t> pixels, const Palette16& palette,
                                const SheetGrid& grid);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  PixelRect Bounds() const { return {0, 0, width_, height_}; }
  const Palette16& Palette() const { return palette_; }
  // Every pixel, rows from the top, Width() a row.
  std::span<const uint8_t> Pixels() const { return pixels_; }
  uint8_t At(int32_t x, int32_t y) const { return pixels_[Offset(x, y)]; }

  // The grid of the six boxes. Changing it is no edit of the sheet: it does not make
  // the sheet changed, and the history keeps its steps.
  const SheetGrid& Grid() const { return grid_; }
  void SetGrid(const SheetGrid& grid);
  std::optional<int64_t> GlyphAt(PixelPoint point) const { return cutimage::GlyphAt(grid_, point); }

  // Where a drawing begun at point stays: the part of its cell inside the sheet, or
  // the whole sheet for a point outside the grid.
  PixelRect DrawingArea(PixelPoint point) const;

  // The pencil. A stroke begins at a pixel, goes on point by point (each point joined
  // to the one before by a line, so that a fast drag leaves no gap), and ends; it
  // paints only inside the DrawingArea of its first point, and is one undo step
  // however many pixels it touched. Any other operation ends a stroke under way.
  Result<Redraw> BeginStroke(PixelPoint point, uint8_t index);
  Redraw ContinueStroke(PixelPoint point);  // nothing without a stroke under way
  void EndStroke();
  bool Stroking() const { return stroke_.has_value(); }

  // Adds count rows of empty cells (index 0) below the grid's last row: the sheet
  // grows by count x FontHeight rows of pixels there, RowNum by count, nothing
  // widens. Refused without cells, with a grid that leaves the sheet, or past the
  // largest sheet.
  Result<Redraw> AddCellRows(int32_t count);

  // Undo and redo of whole operations; an empty Redraw when there is nothing to do.
  Redraw Undo();
  Redraw Redo();
  bool CanUndo() const { return history_.CanUndo() || StrokeChanged(); }
  bool CanRedo() const { return !Stroking() && history_.CanRedo(); }

  // Whether the sheet differs from its file: false at the saved point, even after
  // undoing back to it.
  bool Changed() const { return StrokeChanged() || !history_.AtSavedPoint(); }
  void MarkSaved();
  // The sheet differs from its file at every point of the history (its pixels came
  // from somewhere else: a recovery file).
  void MarkUnsaved();

  // The memory of the undo history: what its steps changed, never copies of the sheet.
  size_t HistoryBytes() const { return history_.Bytes(); }
  size_t HistorySteps() const { return history_.Steps(); }

  // Counts every change of pixels or grid (an undo too), so that a caller can tell
  // whether anything changed since it last looked.
  uint64_t Revision() const { return revision_; }

  // One undo step built by an operation: the pixels set through it change the sheet
  // at once and are remembered with their old index; Finish (or the destructor)
  // puts them into the history as one step. Nothing goes in when nothing changed.
  class Step {
   public:
    explicit Step(SheetEdit& sheet);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    uint8_t At(int32_t x, int32_t y) const { return sheet_.At(x, y); }
    void Set(int32_t x, int32_t y, uint8_t index);  // a pixel inside the sheet
    Redraw Finish();

   private:
    SheetEdit& sheet_;
    SheetChange change_;
    bool finished_ = false;
  };

 private:
  SheetEdit() = default;
  bool StrokeChanged() const { return stroke_ && !stroke_->change.Empty(); }
  size_t Offset(int32_t x, int32_t y) const { return size_t(y) * size_t(width_) + size_t(x); }
  // Sets a pixel and records it in change when its index changes.
  void SetRecorded(SheetChange& change, int32_t x, int32_t y, uint8_t index);
  void Apply(const SheetChange& change, bool forward);
  void Commit(SheetChange&& change);

  struct Stroke {  // made whole by BeginStroke
    PixelRect area;
    PixelPoint last;
    uint8_t index;
    SheetChange change;
  };

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t> pixels_;
  Palette16 palette_;
  SheetGrid grid_;
  EditHistory history_;
  std::optional<Stroke> stroke_;
  uint64_t revision_ = 0;
};

}  // namespace cutimage
