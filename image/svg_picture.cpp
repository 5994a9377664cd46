/*
 * Tells whether bytes look like SVG and, when built with nanosvg, draws an SVG file into an RGBA
 * picture the size of one glyph cell. DrawSvgIntoCell first refuses files that are too large, fail
 * to parse, have no size or draw nothing. It then works out a scale and offset from the scaling
 * mode and runs every shape through Unbounded before a rasteriser is created. The rasteriser draws
 * into a zeroed buffer. Without nanosvg, only the sniffing works and every drawing request fails
 * with the reason.
 */
#include "image/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef CUTIMAGE_WITH_SVG
#include <nanosvg/nanosvg.h>
#include <nanosvg/nanosvgrast.h>
#endif

namespace cutimage {

bool LooksLikeSvg(std::span<const uint8_t> file) {
  constexpr size_t kLookAhead = 4096;
  // Only the first 4096 bytes are searched, case-sensitively, so an <svg tag that comes after a
  // long prologue or comment is not recognised.
  const std::string_view start(reinterpret_cast<const char*>(file.data()), std::min(file.size(), kLookAhead));
  return start.find("<svg") != std::string_view::npos;
}

#ifndef CUTIMAGE_WITH_SVG

Result<RgbaPicture> DrawSvgIntoCell(std::span<const uint8_t>, std::string_view name, int, int, PictureScaling) {
  return Fail(std::string(name) + ": this build reads no SVG pictures (it was built without nanosvg)");
}

#else

namespace {

// These deleters let unique_ptr free the parsed image and the rasteriser on every early return.
struct ImageDeleter {
  void operator()(NSVGimage* image) const { nsvgDelete(image); }
};
struct RasterizerDeleter {
  void operator()(NSVGrasterizer* rasterizer) const { nsvgDeleteRasterizer(rasterizer); }
};

// "%g" keeps six significant digits, so 5000.25 prints as "5000.25" and 12345678 as "1.23457e+07".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Why the drawing at this scale would cost more than a cell is worth, or nothing.
std::optional<std::string> Unbounded(const NSVGimage& image, double scaleX, double scaleY) {
  // The larger of the two scales is used on both axes, so under Stretch the bounds are judged by
  // the stronger stretch.
  const double scale = std::max(scaleX, scaleY);
  int64_t points = 0;
  for (const NSVGshape* shape = image.shapes; shape != nullptr; shape = shape->next) {
    for (int i = 0; i < 4; ++i) {
      // This check must come first because a NaN bound would make every later comparison false and
      // let the shape through.
      if (!std::isfinite(shape->bounds[i])) return "a shape has no finite place";
    }
    // Reach is measured from the drawing's origin before the cell offset is added. For example, a
    // shape reaching 100 units at scale 50 reaches 5000 pixels and is refused.
    const double reach = std::max({std::fabs(shape->bounds[0]), std::fabs(shape->bounds[1]),
                                   std::fabs(shape->bounds[2]), std::fabs(shape->bounds[3])}) * scale;
    if (reach > kMaxSvgReach) return "a shape reaches " + Number(reach) + " pixels from the cell";
    if (shape->stroke.type != NSVG_PAINT_NONE) {
      // Stroke width scales with the drawing, so a width of 10 at scale 2 is 20 pixels.
      const double width = double(shape->strokeWidth) * scale;
      if (!std::isfinite(width) || width > kMaxSvgReach) return "a stroke " + Number(width) + " pixels wide";
      // A mitred corner reaches out up to the miter limit times the stroke's width.
      const double corner = width * std::max(1.0, double(shape->miterLimit));
      // For example, a 20-pixel stroke with miter limit 4 can reach 80 pixels. A limit below 1
      // never shrinks the bound.
      if (!std::isfinite(corner) || corner > kMaxSvgReach) {
        return "a stroke's corners reaching " + Number(corner) + " pixels";
      }
    }
    // This is one period of the dash pattern in drawing units; it stays 0 when the stroke is not
    // dashed.
    double dashLength = 0;
    for (int i = 0; i < shape->strokeDashCount; ++i) dashLength += std::fabs(shape->strokeDashArray[i]);
    for (const NSVGpath* path = shape->paths; path != nullptr; path = path->next) {
      // Points are counted over all shapes together, so the limit applies to the whole picture,
      // not to each path.
      points += path->npts;
      if (points > kMaxSvgPoints) return "paths of more than " + std::to_string(kMaxSvgPoints) + " points";
      if (shape->strokeDashCount > 0 && dashLength > 0) {
        double length = 0;  // of the control polygon, which no curve of it is longer than
        for (int i = 1; i < path->npts; ++i) {
          // The points are stored as x, y pairs, so point i is at 2i and 2i+1.
          length += std::hypot(path->pts[2 * i] - path->pts[2 * i - 2], path->pts[2 * i + 1] - path->pts[2 * i - 1]);
        }
        // Both lengths are unscaled, so the dash count does not depend on the cell size. For
        // example, a 1000-unit polygon with a 0.005-unit pattern gives 200000 dashes and is
        // refused.
        if (length / dashLength > double(kMaxSvgDashes)) return "a dashed stroke of more than " +
                                                                  std::to_string(kMaxSvgDashes) + " dashes";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

Result<RgbaPicture> DrawSvgIntoCell(std::span<const uint8_t> file, std::string_view nameView, int cellWidth,
                                    int cellHeight, PictureScaling scaling) {
  const std::string name(nameView);
  if (file.size() > kMaxSvgBytes) {
    return Fail(name + ": an SVG picture of " + std::to_string(file.size()) + " bytes is larger than this program "
                "draws (" + std::to_string(kMaxSvgBytes) + " bytes)");
  }
  // nanosvg's parser takes a writable, zero-terminated string, so the bytes are copied and
  // terminated first.
  std::vector<char> text(file.begin(), file.end());
  text.push_back('\0');
  std::unique_ptr<NSVGimage, ImageDeleter> image(nsvgParse(text.data(), "px", 96.0f));
  if (!image) return Fail(name + ": not an SVG picture");
  const double width = image->width, height = image->height;
  // A zero or non-finite size would make the Fit and Stretch scales divide by zero or become NaN.
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0) {
    return Fail(name + ": an SVG picture without a size (its width, height or viewBox)");
  }
  if (image->shapes == nullptr) return Fail(name + ": an SVG picture with nothing drawn");
  double scaleX = 1, scaleY = 1, x = 0, y = 0;
  switch (scaling) {
    case PictureScaling::None: {
      // Fractional sizes are rounded up. For example, an 11 x 7 drawing in a 16 x 16 cell is
      // placed at x = floor(5/2) = 2, y = floor(9/2) = 4.
      const double drawnWidth = std::ceil(width), drawnHeight = std::ceil(height);
      if (drawnWidth > cellWidth || drawnHeight > cellHeight) {
        return Fail(name + ": a picture of " + Number(drawnWidth) + " x " + Number(drawnHeight) +
                    " pixels does not fit a cell of " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) +
                    "; shrink it with --fit or --stretch");
      }
      x = std::floor((cellWidth - drawnWidth) / 2);
      y = std::floor((cellHeight - drawnHeight) / 2);
      break;
    }
    case PictureScaling::Fit:
      // For example, a 32 x 16 picture in a 16 x 16 cell gets scale min(0.5, 1) = 0.5 and is drawn
      // 16 x 8 at x = 0, y = 4. These offsets are not rounded.
      scaleX = scaleY = std::min(cellWidth / width, cellHeight / height);
      x = (cellWidth - width * scaleX) / 2;
      y = (cellHeight - height * scaleY) / 2;
      break;
    case PictureScaling::Stretch:
      // A stretched picture fills the cell exactly, so its offsets stay 0.
      scaleX = cellWidth / width;
      scaleY = cellHeight / height;
      break;
  }
  // The bounds are checked before the rasteriser is created, so a refused picture costs no drawing
  // memory.
  if (std::optional<std::string> why = Unbounded(*image, scaleX, scaleY)) {
    return Fail(name + ": the SVG picture is not drawn: " + *why);
  }
  std::unique_ptr<NSVGrasterizer, RasterizerDeleter> rasterizer(nsvgCreateRasterizer());
  if (!rasterizer) return Fail(name + ": out of memory drawing the SVG picture");
  RgbaPicture cell;
  cell.width = uint32_t(cellWidth);
  cell.height = uint32_t(cellHeight);
  // Starting from zero makes every pixel no shape covers fully transparent.
  cell.pixels.assign(size_t(cellWidth) * size_t(cellHeight) * 4, 0);
  nsvgRasterizeXY(rasterizer.get(), image.get(), float(x), float(y), float(scaleX), float(scaleY),
                  cell.pixels.data(), cellWidth, cellHeight, cellWidth * 4);
  return cell;
}

#endif

}  // namespace cutimage
