// The readers of the render command, each fed a part of the input: the character map
// text (OUT.txt), the map's C header beside it (OUT_map.h, whose glyph size must be
// the files'), the text file of lines to draw, and the font data file (OUT000.bin).
// A map accepted alone answers each of its lines' characters with the line's glyph;
// one refused names the map. Through the files, the command draws or refuses with one
// of its files named, and leaves a picture exactly when it drew.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fontdata/char_map_text.h"
#include "fuzz/fuzz_support.h"
#include "pipeline/device_font.h"
#include "pipeline/render_command.h"

using namespace cutimage;

namespace {

constexpr size_t kMaxTextBytes = 512;  // the lines drawn: enough for every reader's case, and quick

void CheckMapAlone(const std::string& map) {
  const Result<CharMapTable> table = ParseCharMapText("font.txt", map);
  if (!table) {
    FUZZ_CHECK(table.error().starts_with("font.txt: "), "a refusal names the map: " + table.error());
    return;
  }
  for (const CharMapLine& line : table->Lines()) {
    FUZZ_CHECK(table->Find(line.codePoint) == static_cast<int32_t>(line.glyph),
               "line " + std::to_string(line.lineNumber) + ": its character finds its glyph");
    FUZZ_CHECK(line.glyph < table->GlyphsNeeded(), "the glyphs needed pass every line's glyph");
    FUZZ_CHECK(line.offset < map.size(), "a line lies in the text");
  }
}

void WriteOrRemove(const std::string& path, const std::string& bytes, bool present) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  if (present) fuzz::WriteInputFile(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string map = input.ConsumeRandomLengthString();
  const std::string header = input.ConsumeRandomLengthString();
  const std::string lines = input.ConsumeRandomLengthString(kMaxTextBytes);
  const std::string font = input.ConsumeRemainingBytesAsString();

  CheckMapAlone(map);
  if (!fuzz::ThroughFiles({data, size})) return 0;

  fuzz::CurrentFolderGuard folderGuard;
  const std::string mapPath = fuzz::ScratchPath("font.txt");
  const std::string headerPath = fuzz::ScratchPath("font_map.h");
  const std::string linesPath = fuzz::ScratchPath("lines.txt");
  const std::string fontPath = fuzz::ScratchPath("font000.bin");
  WriteOrRemove(mapPath, map, true);
  WriteOrRemove(headerPath, header, !header.empty());  // an empty part: no header beside the map
  WriteOrRemove(linesPath, lines, true);
  WriteOrRemove(fontPath, font, true);

  const Result<DeviceFont> loaded = LoadDeviceFont(mapPath);
  if (!loaded) {
    const std::string& why = loaded.error();
    FUZZ_CHECK(why.find(mapPath) != std::string::npos || why.find(headerPath) != std::string::npos ||
                   why.find(fontPath) != std::string::npos,
               "a font refused names its file: " + why);
  }

  RenderOptions options;
  options.map = mapPath;
  options.textFile = linesPath;
  options.configDir = fuzz::ScratchDir();
  options.image = fuzz::ScratchPath("line.png");
  std::error_code ignored;
  std::filesystem::remove(options.image, ignored);
  const RenderOutcome outcome = RenderText(options);
  FUZZ_CHECK(outcome.ok() == std::filesystem::exists(options.image), "a picture exactly when it drew");
  FUZZ_CHECK(loaded.ok() || !outcome.ok(), "a font that does not load draws nothing");
  if (!outcome.ok()) {
    const std::string& why = *outcome.problem;
    bool named = false;
    for (const std::string& path : {mapPath, headerPath, linesPath, fontPath, options.image}) {
      named = named || why.find(path) != std::string::npos;
    }
    FUZZ_CHECK(named, "a refusal names a file: " + why);
  }
  return 0;
}
