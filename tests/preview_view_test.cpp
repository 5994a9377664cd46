#include "pipeline/preview/preview_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace cutimage {
namespace {

constexpr Zoom kQuarter{1, 4};
constexpr Zoom kOne{1, 1};
constexpr Zoom kFour{4, 1};

TEST(PreviewZoom, StepsStopAtBothEnds) {
  EXPECT_EQ(ZoomIn(kOne), (Zoom{2, 1}));
  EXPECT_EQ(ZoomOut(kOne), (Zoom{1, 2}));
  EXPECT_EQ(ZoomIn(kFour), (Zoom{6, 1}));
  EXPECT_EQ(ZoomOut(kQuarter), (Zoom{1, 8}));
  EXPECT_EQ(ZoomIn(kPreviewZooms.back()), kPreviewZooms.back());
  EXPECT_EQ(ZoomOut(kPreviewZooms.front()), kPreviewZooms.front());
  // A zoom between two steps goes to the step on either side.
  EXPECT_EQ(ZoomIn({5, 1}), (Zoom{6, 1}));
  EXPECT_EQ(ZoomOut({5, 1}), kFour);
  // Every step is larger than the one before.
  for (size_t i = 1; i < kPreviewZooms.size(); ++i) {
    EXPECT_EQ(ZoomIn(kPreviewZooms[i - 1]), kPreviewZooms[i]);
    EXPECT_EQ(ZoomOut(kPreviewZooms[i]), kPreviewZooms[i - 1]);
  }
}

TEST(PreviewZoom, TheWheelStepsOncePerNotchAndKeepsTheRest) {
  struct Case {
    std::vector<int> deltas;  // turns in eighths of a degree, one after the other
    Zoom zoom;                // from 100 %
    int remainder;
  };
  const Case cases[] = {
      {{120}, {2, 1}, 0},
      {{-240}, {1, 4}, 0},
      {{40, 40}, {1, 1}, 80},     // a touchpad: nothing yet
      {{40, 40, 40}, {2, 1}, 0},  // a notch's worth
      {{360, -130}, {3, 1}, -10},
  };
  for (const Case& test : cases) {
    Zoom zoom{1, 1};
    int remainder = 0;
    for (int delta : test.deltas) zoom = ZoomByWheel(zoom, delta, remainder);
    EXPECT_EQ(zoom, test.zoom) << test.deltas.size() << " turns from " << test.deltas.front();
    EXPECT_EQ(remainder, test.remainder) << test.deltas.size() << " turns from " << test.deltas.front();
  }
}

TEST(PreviewZoom, PercentTexts) {
  EXPECT_EQ(ZoomPercentText({1, 16}), "6.25 %");
  EXPECT_EQ(ZoomPercentText({1, 1}), "100 %");
  EXPECT_EQ(ZoomPercentText({32, 1}), "3200 %");
}

TEST(PreviewZoom, DisplayAndPicturePixels) {
  struct Case {
    Zoom zoom;
    int64_t display, picture;  // PicturePixel(display)
    int64_t length, displayLength;  // DisplayPixel(length)
  } cases[] = {
      {kOne, 7, 7, 7, 7},
      {kFour, 7, 1, 3, 12},  // display 4..7 show picture pixel 1
      {kFour, 0, 0, 0, 0},
      {kFour, -1, -1, -1, -4},  // left of the picture, not pixel 0
      {kQuarter, 3, 12, 13, 4},  // a picture of 13 pixels needs 4 display pixels
      {kQuarter, -1, -4, 12, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PicturePixel(c.display, c.zoom), c.picture) << c.zoom.In << "/" << c.zoom.Out << " at " << c.display;
    EXPECT_EQ(DisplayPixel(c.length, c.zoom), c.displayLength) << c.zoom.In << "/" << c.zoom.Out << " of " << c.length;
  }
}

TEST(PreviewZoom, FittingZoomIsTheLargestThatFits) {
  struct Case {
    int64_t width, height, viewWidth, viewHeight;
    Zoom largest, expected;
  } cases[] = {
      {256, 96, 800, 600, kFour, {3, 1}},      // 768 x 288
      {256, 96, 800, 600, {2, 1}, {2, 1}},     // no larger than asked
      {4096, 4096, 800, 600, kFour, {1, 8}},   // 512 x 512
      {4096, 4096, 1024, 1024, kFour, kQuarter},
      {1 << 20, 16, 100, 100, kFour, {1, 16}},  // too large for any: the smallest
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FittingZoom(c.width, c.height, c.viewWidth, c.viewHeight, c.largest), c.expected)
        << c.width << " x " << c.height << " in " << c.viewWidth << " x " << c.viewHeight;
  }
}

TEST(PreviewZoom, ScrollKeepsThePointUnderTheAnchor) {
  // Picture pixel 100 lies under display pixel 50 of the view at zoom 1.
  EXPECT_EQ(ScrollKeepingAnchor(50, 50, kOne, kFour), 350);  // 400 - 50
  EXPECT_EQ(ScrollKeepingAnchor(350, 50, kFour, kOne), 50);
  EXPECT_EQ(ScrollKeepingAnchor(50, 50, kOne, kQuarter), 0);  // 25 - 50: clamped at the start
  // Stepping in and out again through every zoom returns to the same place.
  int64_t scroll = 1000;
  for (size_t i = 4; i + 1 < kPreviewZooms.size(); ++i) scroll = ScrollKeepingAnchor(scroll, 300, kPreviewZooms[i], kPreviewZooms[i + 1]);
  for (size_t i = kPreviewZooms.size() - 1; i > 4; --i) scroll = ScrollKeepingAnchor(scroll, 300, kPreviewZooms[i], kPreviewZooms[i - 1]);
  EXPECT_EQ(scroll, 1000);
}

}  // namespace
}  // namespace cutimage
