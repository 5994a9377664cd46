// The C emitter: the input is a font data file, written out as C source alone and
// as a file of a series, and now and then written with its C source as the cut and
// DeCompress write them. The text must match one built entry by entry with printf.
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fontdata/c_source.h"
#include "fontdata/font_header.h"
#include "fuzz/fuzz_support.h"
#include "pipeline/font_file_output.h"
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

void CheckWritten(std::span<const uint8_t> input, bool inSeries, int32_t fileNumber, const std::string& expected) {
  const std::string binPath = fuzz::ScratchPath("font001.bin");
  testing::FakeWindow window;
  const fuzz::CurrentFolderGuard folder;
  FUZZ_CHECK(WriteFontFileAndCSource(window, binPath, input, inSeries, fileNumber), "the files are written");
  FUZZ_CHECK(window.messages.empty(), "a written file shows no message");
  const std::vector<uint8_t> bin = fuzz::ReadBackFile(binPath);
  const std::vector<uint8_t> text = fuzz::ReadBackFile(fuzz::ScratchPath("font001.c"));
  FUZZ_CHECK(std::equal(bin.begin(), bin.end(), input.begin(), input.end()), "the font data file holds the input");
  FUZZ_CHECK(std::string(text.begin(), text.end()) == expected, "the C file differs from the text in memory");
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
    if (size >= kFontHeaderSize && fuzz::ThroughFiles(input)) CheckWritten(input, inSeries, fileNumber, text);
  }
  return 0;
}
