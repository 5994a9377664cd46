/*
 * Applies pixel transforms and index swaps to each area a selection covers, all inside one
 * SheetEdit::Step whose Finish gives the result. Each area is first read into a copy, and every
 * destination pixel is pulled from that copy, so a transform never reads a pixel it has already
 * written. Invert swaps two indices, by default the area's highest index and 0.
 */
#include "edit/cell_transforms.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cutimage {
namespace {

// The pixels of a block, rows from the top.
std::vector<uint8_t> ReadBlock(const SheetEdit& sheet, const PixelRect& block) {
  std::vector<uint8_t> pixels;
  pixels.reserve(size_t(block.width) * size_t(block.height));
  for (int32_t y = block.y; y < block.Bottom(); ++y) {
    for (int32_t x = block.x; x < block.Right(); ++x) pixels.push_back(sheet.At(x, y));
  }
  return pixels;
}

// The index that lands on (x, y) of a block of width x height, read from the block
// as it was; 0 where the transform brings in nothing.
uint8_t Source(const std::vector<uint8_t>& before, int32_t width, int32_t height, int32_t x, int32_t y,
               CellTransform transform) {
  // Coordinates outside the block give 0, which is what a shift brings in at its open edge.
  auto at = [&](int32_t column, int32_t row) -> uint8_t {
    if (column < 0 || column >= width || row < 0 || row >= height) return 0;
    return before[size_t(row) * size_t(width) + size_t(column)];
  };
  switch (transform) {
    case CellTransform::FlipHorizontal:
      return at(width - 1 - x, y);
    case CellTransform::FlipVertical:
      return at(x, height - 1 - y);
    case CellTransform::Rotate180:
      return at(width - 1 - x, height - 1 - y);
    case CellTransform::Rotate90Clockwise:  // the left column becomes the top row
      // On a 3 x 3 block, destination (0, 0) reads (0, 2), the bottom of the left column.
      return at(y, height - 1 - x);
    case CellTransform::Rotate90CounterClockwise:  // the top row becomes the left column
      return at(width - 1 - y, x);
    case CellTransform::ShiftLeft:
      return at(x + 1, y);
    case CellTransform::ShiftRight:
      return at(x - 1, y);
    case CellTransform::ShiftUp:
      return at(x, y + 1);
    case CellTransform::ShiftDown:
      return at(x, y - 1);
    case CellTransform::Clear:
      return 0;
  }
  // Reached only for a value outside the enumeration.
  return 0;
}

bool Rotates90(CellTransform transform) {
  return transform == CellTransform::Rotate90Clockwise || transform == CellTransform::Rotate90CounterClockwise;
}

// The ink of the default invert: the highest index of the block, or 1 when it has none.
uint8_t InkOf(const SheetEdit& sheet, const PixelRect& block) {
  uint8_t ink = 0;
  for (int32_t y = block.y; y < block.Bottom(); ++y) {
    for (int32_t x = block.x; x < block.Right(); ++x) ink = std::max(ink, sheet.At(x, y));
  }
  // A block that is all 0 gets ink 1, so inverting paints it with index 1.
  return ink == 0 ? 1 : ink;
}

}  // namespace

Result<Redraw> TransformSelection(SheetEdit& sheet, const Selection& selection, CellTransform transform) {
  Result<SelectedAreas> selected = AreasOf(sheet, selection);
  // A failing AreasOf returns before the step is created, so the sheet stays unchanged.
  if (!selected) return Fail(selected.error());
  if (Rotates90(transform)) {
    const PixelRect& block = selected->areas.front();  // every cell has the same size
    // A non-square block is refused, since its rotated picture would not fit the same rectangle.
    if (block.width != block.height) {
      return Fail(std::string("A rotation by 90 needs square ") + (selected->cells ? "cells" : "pixels") + "; " +
                  (selected->cells ? "these are " : "the selection is ") + std::to_string(block.width) + " x " +
                  std::to_string(block.height));
    }
  }
  SheetEdit::Step step(sheet);
  for (const PixelRect& block : selected->areas) {
    const std::vector<uint8_t> before = ReadBlock(sheet, block);
    for (int32_t y = 0; y < block.height; ++y) {
      for (int32_t x = 0; x < block.width; ++x) {
        step.Set(block.x + x, block.y + y, Source(before, block.width, block.height, x, y, transform));
      }
    }
  }
  return step.Finish();
}

Result<Redraw> InvertSelection(SheetEdit& sheet, const Selection& selection, std::optional<IndexPair> indices) {
  if (indices) {
    // Explicit indices are checked before anything changes, so a refused index edits nothing.
    if (std::optional<Failure> refused = RefuseIndex(indices->first)) return *refused;
    if (std::optional<Failure> refused = RefuseIndex(indices->second)) return *refused;
  }
  Result<SelectedAreas> selected = AreasOf(sheet, selection);
  if (!selected) return Fail(selected.error());
  SheetEdit::Step step(sheet);
  for (const PixelRect& block : selected->areas) {
    // The default pair is computed per area, so each cell inverts against its own ink.
    const IndexPair pair = indices ? *indices : IndexPair{InkOf(sheet, block), 0};
    for (int32_t y = block.y; y < block.Bottom(); ++y) {
      for (int32_t x = block.x; x < block.Right(); ++x) {
        const uint8_t index = step.At(x, y);
        // Pixels of either index swap and all others stay: with the pair (3, 0), 3 becomes 0 and 0
        // becomes 3.
        if (index == pair.first) step.Set(x, y, pair.second);
        else if (index == pair.second) step.Set(x, y, pair.first);
      }
    }
  }
  return step.Finish();
}

}  // namespace cutimage
