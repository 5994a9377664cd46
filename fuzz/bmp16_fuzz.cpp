// The bitmap reader, plain and RLE4: the input is a bitmap file, decoded in memory
// and now and then read from a file the way the cut command reads its source. A
// bitmap it accepts must come back in the standard form, which reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "image/bmp16.h"
#include "tests/support/fake_window.h"

using namespace cutimage;

namespace {

// RLE4 pixels cost no file bytes: a small file may announce a picture up to the
// reader's 1 GiB cap. Setting up such pictures on every run would stall the fuzzer,
// so inputs announcing more than 1 MiB of pixels are skipped; those above the cap
// are still read (the reader refuses them before allocating).
constexpr uint64_t kMaxFuzzedRle4Bytes = uint64_t{1} << 20;

bool AnnouncesHugeRle4Picture(std::span<const uint8_t> file) {
  BmpFileHeader fh;
  BmpInfoHeader ih;
  if (!ParseBmpHeaders(file, fh, ih) || ih.biCompression != kCompressionRle4 || ih.biWidth < 0) return false;
  const uint64_t rows = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(ih.biHeight)));
  const uint64_t bytes = static_cast<uint64_t>(RowStride(ih.biWidth)) * rows;
  return bytes > kMaxFuzzedRle4Bytes && bytes <= kMaxDecodedPixelBytes;
}

std::string Describe(const Bmp16Image& image) {
  return "width " + std::to_string(image.InfoHeader.biWidth) + ", height " +
         std::to_string(image.InfoHeader.biHeight) + ", " + std::to_string(image.Pixels.size()) + " pixel bytes";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  if (AnnouncesHugeRle4Picture(input)) return -1;  // not added to the corpus

  std::string error;
  const std::optional<Bmp16Image> image = DecodeBmp16(input, "sheet.bmp", error);
  FUZZ_CHECK(image.has_value() == error.empty(), "a refusal, and only a refusal, says why");
  if (fuzz::ThroughFiles(input)) {
    const std::string path = fuzz::ScratchPath("sheet.bmp");
    fuzz::WriteInputFile(path, input);
    testing::FakeWindow window;
    const std::optional<Bmp16Image> read = ReadBmp16(window, path);
    FUZZ_CHECK(read.has_value() == image.has_value(), "the command reads what the decoder decodes");
    FUZZ_CHECK(window.messages.size() == (read ? 0u : 1u), "only a refusal shows a message, and one");
    FUZZ_CHECK(!read || read->Pixels == image->Pixels, "the command reads the decoder's pixels");
  }
  if (!image) return 0;

  const BmpInfoHeader& ih = image->InfoHeader;
  const uint64_t rows = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(ih.biHeight)));
  FUZZ_CHECK(ih.biBitCount == 4 && ih.biSize == kBmpInfoHeaderSize && ih.biCompression == kCompressionNone &&
                 image->FileHeader.bfOffBits == kStandardPixelOffset,
             "the result is in the standard form: " + Describe(*image));
  FUZZ_CHECK(image->Pixels.size() == static_cast<uint64_t>(RowStride(ih.biWidth)) * rows,
             "the pixels fill every row: " + Describe(*image));

  // The standard form is itself a bitmap the reader accepts, and reading it changes nothing.
  const std::vector<uint8_t> standard =
      EncodeBmp16(image->FileHeader, image->InfoHeader, image->Palette, image->Pixels);
  error.clear();
  const std::optional<Bmp16Image> again = DecodeBmp16(standard, "", error);
  FUZZ_CHECK(again.has_value(), "the standard form reads back, but: " + error);
  FUZZ_CHECK(EncodeBmp16(again->FileHeader, again->InfoHeader, again->Palette, again->Pixels) == standard,
             "the standard form reads back unchanged: " + Describe(*image));
  return 0;
}
