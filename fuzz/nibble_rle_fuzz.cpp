// Run-length decoding: the input is a compressed font data file, decoded (now and
// then in place through the command) and compared with a nibble-by-nibble decoding.
// The input is also taken as a plain file: compressing it and decoding the result
// gives it back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontdata/font_header.h"
#include "fontdata/nibble_rle.h"
#include "fuzz/fuzz_support.h"
#include "pipeline/decompress_command.h"
#include "tests/support/fake_window.h"

using namespace cutimage;

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the size little-endian from byte kSizeFieldOffset, so 300 becomes 0x2C, 0x01, 0x00, 0x00;
// the file must already hold those four bytes.
void PutSizeField(Bytes& file, uint32_t size) {
  for (size_t i = 0; i < 4; ++i) file[kSizeFieldOffset + i] = static_cast<uint8_t>(size >> (8 * i));
}

// The plain file, one nibble at a time; nothing when the file cannot be decoded.
std::optional<Bytes> ReferenceDecode(std::span<const uint8_t> file) {
  // A file is undecodable when it is shorter than the header or lacks the compressed marker.
  if (file.size() < kFontHeaderSize || file[kCompressedMarkerOffset] != kCompressedMarker) return std::nullopt;
  std::vector<uint8_t> nibbles;
  for (uint8_t run : file.subspan(kFontHeaderSize)) {
    // Each run byte holds a count in its high nibble and a value in its low one, so 0x35 stands
    // for three nibbles of 5; a count of 0 refuses the whole file.
    if (run >> 4 == 0) return std::nullopt;
    nibbles.insert(nibbles.end(), run >> 4, run & 0x0F);
  }
  Bytes plain(file.begin(), file.begin() + kFontHeaderSize);
  // The decoded header keeps every byte but the marker, which is cleared, and the size field,
  // which is rewritten below.
  plain[kCompressedMarkerOffset] = 0;
  // Nibbles pair high then low, and an odd last nibble is dropped: the nibbles 5, 5, 5 give the
  // one byte 0x55.
  for (size_t i = 0; i + 1 < nibbles.size(); i += 2) plain.push_back(static_cast<uint8_t>(nibbles[i] << 4 | nibbles[i + 1]));
  PutSizeField(plain, static_cast<uint32_t>(plain.size() - kFontHeaderSize));
  return plain;
}

// Any input of at least a header's size is taken as plain here, whatever its marker and size field
// say.
void CheckRoundTrip(std::span<const uint8_t> plain) {
  const Bytes compressed = CompressFontBytes(plain);
  FUZZ_CHECK(compressed.size() >= kFontHeaderSize && compressed[kCompressedMarkerOffset] == kCompressedMarker,
             "a compressed file is marked");
  const std::span<const uint8_t> runs = std::span<const uint8_t>(compressed).subspan(kFontHeaderSize);
  FUZZ_CHECK(ParseFontHeader(compressed)->sizeField == runs.size(), "the size field counts the run bytes");
  for (size_t i = 0; i < runs.size(); ++i) {
    FUZZ_CHECK(runs[i] >> 4 != 0, "no run is empty");
    // Two neighbouring runs may share a value only when the first holds 15 nibbles, the most a
    // count can say.
    FUZZ_CHECK(i == 0 || (runs[i] & 0x0F) != (runs[i - 1] & 0x0F) || runs[i - 1] >> 4 == 15,
               "a run is only cut when it is full, at run byte " + std::to_string(i));
  }
  const Result<Bytes> decoded = DecompressFontBytes(compressed);
  FUZZ_CHECK(decoded.ok(), "a compressed file decodes, but: " + decoded.error());
  // The expected file is the input with its marker cleared and its size field set to the bytes
  // past the header, just as decoding rewrites them.
  Bytes expected(plain.begin(), plain.end());
  expected[kCompressedMarkerOffset] = 0;
  PutSizeField(expected, static_cast<uint32_t>(plain.size() - kFontHeaderSize));
  FUZZ_CHECK(*decoded == expected, "compressing and decoding gives the file back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  const std::optional<Bytes> expected = ReferenceDecode(input);
  const Result<Bytes> decoded = DecompressFontBytes(input);
  FUZZ_CHECK(decoded.ok() == expected.has_value(),
             decoded ? "an undecodable file was decoded" : "a valid file was refused: " + decoded.error());
  if (decoded) FUZZ_CHECK(*decoded == *expected, "the decoding differs from the nibble-by-nibble one");
  // Round trips need a header to compress, so shorter inputs only take the decoding checks above.
  if (size >= kFontHeaderSize) CheckRoundTrip(input);
  // The file path runs only for the inputs ThroughFiles picks, since it writes and reads real
  // files.
  if (!fuzz::ThroughFiles(input)) return 0;

  const std::string path = fuzz::ScratchPath("font.bin");
  fuzz::WriteInputFile(path, input);
  testing::FakeWindow window;
  window.chosenFiles.push_back(path);
  const fuzz::CurrentFolderGuard folder;  // the chooser enters the scratch folder
  const bool rewritten = RunDecompress(window);
  const Bytes after = fuzz::ReadBackFile(path);
  FUZZ_CHECK(rewritten == decoded.ok(), "the command decodes what the parser decodes");
  FUZZ_CHECK(window.messages.size() == (rewritten ? 0u : 1u), "only a refusal shows a message, and one");
  // A refused file must be left byte for byte as it was written.
  FUZZ_CHECK(after == (rewritten ? *decoded : Bytes(input.begin(), input.end())),
             "the file holds the decoded bytes or stays as it was");
  return 0;
}
