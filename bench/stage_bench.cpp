// One benchmark per stage of the cut, on a sheet of 16 x 16 glyphs (scripts/bench
// uses 4096 x 4096 pixels, 65,536 glyphs). Each stage runs as the cut runs it: the
// remapping reads the source and writes the target bitmap, the cut and the writers
// write their files, the C emitter writes its C files; the reduction and the run
// length coding work in memory. BM_CSourceText is the C emitter without the file
// system. Bytes per second count each stage's input; the files go to WORK_FOLDER
// (by default a folder of its own in the system's temporary folder).
//
//   cutimage_bench --sheet=SHEET.bmp [--dir=WORK_FOLDER] [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_input.h"
#include "fontdata/bit_depth.h"
#include "fontdata/c_source.h"
#include "fontdata/nibble_rle.h"
#include "fontdata/sheet_writers.h"
#include "image/region_cut.h"
#include "image/remap.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace cutimage::bench {
namespace {

// Stops the benchmark with the stage's own message.
void Failed(benchmark::State& state, const QuietWindow& window) { state.SkipWithError(window.lastMessage.c_str()); }

void BM_Remap(benchmark::State& state) {
  QuietWindow window;
  CutState cut = MakeState(window, static_cast<int32_t>(state.range(0)), Input().rows);
  for (auto _ : state) {
    std::optional<Bmp16Image> image = RemapSourceImage(cut);
    if (!image) return Failed(state, window);
    benchmark::DoNotOptimize(image->Pixels.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * Input().sourceBytes));
}
BENCHMARK(BM_Remap)->ArgName("flag")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Cut(benchmark::State& state) {
  QuietWindow window;
  CutState cut = MakeState(window, 1, Input().rows);
  for (auto _ : state) {
    state.PauseTiming();
    Bmp16Image image = Input().remapped;  // the cut works in place
    state.ResumeTiming();
    if (!CutRegion(cut, image)) return Failed(state, window);
  }
  state.SetBytesProcessed(int64_t(state.iterations() * Input().remapped.Pixels.size()));
}
BENCHMARK(BM_Cut)->Unit(benchmark::kMillisecond);

// The writers hand each file to the cut's next stage; here it is written as it is.
FontFileSink WriteEach(Window& window, const std::string& binBase) {
  return [&window, binBase](int fileNumber, std::vector<uint8_t>& file) {
    std::string error;
    if (WriteFileAtomically(NumberedFileName(binBase, fileNumber, ".bin"), file, error)) return true;
    ShowMessage(window, error);
    return false;
  };
}

void BM_SingleWriter(benchmark::State& state) {
  QuietWindow window;
  const Bmp16Image& picture = Input().cutSingle;
  CutState cut = MakeState(window, 1, picture.InfoHeader.biHeight / kGlyphSize);
  const FontFileSink sink = WriteEach(window, JoinPath(Input().workDir, "single"));
  for (auto _ : state) {
    if (WriteSingleFontFile(cut, picture, sink) == 0) return Failed(state, window);
  }
  state.SetBytesProcessed(int64_t(state.iterations() * picture.Pixels.size()));
  state.SetLabel(std::to_string(cut.ColNum * cut.RowNum) + " glyphs in one file");
}
BENCHMARK(BM_SingleWriter)->Unit(benchmark::kMillisecond);

void BM_SplitWriter(benchmark::State& state) {
  QuietWindow window;
  CutState cut = MakeState(window, 1, Input().rows);
  const FontFileSink sink = WriteEach(window, JoinPath(Input().workDir, "split"));
  for (auto _ : state) {
    if (WriteSplitFontFiles(cut, Input().cut, sink) == 0) return Failed(state, window);
  }
  state.SetBytesProcessed(int64_t(state.iterations() * Input().cut.Pixels.size()));
  state.SetLabel(std::to_string(cut.FileCounter + 1) + " files");
}
BENCHMARK(BM_SplitWriter)->Unit(benchmark::kMillisecond);

void BM_Reduce(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0));
  std::string error;
  for (auto _ : state) {
    for (const auto& file : Input().plain4) {
      auto reduced = ReduceFontBytes(file, bits, error);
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
  std::string error;
  for (auto _ : state) {
    for (const auto& file : files) {
      auto plain = DecompressFontBytes(file, error);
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
  QuietWindow window;
  for (auto _ : state) {
    for (size_t k = 0; k < files.size(); ++k) {
      const int number = static_cast<int>(k);
      if (!WriteCSource(window, files[k], NumberedFileName(cBase, number, ".c"), true, number)) {
        return Failed(state, window);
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
