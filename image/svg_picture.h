// SVG pictures drawn straight into a cell through nanosvg (a small parser and
// rasteriser, header-only C): at the cell's size rather than drawn large and
// shrunk, so that edges keep their coverage. What it draws is bounded before it
// draws: the file's size, the points of its paths, how far its shapes and strokes
// reach and how many dashes its strokes make.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "image/cell_picture.h"
#include "image/rgba_picture.h"
#include "platform/result.h"

namespace cutimage {

inline constexpr size_t kMaxSvgBytes = size_t{4} << 20;
inline constexpr int64_t kMaxSvgPoints = 200000;  // of all the paths' curves
inline constexpr double kMaxSvgReach = 4096;      // pixels a shape, a stroke or its corners reach from the cell
inline constexpr int64_t kMaxSvgDashes = 100000;

// Whether these bytes look like an SVG picture: text with an <svg element early on.
bool LooksLikeSvg(std::span<const uint8_t> file);

// The picture drawn into a cellWidth x cellHeight picture, scaled as scaling says
// (None: at its own size in pixels, 96 a inch); name starts every refusal. A build
// without nanosvg refuses every picture with the reason.
Result<RgbaPicture> DrawSvgIntoCell(std::span<const uint8_t> file, std::string_view name, int cellWidth,
                                    int cellHeight, PictureScaling scaling);

}  // namespace cutimage
