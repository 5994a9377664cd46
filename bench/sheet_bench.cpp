// The stages of cutimage-cli sheet on GNU Unifont at 16 px, 1 bit: the plan (the
// font opened, every character looked up, the widest advance), the drawing on one
// thread and on every core, and the character map's texts. scripts/bench-sheet
// builds and runs it.
//
//   cutimage_sheet_bench [--font=unifont.otf] [--chars=SPEC] [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fontsheet/char_map.h"
#include "fontsheet/char_map_source.h"
#include "fontsheet/char_spec.h"
#include "fontsheet/glyph_renderer.h"
#include "platform/file_io.h"

namespace cutimage::bench {
namespace {

// Holds the font bytes and the characters parsed from --chars; main fills it before any benchmark
// runs.
struct SheetInput {
  std::vector<uint8_t> font;
  std::vector<char32_t> chars;
};

// A function-local static shared by every benchmark in this file.
SheetInput& Input() {
  static SheetInput input;
  return input;
}

// Every benchmark uses the same font, 16 px size, 1 bit and characters; only the thread count
// differs.
SheetRequest Request(int threads) {
  SheetRequest request;
  request.fonts = {{Input().font, "font"}};
  request.pixelSize = 16;
  request.bits = 1;
  request.chars = Input().chars;
  request.threads = threads;
  return request;
}

// Only the plan is timed; items are characters, so the rate reads as characters planned a second.
void BM_PlanSheet(benchmark::State& state) {
  const SheetRequest request = Request(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Result<SheetPlan> plan = PlanFontSheet(request);
    if (!plan) return state.SkipWithError(plan.error().c_str());
    benchmark::DoNotOptimize(plan->layout);
  }
  state.SetItemsProcessed(int64_t(state.iterations() * Input().chars.size()));
}
// Arg(0) asks for one thread a core; real time is measured because CPU time of the main thread
// alone would miss the other threads' work.
BENCHMARK(BM_PlanSheet)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// threads 0: one a core.
void BM_DrawSheet(benchmark::State& state) {
  const SheetRequest request = Request(static_cast<int>(state.range(0)));
  // The plan is made once, before the loop, so only the drawing is timed.
  const Result<SheetPlan> plan = PlanFontSheet(request);
  if (!plan) return state.SkipWithError(plan.error().c_str());
  for (auto _ : state) {
    Result<SheetDrawing> drawing = DrawFontSheet(request, *plan);
    if (!drawing) return state.SkipWithError(drawing.error().c_str());
    benchmark::DoNotOptimize(drawing->pixels.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations() * Input().chars.size()));
  // When 0 asked for one thread a core, the label shows the real count, for example 8 on an
  // eight-core machine.
  state.SetLabel(std::to_string(state.range(0) == 0 ? std::thread::hardware_concurrency() : state.range(0)) +
                 " thread(s)");
}
BENCHMARK(BM_DrawSheet)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CharMapTexts(benchmark::State& state) {
  // The drawing uses one thread a core; it is done once because only the texts below are timed.
  const SheetRequest request = Request(0);
  const Result<SheetPlan> plan = PlanFontSheet(request);
  if (!plan) return state.SkipWithError(plan.error().c_str());
  const Result<SheetDrawing> drawing = DrawFontSheet(request, *plan);
  if (!drawing) return state.SkipWithError(drawing.error().c_str());
  const CharMapNames names = CharMapNamesFor("sheet.bmp");
  for (auto _ : state) {
    // Each iteration rebuilds the mapped characters and both texts from the same plan and drawing.
    const std::vector<MappedChar> glyphs =
        MappedChars(Input().chars, plan->glyphIndices, plan->advances, drawing->inkBoxes);
    const SheetLayout& layout = plan->layout;
    std::string text = CharMapText({layout.cellWidth, layout.cellHeight, layout.cols, request.bits}, glyphs);
    std::string source = CharMapSource(names, glyphs);
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(source.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations() * Input().chars.size()));
}
BENCHMARK(BM_CharMapTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cutimage::bench

int main(int argc, char** argv) {
  std::string font = "/usr/share/fonts/opentype/unifont/unifont.otf";
  std::string spec = "0x20-0x7E,0x4E00-0x9FFF";
  std::vector<char*> rest;
  // The loop starts at 0 so that argv[0], the program name, stays first in rest, where
  // benchmark::Initialize expects it.
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--font=", 7) == 0) {
      font = argv[i] + 7;
    } else if (std::strncmp(argv[i], "--chars=", 8) == 0) {
      spec = argv[i] + 8;
    } else {
      rest.push_back(argv[i]);
    }
  }
  using namespace cutimage;
  Result<std::vector<char32_t>> chars = ParseCharSpec(spec);
  // The spec is checked first; if it fails, the font is never read, and the message shows the
  // spec's own error.
  if (!chars || ReadWholeFile(font, bench::Input().font) != ReadStatus::Ok) {
    std::fprintf(stderr, "cutimage_sheet_bench: %s\n", chars ? ("can not read " + font).c_str() : chars.error().c_str());
    return 1;
  }
  bench::Input().chars = std::move(*chars);
  // Initialize takes the count by pointer, so a local copy is passed along with rest.
  int restCount = static_cast<int>(rest.size());
  // Only the arguments that are not --font or --chars reach Google Benchmark.
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
