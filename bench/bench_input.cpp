#include "bench/bench_input.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "fontdata/bit_depth.h"
#include "fontdata/font_header.h"
#include "fontdata/nibble_rle.h"
#include "fontdata/sheet_writers.h"
#include "image/region_cut.h"
#include "image/remap.h"
#include "platform/paths.h"

namespace cutimage::bench {
namespace {

BenchInput& MutableInput() {
  static BenchInput input;
  return input;
}

// The palette of the glyph sheets scripts/make-glyph-sheet draws.
constexpr const char* kPaletteKeys =
    "COLOR00=0\nCOLOR01=16777215\nCOLOR02=11184810\nCOLOR03=5592405\n";

std::string ConfigDir(int32_t flag) { return JoinPath(Input().workDir, "flag" + std::to_string(flag)); }

bool WriteConfigs() {
  for (int32_t flag : {0, 1, 2}) {
    std::filesystem::create_directories(ConfigDir(flag));
    std::ofstream ini(JoinPath(ConfigDir(flag), kConfigFileName));
    ini << "[PALETTE]\n" << kPaletteKeys << "Flag=" << flag << "\n";
    if (!ini) return false;
  }
  return true;
}

bool Fail(const std::string& reason) {
  std::fprintf(stderr, "cutimage_bench: %s\n", reason.c_str());
  return false;
}

FontFiles Each(const FontFiles& files, std::vector<uint8_t> (*stage)(std::span<const uint8_t>)) {
  FontFiles out;
  for (const auto& file : files) out.push_back(stage(file));
  return out;
}

std::vector<uint8_t> ReduceTo(std::span<const uint8_t> file, int bits) {
  std::string error;
  return ReduceFontBytes(file, bits, error).value_or(std::vector<uint8_t>{});
}

}  // namespace

const BenchInput& Input() { return MutableInput(); }

uint64_t TotalBytes(const FontFiles& files) {
  uint64_t total = 0;
  for (const auto& file : files) total += file.size();
  return total;
}

CutState MakeState(Window& window, int32_t flag, int32_t rows) {
  CutState state;
  state.MainWindow = &window;
  state.StartDir = ConfigDir(flag);
  state.ConfiguredPalette = LoadPaletteConfig(state.StartDir);
  state.SourcePath = Input().sourcePath;
  state.TargetBmpPath = JoinPath(Input().workDir, "Tarsheet.bmp");
  state.FontWidth = kGlyphSize;
  state.FontHeight = kGlyphSize;
  state.ColNum = Input().cols;
  state.RowNum = rows;
  return state;
}

bool PrepareBenchInput(const std::string& sheetPath, const std::string& workDir) {
  BenchInput& input = MutableInput();
  input.workDir = AbsolutePath(workDir);
  std::error_code error;
  std::filesystem::create_directories(input.workDir, error);
  input.sourcePath = JoinPath(input.workDir, "sheet.bmp");
  if (!std::filesystem::copy_file(sheetPath, input.sourcePath, std::filesystem::copy_options::overwrite_existing,
                                  error)) {
    return Fail("cannot copy " + sheetPath + " into " + input.workDir + ": " + error.message());
  }
  if (!WriteConfigs()) return Fail("cannot write the configuration files in " + input.workDir);
  input.sourceBytes = std::filesystem::file_size(input.sourcePath);

  QuietWindow window;
  BmpFileHeader fileHeader;
  BmpInfoHeader infoHeader;
  if (ReadBmp16Headers(window, input.sourcePath, fileHeader, infoHeader) != HeaderRead::Ok) {
    return Fail(sheetPath + ": " + window.lastMessage);
  }
  input.cols = infoHeader.biWidth / kGlyphSize;
  input.rows = infoHeader.biHeight / kGlyphSize;
  if (input.cols < 1 || input.rows < 1) return Fail(sheetPath + ": smaller than one glyph of 16 x 16");

  CutState state = MakeState(window, 1, input.rows);
  std::optional<Bmp16Image> remapped = RemapSourceImage(state);
  if (!remapped) return Fail("remapping: " + window.lastMessage);
  input.remapped = *remapped;
  input.cut = *remapped;
  if (!CutRegion(state, input.cut)) return Fail("cut: " + window.lastMessage);

  CutState single = MakeState(window, 1, std::min(input.rows, kMaxGlyphsPerFile / input.cols));
  input.cutSingle = *remapped;
  if (!CutRegion(single, input.cutSingle)) return Fail("cut: " + window.lastMessage);

  const FontFileSink keep = [&input](int, std::vector<uint8_t>& file) {
    input.plain4.push_back(std::move(file));
    return true;
  };
  if (WriteSplitFontFiles(state, input.cut, keep) == 0) return Fail("split writer: " + window.lastMessage);
  for (const auto& file : input.plain4) {
    input.plain2.push_back(ReduceTo(file, 2));
    input.plain1.push_back(ReduceTo(file, 1));
  }
  input.compressed4 = Each(input.plain4, CompressFontBytes);
  input.compressed1 = Each(input.plain1, CompressFontBytes);
  return true;
}

}  // namespace cutimage::bench
