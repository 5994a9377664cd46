// The sheet editor's pencil on a 4096 x 4096 sheet (edit/): what a drag costs, point
// by point, and what its undo costs.
//   BM_StrokeInACell:    a stroke of 1,000 points inside one cell of 255 x 255 (the
//                        largest the font data format has), as a drag over a glyph.
//   BM_StrokeOverSheet:  a stroke of 1,000 points begun outside the grid, so that it
//                        crosses the whole sheet: lines of 2,000 pixels on average.
//   BM_UndoStroke:       the undo of each of them, and its redo.
// Items are points: the time per point is the time per item.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "edit/sheet_edit.h"

namespace cutimage::bench {
namespace {

constexpr int32_t kSide = 4096;
constexpr int kPoints = 1000;
constexpr int32_t kCell = 255;

SheetEdit MakeSheet(const SheetGrid& grid) {
  Result<SheetEdit> sheet =
      SheetEdit::Make(kSide, kSide, std::vector<uint8_t>(size_t(kSide) * kSide, 0), Palette16{}, grid);
  return std::move(*sheet);
}

// The cells of 255 x 255 start at (1, 1): the first pixel of the sheet lies outside the grid.
const SheetGrid kCells = {kCell, kCell, kSide / kCell, kSide / kCell, 1, 1};

std::vector<PixelPoint> Points(int32_t left, int32_t top, int32_t side) {
  std::mt19937 random(5);
  std::vector<PixelPoint> points;
  for (int i = 0; i < kPoints; ++i) points.push_back({left + int32_t(random() % side), top + int32_t(random() % side)});
  return points;
}

void Stroke(SheetEdit& sheet, const std::vector<PixelPoint>& points, uint8_t index) {
  (void)sheet.BeginStroke(points.front(), index);
  for (size_t i = 1; i < points.size(); ++i) sheet.ContinueStroke(points[i]);
  sheet.EndStroke();
}

void StrokeBenchmark(benchmark::State& state, PixelPoint start, const std::vector<PixelPoint>& drag) {
  SheetEdit sheet = MakeSheet(kCells);
  std::vector<PixelPoint> points{start};
  points.insert(points.end(), drag.begin(), drag.end() - 1);
  uint8_t index = 1;
  for (auto _ : state) {
    Stroke(sheet, points, index);
    index = uint8_t(index % 15 + 1);  // every stroke paints its pixels anew
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPoints);
  state.counters["history_bytes"] = double(sheet.HistoryBytes());
}

void BM_StrokeInACell(benchmark::State& state) {
  StrokeBenchmark(state, {kCell * 8 + 1, kCell * 8 + 1}, Points(kCell * 8 + 1, kCell * 8 + 1, kCell));
}
BENCHMARK(BM_StrokeInACell)->Unit(benchmark::kMicrosecond);

void BM_StrokeOverSheet(benchmark::State& state) { StrokeBenchmark(state, {0, 0}, Points(0, 0, kSide)); }
BENCHMARK(BM_StrokeOverSheet)->Unit(benchmark::kMillisecond);

void UndoBenchmark(benchmark::State& state, PixelPoint start, const std::vector<PixelPoint>& drag) {
  SheetEdit sheet = MakeSheet(kCells);
  std::vector<PixelPoint> points{start};
  points.insert(points.end(), drag.begin(), drag.end() - 1);
  Stroke(sheet, points, 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(sheet.Undo());
    state.PauseTiming();
    sheet.Redo();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPoints);
}

void BM_UndoStroke(benchmark::State& state) {
  if (state.range(0) == 0) {
    UndoBenchmark(state, {kCell * 8 + 1, kCell * 8 + 1}, Points(kCell * 8 + 1, kCell * 8 + 1, kCell));
    state.SetLabel("in a cell");
  } else {
    UndoBenchmark(state, {0, 0}, Points(0, 0, kSide));
    state.SetLabel("over the sheet");
  }
}
BENCHMARK(BM_UndoStroke)->ArgName("over_sheet")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cutimage::bench

BENCHMARK_MAIN();
