// The font data header: the input is the start of a font data file. Every field is
// read as written, so writing the parsed header gives back the first 16 bytes.
#include <cstdint>
#include <optional>
#include <vector>

#include "fontdata/font_header.h"
#include "fuzz/fuzz_support.h"

using namespace cutimage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  const std::optional<FontBinHeader> header = ParseFontHeader(input);
  FUZZ_CHECK(header.has_value() == (size >= kFontHeaderSize), "a header is read exactly from 16 bytes on");
  if (!header) return 0;
  std::vector<uint8_t> written;
  AppendFontHeader(*header, written);
  FUZZ_CHECK(written == std::vector<uint8_t>(data, data + kFontHeaderSize), "the header writes back unchanged");
  return 0;
}
