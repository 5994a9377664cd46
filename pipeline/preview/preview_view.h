// What the preview window shows: a picture of colour numbers at a zoom, drawn a
// visible rectangle at a time, so that a redraw costs what the window shows and
// never what the whole picture holds (a 4096 x 4096 sheet redraws as fast as a
// small one).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fontdata/glyph_picture.h"

namespace cutimage {

// Display pixels per picture pixel: In / Out. One of the two is 1.
struct Zoom {
  int32_t In = 1;
  int32_t Out = 1;
  bool operator==(const Zoom&) const = default;
};

// The zooms the preview steps through, smallest first: halves down to 1/16, whole
// multiples up to 32.
inline constexpr std::array<Zoom, 14> kPreviewZooms = {{{1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}, {2, 1}, {3, 1},
                                                        {4, 1}, {6, 1}, {8, 1}, {12, 1}, {16, 1}, {24, 1}, {32, 1}}};

// The next zoom of kPreviewZooms above (below) zoom; the largest (smallest) stays.
Zoom ZoomIn(Zoom zoom);
Zoom ZoomOut(Zoom zoom);

// A turn of the mouse wheel with Ctrl held: delta eighths of a degree (a notch is
// 120) added to those not yet used; a zoom step for each notch's worth of them,
// the rest kept in remainder (a touchpad turns in small steps).
Zoom ZoomByWheel(Zoom zoom, int delta, int& remainder);

// The zoom as the windows show it: "400 %", "6.25 %".
std::string ZoomPercentText(Zoom zoom);

// The largest zoom of kPreviewZooms, at most largest, at which width x height
// picture pixels fit into a view of viewWidth x viewHeight; the smallest zoom when
// none does.
Zoom FittingZoom(int64_t width, int64_t height, int64_t viewWidth, int64_t viewHeight, Zoom largest);

// The picture pixel that display pixel shows: floor(display x Out / In). Negative
// displays give negative pixels.
int64_t PicturePixel(int64_t display, Zoom zoom);

// The first display pixel showing picture pixel or one after it: ceil(picture x In / Out).
// Also the display length of a picture length.
int64_t DisplayPixel(int64_t picture, Zoom zoom);

// The scroll position after a change of zoom that keeps the picture point under
// anchor (display pixels from the view's left or top) in place; never negative.
int64_t ScrollKeepingAnchor(int64_t scroll, int64_t anchor, Zoom from, Zoom to);

// The largest width or height of a view's display (the window scrolls over an
// int); a display that would be larger is cut off there.
inline constexpr int64_t kMaxDisplaySide = int64_t{1} << 30;

// A rectangle of display pixels.
struct ViewRect {
  int64_t X = 0;
  int64_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// The colour of the display beyond a view's picture.
inline constexpr PictureColour kPreviewOutsideColour = {0x50, 0x50, 0x50};

class PreviewView {
 public:
  virtual ~PreviewView() = default;

  // Display pixels across and down at zoom, at most kMaxDisplaySide.
  virtual int64_t Width(Zoom zoom) const = 0;
  virtual int64_t Height(Zoom zoom) const = 0;

  // The colour of each number Draw writes (at most 256).
  virtual std::vector<PictureColour> Colours() const = 0;

  // The colour numbers of the display pixels of rect at zoom, a byte each, rows
  // stride bytes apart. Pixels past Width or Height have the outside colour.
  virtual void Draw(Zoom zoom, const ViewRect& rect, uint8_t* numbers, size_t stride) const = 0;
};

}  // namespace cutimage
