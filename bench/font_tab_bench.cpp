// The Font tab's rendering as it runs a moment after each key typed: the glyphs of
// DejaVu Sans at 16 px, 0x20-0x7E, without and with a sample line (which cuts the
// sheet in memory and draws the line with the device's drawer).
//
//   cutimage_font_tab_bench [--font=DejaVuSans.ttf] [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "pipeline/preview/font_tab_model.h"

namespace cutimage::bench {
namespace {

std::string& FontPath() {
  static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return path;
}

void BM_FontTabRender(benchmark::State& state) {
  FontTabBoxes boxes;
  boxes.font = FontPath();
  boxes.size = "16";
  boxes.bits = std::to_string(state.range(0));
  boxes.ranges = "0x20-0x7E";
  boxes.columns = "16";
  boxes.sample = state.range(1) != 0 ? "AVATAR To the camera's screen: 0123456789" : "";
  FontTabModel model;
  model.Changed();
  const FontRenderJob job = model.DelayPassed(boxes);
  for (auto _ : state) {
    FontRendered rendered = FontTabModel::Render(job);
    if (rendered.preview == nullptr || (state.range(1) != 0 && rendered.sample == nullptr)) {
      state.SkipWithError(rendered.problem.c_str());
      break;
    }
    benchmark::DoNotOptimize(rendered);
  }
}
BENCHMARK(BM_FontTabRender)
    ->ArgNames({"bits", "sample"})
    ->ArgsProduct({{1, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cutimage::bench

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--font=", 7) == 0) cutimage::bench::FontPath() = argv[i] + 7;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
