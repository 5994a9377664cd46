// The C emitter: the input is a font data file, written out as C source through the
// command, once alone and once as the first file of a series. The text must match
// one built entry by entry with printf.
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

std::string ReferenceText(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber) {
  std::string text = CSourceHead(file, inSeries, fileNumber) + "\n";
  char entry[16];
  for (size_t i = 0; i + 1 < file.size(); ++i) {
    std::snprintf(entry, sizeof entry, "0x%02X,", file[i]);
    text += entry;
    if ((i + 1) % 16 == 0) text += '\n';
  }
  std::snprintf(entry, sizeof entry, "0x%02X};\r\n", file.back());
  return text + entry;
}

// The head names the glyph size and depth from header bytes 2, 3 and 9.
std::string ReferenceHead(std::span<const uint8_t> file, bool inSeries, int32_t fileNumber) {
  const auto bits = static_cast<int32_t>(uint32_t{1} << (file[9] & 31));
  std::string head = "unsigned char UserFont" + std::to_string(file[2]) + "x" + std::to_string(file[3]) + "_" +
                     std::to_string(bits);
  if (inSeries) head += std::to_string(fileNumber);
  return head + "[]= {";
}

void CheckEmit(std::span<const uint8_t> input, const std::string& name, bool inSeries, int32_t fileNumber) {
  const std::string binPath = fuzz::ScratchPath(name + ".bin");
  const std::string cPath = fuzz::ScratchPath(name + ".c");
  fuzz::WriteInputFile(binPath, input);
  std::remove(cPath.c_str());
  testing::FakeWindow window;
  const bool written = EmitCSource(window, binPath, cPath, fileNumber);
  if (input.size() < kFontHeaderSize) {
    FUZZ_CHECK(!written && window.messages.size() == 1, "a file shorter than its header is refused with a message");
    return;
  }
  FUZZ_CHECK(written && window.messages.empty(), "a font data file is written as C source");
  const std::vector<uint8_t> text = fuzz::ReadBackFile(cPath);
  const std::string expected = ReferenceText(input, inSeries, fileNumber);
  FUZZ_CHECK(std::string(text.begin(), text.end()) == expected, name + ".c differs from the entry-by-entry text");
  FUZZ_CHECK(CSourceHead(input, inSeries, fileNumber) == ReferenceHead(input, inSeries, fileNumber),
             "the head names the glyph size and depth");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  CheckEmit(input, "font", false, 0);
  CheckEmit(input, "menu001", true, 1);  // the series probe finds the file itself
  return 0;
}
