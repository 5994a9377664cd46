// The preview window's work on the benchmark's 4096 x 4096 sheet of 65,536 glyphs of
// 16 x 16 and on the 256 font data files of its cut (1 bit, compressed): what it
// takes to redraw a window-sized frame (1280 x 800 display pixels, from the middle
// of the picture) at a zoom, and to read the glyphs of the files after a cut.
//   BM_PreviewSourceFrame: the sheet with its grid, at zooms 1/8, 1 and 4.
//   BM_PreviewGlyphFrame:  the glyphs, at zooms 1/4 and 4 (inspect's picture at --scale 4).
//   BM_PreviewReadGlyphs:  reading and decoding the 256 files and laying out their
//                          picture, as the window does after a cut.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_input.h"
#include "pipeline/preview/glyph_preview.h"
#include "pipeline/preview/source_preview.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace cutimage::bench {
namespace {

constexpr int32_t kFrameWidth = 1280;
constexpr int32_t kFrameHeight = 800;

Zoom ZoomArgument(int64_t argument) { return argument < 0 ? Zoom{1, int32_t(-argument)} : Zoom{int32_t(argument), 1}; }

// The frame of rect's size around the middle of view's display.
ViewRect MiddleFrame(const PreviewView& view, Zoom zoom) {
  return {std::max<int64_t>(0, view.Width(zoom) / 2 - kFrameWidth / 2),
          std::max<int64_t>(0, view.Height(zoom) / 2 - kFrameHeight / 2), kFrameWidth, kFrameHeight};
}

void DrawFrames(benchmark::State& state, const PreviewView& view) {
  const Zoom zoom = ZoomArgument(state.range(0));
  const ViewRect frame = MiddleFrame(view, zoom);
  std::vector<uint8_t> numbers(size_t(kFrameWidth) * kFrameHeight);
  for (auto _ : state) {
    view.Draw(zoom, frame, numbers.data(), kFrameWidth);
    benchmark::DoNotOptimize(numbers.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()));  // frames a second
  state.SetLabel("zoom " + std::to_string(zoom.In) + "/" + std::to_string(zoom.Out));
}

// The cut's font data files, written once into the work folder.
const std::vector<std::string>& FontFilePaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> written;
    const std::string folder = JoinPath(Input().workDir, "preview");
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < Input().compressed1.size(); ++i) {
      written.push_back(JoinPath(folder, "sheet" + std::to_string(1000 + i).substr(1) + ".bin"));
      std::string error;
      if (!WriteFileAtomically(written.back(), Input().compressed1[i], error)) written.pop_back();
    }
    return written;
  }();
  return paths;
}

void BM_PreviewSourceFrame(benchmark::State& state) {
  SourcePreview view{Bmp16Image(Input().source)};
  CutRequest request;
  request.Grid = Grid(Input().rows);
  view.SetGrid(GridOverPicture(request, view.PictureWidth(), view.PictureHeight()));
  DrawFrames(state, view);
}
BENCHMARK(BM_PreviewSourceFrame)->ArgName("zoom")->Arg(-8)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PreviewGlyphFrame(benchmark::State& state) {
  const GlyphPreview view(FontFilePaths(), PicturePalette::Configured(Input().configured));
  DrawFrames(state, view);
}
BENCHMARK(BM_PreviewGlyphFrame)->ArgName("zoom")->Arg(-4)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PreviewReadGlyphs(benchmark::State& state) {
  const std::vector<std::string>& paths = FontFilePaths();
  uint64_t glyphs = 0;
  for (auto _ : state) {
    const GlyphPreview view(paths, PicturePalette::Configured(Input().configured));
    glyphs = view.GlyphCount();
    benchmark::DoNotOptimize(view.Width({4, 1}));
  }
  state.SetItemsProcessed(int64_t(state.iterations() * glyphs));  // glyphs a second
}
BENCHMARK(BM_PreviewReadGlyphs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cutimage::bench
