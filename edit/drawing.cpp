/*
 * Draws a line, a rectangle or a flood fill. Each checks the index with RefuseIndex, opens one
 * Step, clips its writes to sheet.DrawingArea of its starting pixel and returns the Step's Redraw.
 * FillRect serves both rectangle styles on rectangles already intersected with that area.
 */
#include "edit/drawing.h"

#include <string>
#include <utility>
#include <vector>

#include "edit/line_pixels.h"

namespace cutimage {
namespace {

// Only FloodFill refuses a start off the sheet; line and rectangle are clipped instead.
std::optional<Failure> RefuseOutside(const SheetEdit& sheet, PixelPoint point) {
  if (sheet.Bounds().Contains(point)) return std::nullopt;
  return Fail("The pixel (" + std::to_string(point.x) + ", " + std::to_string(point.y) +
              ") lies outside the sheet of " + std::to_string(sheet.Width()) + " x " +
              std::to_string(sheet.Height()) + " pixels");
}

void FillRect(SheetEdit::Step& step, const PixelRect& rect, uint8_t index) {
  for (int32_t y = rect.y; y < rect.Bottom(); ++y) {
    for (int32_t x = rect.x; x < rect.Right(); ++x) step.Set(x, y, index);
  }
}

}  // namespace

Result<Redraw> DrawLine(SheetEdit& sheet, PixelPoint from, PixelPoint to, uint8_t index) {
  if (std::optional<Failure> refused = RefuseIndex(index)) return *refused;
  SheetEdit::Step step(sheet);
  ForEachLinePixel(from, to, sheet.DrawingArea(from), [&](int32_t x, int32_t y) { step.Set(x, y, index); });
  return step.Finish();
}

Result<Redraw> DrawRectangle(SheetEdit& sheet, PixelPoint corner, PixelPoint opposite, uint8_t index,
                             RectangleStyle style) {
  if (std::optional<Failure> refused = RefuseIndex(index)) return *refused;
  const PixelRect area = sheet.DrawingArea(corner);
  const PixelRect rect = RectBetween(corner, opposite);
  SheetEdit::Step step(sheet);
  if (style == RectangleStyle::Filled) {
    FillRect(step, Intersect(rect, area), index);
  } else {
    // The four sides, each a rectangle one pixel thick.
    FillRect(step, Intersect({rect.x, rect.y, rect.width, 1}, area), index);
    FillRect(step, Intersect({rect.x, rect.Bottom() - 1, rect.width, 1}, area), index);
    FillRect(step, Intersect({rect.x, rect.y, 1, rect.height}, area), index);
    FillRect(step, Intersect({rect.Right() - 1, rect.y, 1, rect.height}, area), index);
  }
  return step.Finish();
}

Result<Redraw> FloodFill(SheetEdit& sheet, PixelPoint start, uint8_t index) {
  if (std::optional<Failure> refused = RefuseIndex(index)) return *refused;
  if (std::optional<Failure> refused = RefuseOutside(sheet, start)) return *refused;
  const PixelRect area = sheet.DrawingArea(start);
  const uint8_t target = sheet.At(start.x, start.y);
  SheetEdit::Step step(sheet);
  // Without this return the filled pixels would still equal target and would be seeded again
  // without end.
  if (target == index) return step.Finish();
  // Runs along rows: each popped pixel fills its run of target pixels, then seeds
  // one pixel for each run of them in the rows above and below.
  std::vector<PixelPoint> seeds{start};
  auto seedRuns = [&](int32_t y, int32_t left, int32_t right) {
    if (y < area.y || y >= area.Bottom()) return;
    bool inRun = false;
    for (int32_t x = left; x <= right; ++x) {
      // step.At sees the pixels this step has already set, so filled runs no longer match target
      // and are not seeded again.
      const bool isTarget = step.At(x, y) == target;
      if (isTarget && !inRun) seeds.push_back({x, y});
      inRun = isTarget;
    }
  };
  while (!seeds.empty()) {
    const PixelPoint seed = seeds.back();
    seeds.pop_back();
    // A seed can be filled by another run after being pushed.
    if (step.At(seed.x, seed.y) != target) continue;
    int32_t left = seed.x;
    int32_t right = seed.x;
    while (left > area.x && step.At(left - 1, seed.y) == target) --left;
    while (right + 1 < area.Right() && step.At(right + 1, seed.y) == target) ++right;
    for (int32_t x = left; x <= right; ++x) step.Set(x, seed.y, index);
    // Seeds come from the span just filled only: filling x 3 to 7 of row 5, with target at x 3, 4,
    // 6 and 7 of row 4, pushes (3, 4) and (6, 4).
    seedRuns(seed.y - 1, left, right);
    seedRuns(seed.y + 1, left, right);
  }
  return step.Finish();
}

}  // namespace cutimage
