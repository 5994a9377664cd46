// The bitmap reader, plain and RLE4: the input is a bitmap file, decoded in memory
// and checked by its headers alone, as choosing a source checks it; now and then it
// is chosen as the source through the command. Both checks must agree, and a
// bitmap the reader accepts must come back in the standard form, which reads back
// unchanged.
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <vector>
#include <string>

#include "fuzz/fuzz_support.h"
#include "image/bmp16.h"
#include "pipeline/cut_state.h"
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

// The file encoded in its standard form: headers, then pixels.
std::vector<uint8_t> Encode(const Bmp16Image& image) {
  std::vector<uint8_t> file = EncodeBmp16Headers(image);
  file.insert(file.end(), image.Pixels.begin(), image.Pixels.end());
  return file;
}

std::string Describe(const Bmp16Image& image) {
  return "width " + std::to_string(image.InfoHeader.biWidth) + ", height " +
         std::to_string(image.InfoHeader.biHeight) + ", " + std::to_string(image.Pixels.size()) + " pixel bytes";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  if (AnnouncesHugeRle4Picture(input)) return -1;  // not added to the corpus

  const Result<Bmp16Image> image = DecodeBmp16(std::vector<uint8_t>(input.begin(), input.end()), "sheet.bmp");
  FUZZ_CHECK(image.ok() == image.error().empty(), "a refusal, and only a refusal, says why");
  BmpFileHeader fileHeader;
  BmpInfoHeader infoHeader;
  const size_t headersEnd = ParseBmpHeaders(input, fileHeader, infoHeader)
                                ? static_cast<size_t>(std::min<uint64_t>(Bmp16HeadersEnd(infoHeader), size))
                                : size;
  const Result<Bmp16Image> headers = DecodeBmp16Headers(input.first(headersEnd), size, "sheet.bmp");
  FUZZ_CHECK(headers.error() == image.error(), "the check by headers alone says \"" + headers.error() +
                                                   "\", the decoder \"" + image.error() + "\"");
  if (fuzz::ThroughFiles(input)) {
    const std::string path = fuzz::ScratchPath("sheet.bmp");
    fuzz::WriteInputFile(path, input);
    testing::FakeWindow window;
    const fuzz::CurrentFolderGuard folder;
    CutState state;
    ResetCutState(state, window);
    const bool accepted = AcceptSourceImage(state, path);
    FUZZ_CHECK(accepted == image.ok(), "choosing the source accepts what the decoder decodes");
    FUZZ_CHECK(window.messages.size() == (accepted ? 0u : 1u), "only a refusal shows a message, and one");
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
  const std::vector<uint8_t> standard = Encode(*image);
  const Result<Bmp16Image> again = DecodeBmp16(std::vector<uint8_t>(standard), "");
  FUZZ_CHECK(again.ok(), "the standard form reads back, but: " + again.error());
  FUZZ_CHECK(Encode(*again) == standard, "the standard form reads back unchanged: " + Describe(*image));
  return 0;
}
