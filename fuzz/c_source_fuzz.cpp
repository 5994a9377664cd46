// The C emitter: the input is a font data file, written out as C source alone and
// as the first file of a series, and now and then through the command. The text
// must match one built entry by entry with printf.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fontdata/c_source.h"
#include "fontdata/font_header.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/fake_window.h"

using namespace cutimage;

namespace {

// The head names the glyph size and depth from header bytes 2, 3 and 9.
std::string ReferenceHead(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber) {
  const auto bits = static_cast<int32_t>(uint32_t{1} << (file[9] & 31));
  std::string head = "unsigned char UserFont" + std::to_string(file[2]) + "x" + std::to_string(file[3]) + "_" +
                     std::to_string(bits);
  if (inSeries) head += std::to_string(fileNumber);
  return head + "[]= {";
}

std::string ReferenceText(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber) {
  std::string text = ReferenceHead(file, inSeries, fileNumber) + "\n";
  char entry[16];
  for (size_t i = 0; i + 1 < file.size(); ++i) {
    std::snprintf(entry, sizeof entry, "0x%02X,", file[i]);
    text += entry;
    if ((i + 1) % 16 == 0) text += '\n';
  }
  std::snprintf(entry, sizeof entry, "0x%02X};\r\n", file.back());
  return text + entry;
}

void CheckEmit(std::span<const uint8_t> input, const std::string& name, const std::string& expected,
               int32_t fileNumber) {
  const std::string binPath = fuzz::ScratchPath(name + ".bin");
  const std::string cPath = fuzz::ScratchPath(name + ".c");
  fuzz::WriteInputFile(binPath, input);
  std::remove(cPath.c_str());
  testing::FakeWindow window;
  const bool written = EmitCSource(window, binPath, cPath, fileNumber);
  FUZZ_CHECK(written == !expected.empty(), "the command writes every file with a header and no other");
  FUZZ_CHECK(window.messages.size() == (written ? 0u : 1u), "only a refusal shows a message, and one");
  if (!written) return;
  const std::vector<uint8_t> text = fuzz::ReadBackFile(cPath);
  FUZZ_CHECK(std::string(text.begin(), text.end()) == expected, name + ".c differs from the text in memory");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  for (const bool inSeries : {false, true}) {
    const int32_t fileNumber = inSeries ? 1 : 0;
    const std::string text = CSourceText(input, inSeries, fileNumber);
    if (size < kFontHeaderSize) {
      FUZZ_CHECK(text.empty(), "a file shorter than its header gives no text");
    } else {
      FUZZ_CHECK(text == ReferenceText(input, inSeries, fileNumber), "the text differs from the entry-by-entry one");
    }
    // The series probe looks for the file numbered 001: menu001.bin finds itself.
    if (fuzz::ThroughFiles(input)) CheckEmit(input, inSeries ? "menu001" : "font", text, fileNumber);
  }
  return 0;
}
