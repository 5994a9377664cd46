// The C decoder (decoder/cutfont.h) on the benchmark's font data files: 65,536
// glyphs of 16 x 16 (scripts/bench's sheet) in files of 256, plain and compressed,
// at 4 and 1 bits. Items per second are glyphs per second; bytes, those of the files.
//   BM_CutfontGlyph:  every glyph by cutfont_glyph, one call a glyph, as a device
//                     draws a character (a compressed file is read from its start).
//   BM_CutfontStream: every file through one stream, pixel by pixel to a callback.
//   BM_InspectPng:    inspect --png in memory: decode, picture (16 a row, 4 x 4), PNG file.
//   BM_CutfontDrawCompressed: every glyph of the compressed files by cutfont_draw, one
//                     call a glyph: without an index (the runs read from the payload's
//                     start), and through an index of an entry a glyph or for 16 glyphs
//                     (cutfont_draw_indexed; the index built once, outside the timing).
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/bench_input.h"
#include "decoder/cutfont.h"
#include "fontdata/font_inspect.h"
#include "fontdata/glyph_picture.h"
#include "image/png_writer.h"
#include "platform/paths.h"

namespace cutimage::bench {
namespace {

struct FileSet {
  const char* label;
  const FontFiles* files;
};

FileSet Files(int64_t which) {
  switch (which) {
    case 0: return {"plain, 4 bits", &Input().plain4};
    case 1: return {"plain, 1 bit", &Input().plain1};
    case 2: return {"compressed, 4 bits", &Input().compressed4};
    default: return {"compressed, 1 bit", &Input().compressed1};
  }
}

uint64_t GlyphCount(const FontFiles& files) {
  uint64_t count = 0;
  for (const auto& file : files) {
    cutfont_info info{};
    if (cutfont_read_info(file.data(), file.size(), &info) == CUTFONT_OK) count += info.glyph_count;
  }
  return count;
}

// Glyphs a second, and bytes of font data files a second (as the stage benchmarks count).
void SetRates(benchmark::State& state, const FontFiles& files) {
  state.SetItemsProcessed(int64_t(state.iterations() * GlyphCount(files)));
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes(files)));
}

void BM_CutfontGlyph(benchmark::State& state) {
  const FileSet set = Files(state.range(0));
  std::array<uint8_t, kGlyphSize * kGlyphSize> codes{};
  for (auto _ : state) {
    for (const auto& file : *set.files) {
      const uint32_t count = uint32_t(file[0] | file[1] << 8);
      for (uint32_t glyph = 0; glyph < count; ++glyph) {
        if (cutfont_glyph(file.data(), file.size(), glyph, codes.data(), codes.size()) != CUTFONT_OK) {
          return state.SkipWithError("a glyph did not decode");
        }
        benchmark::DoNotOptimize(codes.data());
      }
    }
  }
  SetRates(state, *set.files);
  state.SetLabel(set.label);
}
BENCHMARK(BM_CutfontGlyph)->ArgName("files")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void StorePixel(void* context, uint32_t, uint32_t x, uint32_t y, uint8_t code) {
  static_cast<uint8_t*>(context)[y * kGlyphSize + x] = code;
}

void BM_CutfontStream(benchmark::State& state) {
  const FileSet set = Files(state.range(0));
  std::array<uint8_t, kGlyphSize * kGlyphSize> codes{};
  for (auto _ : state) {
    for (const auto& file : *set.files) {
      cutfont_stream stream;
      cutfont_stream_init(&stream, 0, CUTFONT_ALL_GLYPHS, StorePixel, codes.data());
      if (cutfont_stream_feed(&stream, 0, file.data(), file.size()) != CUTFONT_OK) {
        return state.SkipWithError("a file did not decode");
      }
      benchmark::DoNotOptimize(codes.data());
    }
  }
  SetRates(state, *set.files);
  state.SetLabel(set.label);
}
BENCHMARK(BM_CutfontStream)->ArgName("files")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The index of each file, an entry every 2^stepBits glyphs.
std::vector<std::vector<uint32_t>> Indexes(const FontFiles& files, unsigned stepBits) {
  std::vector<std::vector<uint32_t>> indexes;
  for (const auto& file : files) {
    std::vector<uint32_t>& entries = indexes.emplace_back(CUTFONT_INDEX_ENTRIES(file[0] | file[1] << 8, stepBits));
    if (cutfont_index_build(file.data(), file.size(), stepBits, entries.data(), entries.size()) != CUTFONT_OK) return {};
  }
  return indexes;
}

void BM_CutfontDrawCompressed(benchmark::State& state) {
  const FileSet set = Files(state.range(0));
  const int64_t stepBits = state.range(1);  // -1: no index
  const auto indexes = stepBits < 0 ? std::vector<std::vector<uint32_t>>{} : Indexes(*set.files, unsigned(stepBits));
  if (stepBits >= 0 && indexes.size() != set.files->size()) return state.SkipWithError("an index was not built");
  std::array<uint8_t, kGlyphSize * kGlyphSize> codes{};
  for (auto _ : state) {
    for (size_t f = 0; f < set.files->size(); ++f) {
      const auto& file = (*set.files)[f];
      const uint32_t count = uint32_t(file[0] | file[1] << 8);
      for (uint32_t glyph = 0; glyph < count; ++glyph) {
        const int code = stepBits < 0 ? cutfont_draw(file.data(), file.size(), glyph, StorePixel, codes.data())
                                      : cutfont_draw_indexed(file.data(), file.size(), indexes[f].data(),
                                                             indexes[f].size(), unsigned(stepBits), glyph, StorePixel,
                                                             codes.data());
        if (code != CUTFONT_OK) return state.SkipWithError("a glyph did not decode");
      }
      benchmark::DoNotOptimize(codes.data());
    }
  }
  SetRates(state, *set.files);
  state.SetLabel(std::string(set.label) + (stepBits < 0 ? ", no index" : stepBits == 0 ? ", an entry a glyph"
                                                                                        : ", an entry for 16 glyphs"));
}
BENCHMARK(BM_CutfontDrawCompressed)
    ->ArgNames({"files", "step_bits"})
    ->ArgsProduct({{2, 3}, {-1, 0, 4}})
    ->Unit(benchmark::kMillisecond);

void BM_InspectPng(benchmark::State& state) {
  const FileSet set = Files(state.range(0));
  const std::string path = JoinPath(Input().workDir, "inspect.png");
  Palette16 palette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) palette.Set(entry, uint8_t(entry * 17), 0, 0);
  for (auto _ : state) {
    std::vector<FontFileReport> reports;
    std::vector<GlyphCodesView> glyphs;
    uint32_t first = 0;
    for (const auto& file : *set.files) {
      reports.push_back(InspectFontBytes("bench.bin", file, first, true));
      first += reports.back().NumberedGlyphs();
    }
    for (const FontFileReport& report : reports) {
      for (uint32_t glyph = 0; glyph < report.glyphsDecoded; ++glyph) {
        glyphs.push_back({report.info.width, report.info.height, report.GlyphCodes(glyph)});
      }
    }
    const GlyphPicture picture(std::move(glyphs), kDefaultPictureColumns, kDefaultPictureScale, palette);
    std::string error;
    if (!WritePalettePng(path, picture.Width(), picture.Height(), picture.Colours(),
                         [&picture](uint32_t y, uint8_t* numbers) { picture.NumberRow(y, numbers); }, error)) {
      return state.SkipWithError(error.c_str());
    }
  }
  SetRates(state, *set.files);
  state.SetLabel(set.label);
}
BENCHMARK(BM_InspectPng)->ArgName("files")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cutimage::bench
