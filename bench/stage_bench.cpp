// One benchmark per stage of the cut, on a sheet of 16 x 16 glyphs (scripts/bench
// uses 4096 x 4096 pixels, 65,536 glyphs). Each stage runs as the cut runs it: the
// source is read and decoded, remapped and cut in memory, the target bitmap and
// the font data files are written, the C emitter writes its C files; the
// reduction and the run length coding work in memory. BM_CSourceText is the C emitter without the file
// system. Bytes per second count each stage's input; the files go to WORK_FOLDER
// (by default a folder of its own in the system's temporary folder).
//
//   cutimage_bench --sheet=SHEET.bmp [--dir=WORK_FOLDER] [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_input.h"
#include "fontdata/bit_depth.h"
#include "fontdata/c_source.h"
#include "fontdata/nibble_rle.h"
#include "fontdata/sheet_writers.h"
#include "image/region_cut.h"
#include "image/remap.h"
#include "pipeline/font_file_names.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace cutimage::bench {
namespace {

// The source read and decoded, as each cut reads it.
void BM_ReadSource(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> file;
    if (ReadWholeFile(Input().sourcePath, file) != ReadStatus::Ok) return state.SkipWithError("cannot read the sheet");
    Result<Bmp16Image> image = DecodeBmp16(std::move(file), "sheet.bmp");
    if (!image) return state.SkipWithError(image.error().c_str());
    benchmark::DoNotOptimize(image->Pixels.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * Input().sourceBytes));
}
BENCHMARK(BM_ReadSource)->Unit(benchmark::kMillisecond);

void BM_Remap(benchmark::State& state) {
  const auto flag = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Bmp16Image image = Input().source;  // the remapping works in place
    state.ResumeTiming();
    RemapPixels(image, Input().configured, flag);
    benchmark::DoNotOptimize(image.Pixels.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * Input().source.Pixels.size()));
}
BENCHMARK(BM_Remap)->ArgName("flag")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Cut(benchmark::State& state) {
  const GlyphGrid grid = Grid(Input().rows);
  const CutRectangle whole{0, 0, grid.FontWidth * grid.ColNum, grid.FontHeight * grid.RowNum};
  for (auto _ : state) {
    state.PauseTiming();
    Bmp16Image image = Input().remapped;  // the cut works in place
    state.ResumeTiming();
    Bmp16Image cut = CutGlyphGrid(std::move(image), whole);
    benchmark::DoNotOptimize(cut.Pixels.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * Input().remapped.Pixels.size()));
}
BENCHMARK(BM_Cut)->Unit(benchmark::kMillisecond);

// The target bitmap written, as the cut writes it: headers, then the pixels from memory.
void BM_WriteTarget(benchmark::State& state) {
  const Bmp16Image& target = Input().cut;
  const std::string path = JoinPath(Input().workDir, "Tarsheet.bmp");
  for (auto _ : state) {
    std::string error;
    if (!WritePartsAtomically(path, {EncodeBmp16Headers(target), target.Pixels}, error)) {
      return state.SkipWithError(error.c_str());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * target.Pixels.size()));
}
BENCHMARK(BM_WriteTarget)->Unit(benchmark::kMillisecond);

// The writers hand each file to the cut's next stage; here it is written as it is.
FontFileSink WriteEach(const std::string& binBase, std::string& error) {
  return [binBase, &error](int fileNumber, std::vector<uint8_t>&& file) {
    return WriteFileAtomically(NumberedFileName(binBase, fileNumber, ".bin"), file, error);
  };
}

void BM_SingleWriter(benchmark::State& state) {
  const Bmp16Image& picture = Input().cutSingle;
  const GlyphGrid grid = Grid(picture.InfoHeader.biHeight / kGlyphSize);
  std::string error;
  const FontFileSink sink = WriteEach(JoinPath(Input().workDir, "single"), error);
  for (auto _ : state) {
    if (!BuildFontFiles(picture, grid, /*split=*/false, sink)) return state.SkipWithError(error.c_str());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * picture.Pixels.size()));
  state.SetLabel(std::to_string(GlyphTotal(grid)) + " glyphs in one file");
}
BENCHMARK(BM_SingleWriter)->Unit(benchmark::kMillisecond);

void BM_SplitWriter(benchmark::State& state) {
  const GlyphGrid grid = Grid(Input().rows);
  std::string error;
  const FontFileSink sink = WriteEach(JoinPath(Input().workDir, "split"), error);
  for (auto _ : state) {
    if (!BuildFontFiles(Input().cut, grid, /*split=*/true, sink)) return state.SkipWithError(error.c_str());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * Input().cut.Pixels.size()));
  state.SetLabel(std::to_string(FontFileCount(grid, true)) + " files");
}
BENCHMARK(BM_SplitWriter)->Unit(benchmark::kMillisecond);

void BM_Reduce(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const auto& file : Input().plain4) {
      auto reduced = ReduceFontBytes(file, bits);
      benchmark::DoNotOptimize(reduced->data());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes(Input().plain4)));
}
BENCHMARK(BM_Reduce)->ArgName("bits")->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

const FontFiles& PlainFiles(int bits) { return bits == 1 ? Input().plain1 : Input().plain4; }
const FontFiles& CompressedFiles(int bits) { return bits == 1 ? Input().compressed1 : Input().compressed4; }

void BM_Compress(benchmark::State& state) {
  const FontFiles& files = PlainFiles(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& file : files) {
      auto compressed = CompressFontBytes(file);
      benchmark::DoNotOptimize(compressed.data());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes(files)));
}
BENCHMARK(BM_Compress)->ArgName("bits")->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Decompress(benchmark::State& state) {
  const FontFiles& files = CompressedFiles(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& file : files) {
      auto plain = DecompressFontBytes(file);
      benchmark::DoNotOptimize(plain->data());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes(files)));
}
BENCHMARK(BM_Decompress)->ArgName("bits")->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);

// The C text of every font data file of the series, made in memory: the emitter
// without the file system. bits as for BM_EmitC.
void BM_CSourceText(benchmark::State& state) {
  const FontFiles& files = state.range(0) == 1 ? Input().compressed1 : Input().plain4;
  uint64_t textBytes = 0;
  for (auto _ : state) {
    textBytes = 0;
    for (size_t k = 0; k < files.size(); ++k) {
      const std::string text = CSourceText(files[k], true, static_cast<int32_t>(k));
      textBytes += text.size();
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes(files)));
  state.counters["text_bytes_per_second"] =
      benchmark::Counter(double(textBytes), benchmark::Counter::kIsIterationInvariantRate, benchmark::Counter::kIs1024);
}
BENCHMARK(BM_CSourceText)->ArgName("bits")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Writes the C file of every font data file of the series, as the cut does.
// bits 1: the files of scripts/bench's cut (1 bit, compressed); bits 4: plain 4-bit files.
void BM_EmitC(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0));
  const FontFiles& files = bits == 1 ? Input().compressed1 : Input().plain4;
  const std::string cBase = JoinPath(Input().workDir, "emit" + std::to_string(bits));
  for (auto _ : state) {
    for (size_t k = 0; k < files.size(); ++k) {
      const int number = static_cast<int>(k);
      const std::string text = CSourceText(files[k], true, number);
      std::string error;
      if (!WriteFileAtomically(NumberedFileName(cBase, number, ".c"),
                               std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error)) {
        return state.SkipWithError(error.c_str());
      }
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes(files)));
  state.SetLabel(std::to_string(files.size()) + " files");
}
BENCHMARK(BM_EmitC)->ArgName("bits")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cutimage::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string sheet;
  std::string workDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--sheet=")) {
      sheet = arg.substr(std::strlen("--sheet="));
    } else if (arg.starts_with("--dir=")) {
      workDir = arg.substr(std::strlen("--dir="));
    } else {
      std::fprintf(stderr, "cutimage_bench: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  if (sheet.empty()) {
    std::fprintf(stderr,
                 "usage: cutimage_bench --sheet=SHEET.bmp [--dir=WORK_FOLDER] [Google Benchmark flags]\n"
                 "SHEET.bmp: a 16-colour sheet of 16 x 16 glyphs, made by scripts/make-glyph-sheet\n");
    return 2;
  }
  const bool ownWorkDir = workDir.empty();
  if (ownWorkDir) {
    workDir = (std::filesystem::temp_directory_path() / ("cutimage-bench-" + std::to_string(::getpid()))).string();
  }
  const bool prepared = cutimage::bench::PrepareBenchInput(sheet, workDir);
  if (prepared) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  if (ownWorkDir) std::filesystem::remove_all(workDir, error);
  return prepared ? 0 : 1;
}
