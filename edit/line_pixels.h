// The pixels of a straight line between two pixels, as the pencil and the line tool
// draw it: one pixel for each step along the longer axis, the other coordinate
// rounded to the nearest pixel (halves away from the start).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "edit/sheet_grid.h"

namespace cutimage {
namespace line_detail {

// The steps [first, last] of a line whose coordinate at step t is
// start + direction * t, clipped to the coordinates [low, high).
inline bool StepsInside(int64_t start, int64_t direction, int64_t low, int64_t high, int64_t& first, int64_t& last) {
  if (direction > 0) {
    first = std::max(first, low - start);
    last = std::min(last, high - 1 - start);
  } else if (direction < 0) {
    first = std::max(first, start - (high - 1));
    last = std::min(last, start - low);
  } else if (start < low || start >= high) {
    return false;
  }
  return first <= last;
}

}  // namespace line_detail

// Calls plot(x, y) for each pixel of the line from `from` to `to`, both included,
// that lies inside clip, in order from `from`. The work is that of the pixels
// inside clip, however far the ends lie.
template <typename Plot>
void ForEachLinePixel(PixelPoint from, PixelPoint to, const PixelRect& clip, Plot&& plot) {
  if (clip.Empty()) return;
  from = NearPoint(from);
  to = NearPoint(to);
  const int64_t dx = int64_t{to.x} - from.x;
  const int64_t dy = int64_t{to.y} - from.y;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  // Step t moves the major coordinate by t and the minor one by
  // round(t * minorLength / steps) = floor((2 * t * minorLength + steps) / (2 * steps)).
  const int64_t steps = std::max<int64_t>(std::max(std::llabs(dx), std::llabs(dy)), 1);
  const int64_t majorStart = alongX ? from.x : from.y;
  const int64_t minorStart = alongX ? from.y : from.x;
  const int64_t majorDirection = (alongX ? dx : dy) > 0 ? 1 : (alongX ? dx : dy) < 0 ? -1 : 0;
  const int64_t minorDelta = alongX ? dy : dx;
  const int64_t minorDirection = minorDelta > 0 ? 1 : minorDelta < 0 ? -1 : 0;
  const int64_t minorLength = std::llabs(minorDelta);
  const int64_t majorLow = alongX ? clip.x : clip.y;
  const int64_t majorHigh = alongX ? clip.Right() : clip.Bottom();
  const int64_t minorLow = alongX ? clip.y : clip.x;
  const int64_t minorHigh = alongX ? clip.Bottom() : clip.Right();

  int64_t first = 0;
  int64_t last = std::max(std::llabs(dx), std::llabs(dy));
  if (!line_detail::StepsInside(majorStart, majorDirection, majorLow, majorHigh, first, last)) return;
  auto minorOffset = [&](int64_t t) { return (2 * t * minorLength + steps) / (2 * steps); };
  // The minor offset never falls as t grows: the steps whose minor coordinate lies
  // inside form one run, found by halving.
  int64_t offsetFirst = 0;
  int64_t offsetLast = minorLength;
  if (!line_detail::StepsInside(minorStart, minorDirection, minorLow, minorHigh, offsetFirst, offsetLast)) return;
  auto firstStepWithOffsetAtLeast = [&](int64_t offset, int64_t low, int64_t high) {
    while (low < high) {  // the first t in [low, high] with minorOffset(t) >= offset, high if none before it
      const int64_t middle = low + (high - low) / 2;
      if (minorOffset(middle) >= offset) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  };
  first = firstStepWithOffsetAtLeast(offsetFirst, first, last + 1);
  last = firstStepWithOffsetAtLeast(offsetLast + 1, first, last + 1) - 1;

  int64_t offset = minorOffset(first);
  int64_t remainder = (2 * first * minorLength + steps) % (2 * steps);
  for (int64_t t = first; t <= last; ++t) {
    const int64_t major = majorStart + majorDirection * t;
    const int64_t minor = minorStart + minorDirection * offset;
    if (alongX) {
      plot(int32_t(major), int32_t(minor));
    } else {
      plot(int32_t(minor), int32_t(major));
    }
    remainder += 2 * minorLength;
    if (remainder >= 2 * steps) {
      remainder -= 2 * steps;
      ++offset;
    }
  }
}

}  // namespace cutimage
