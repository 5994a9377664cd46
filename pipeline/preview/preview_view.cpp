#include "pipeline/preview/preview_view.h"

#include <algorithm>
#include <cstdio>

namespace cutimage {
namespace {

int64_t FloorDivide(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// The place in kPreviewZooms of the largest zoom at most zoom; 0 for one below them all.
size_t ZoomIndex(Zoom zoom) {
  size_t index = 0;
  for (size_t i = 0; i < kPreviewZooms.size(); ++i) {
    const Zoom& step = kPreviewZooms[i];
    if (int64_t{step.In} * zoom.Out <= int64_t{zoom.In} * step.Out) index = i;
  }
  return index;
}

bool Below(Zoom a, Zoom b) { return int64_t{a.In} * b.Out < int64_t{b.In} * a.Out; }

}  // namespace

Zoom ZoomIn(Zoom zoom) {
  if (Below(zoom, kPreviewZooms.front())) return kPreviewZooms.front();
  return kPreviewZooms[std::min(ZoomIndex(zoom) + 1, kPreviewZooms.size() - 1)];
}

Zoom ZoomOut(Zoom zoom) {
  const size_t index = ZoomIndex(zoom);
  // A zoom between two of the list steps down to the one below it.
  if (kPreviewZooms[index] != zoom) return kPreviewZooms[index];
  return kPreviewZooms[index == 0 ? 0 : index - 1];
}

Zoom ZoomByWheel(Zoom zoom, int delta, int& remainder) {
  constexpr int kNotch = 120;
  remainder += delta;
  for (; remainder >= kNotch; remainder -= kNotch) zoom = ZoomIn(zoom);
  for (; remainder <= -kNotch; remainder += kNotch) zoom = ZoomOut(zoom);
  return zoom;
}

std::string ZoomPercentText(Zoom zoom) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g %%", 100.0 * zoom.In / zoom.Out);
  return text;
}

Zoom FittingZoom(int64_t width, int64_t height, int64_t viewWidth, int64_t viewHeight, Zoom largest) {
  Zoom best = kPreviewZooms.front();
  for (const Zoom& zoom : kPreviewZooms) {
    if (Below(largest, zoom)) break;
    if (DisplayPixel(width, zoom) <= viewWidth && DisplayPixel(height, zoom) <= viewHeight) best = zoom;
  }
  return best;
}

int64_t PicturePixel(int64_t display, Zoom zoom) { return FloorDivide(display * zoom.Out, zoom.In); }

int64_t DisplayPixel(int64_t picture, Zoom zoom) { return -FloorDivide(-picture * zoom.In, zoom.Out); }

int64_t ScrollKeepingAnchor(int64_t scroll, int64_t anchor, Zoom from, Zoom to) {
  // The anchor's picture point is display x from.Out / from.In; it moves to that
  // times to.In / to.Out, in one division so that no rounding comes in between.
  const int64_t display = scroll + anchor;
  const int64_t scaled = FloorDivide(display * from.Out * to.In, int64_t{from.In} * to.Out);
  return std::max<int64_t>(0, scaled - anchor);
}

}  // namespace cutimage
