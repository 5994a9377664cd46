/*
 * Tests the 16-colour bitmap reader and writer. BuildFile lays out bitmap files byte by byte.
 * Decode runs both the full decoder and the headers-only check and requires them to give the same
 * message. The tests cover fixture layouts, refusal messages, RLE4 expansion into plain bottom-up
 * rows, and files written back by EncodeBmp16Headers. The BmpSuite fixture reads real files from
 * the suite folder and compares their colours against a PNG reference loaded with stb_image.
 */
#include "image/bmp16.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/support/test_files.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace cutimage {
namespace {

using testing::BmpSuiteDir;
using testing::ReadBytes;

// Writes the value little-endian, the byte order of every BMP header field.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
// The top byte is widened to uint32_t before shifting by 24, so the shift never reaches the sign
// bit of a promoted int.
uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

// A bitmap file laid out by hand, independently of the writer under test.
struct FileSpec {
  // 40 is the plain info header. The cases also use 108 and 124, and the colour table follows the
  // info header whatever its size.
  uint32_t biSize = 40;
  int32_t width = 5;
  int32_t height = 3;
  uint16_t bitCount = 4;
  uint32_t compression = 0;
  // A value of 0 means 16 colours, both for BuildFile and for the reader.
  uint32_t clrUsed = 16;
  uint32_t gap = 0;           // bytes between the colour table and the pixels
  // A negative value asks BuildFile to compute the real file size.
  int64_t bfSize = -1;        // -1: the real size
  uint32_t sizeImage = 0;
};

// Colour table entry n holds blue 0x10 + n, green 0x20 + n, red 0x30 + n, 0.
std::vector<uint8_t> BuildFile(const FileSpec& spec, const std::vector<uint8_t>& pixels) {
  // Sets the number of table entries actually written. biClrUsed 0 writes 16, other values write
  // that many up to 64. For example, clrUsed 12 writes 48 bytes.
  const uint32_t colors = spec.clrUsed == 0 ? 16 : std::min<uint32_t>(spec.clrUsed, 64);
  // With the defaults this is 14 + 40 + 64 = 118. The "12 colours" case gives 14 + 40 + 48 = 102,
  // and a V4 header with 12 colours gives 14 + 108 + 48 = 170.
  const uint32_t offBits = 14 + spec.biSize + 4 * colors + spec.gap;
  std::vector<uint8_t> file(offBits, 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, spec.bfSize < 0 ? static_cast<uint32_t>(offBits + pixels.size()) : static_cast<uint32_t>(spec.bfSize));
  Put32(file, 10, offBits);
  // The info-header fields sit at their fixed offsets from the start of the file. Fields that are
  // not set here, such as resolution and important colours, stay 0.
  Put32(file, 14, spec.biSize);
  Put32(file, 18, static_cast<uint32_t>(spec.width));
  Put32(file, 22, static_cast<uint32_t>(spec.height));
  Put16(file, 26, 1);
  Put16(file, 28, spec.bitCount);
  Put32(file, 30, spec.compression);
  Put32(file, 34, spec.sizeImage);
  Put32(file, 46, spec.clrUsed);
  for (uint32_t n = 0; n < colors; ++n) {
    // Each table entry is blue, green, red, then a fourth byte left at 0.
    size_t at = 14 + spec.biSize + 4 * n;
    file[at] = static_cast<uint8_t>(0x10 + n);
    file[at + 1] = static_cast<uint8_t>(0x20 + n);
    file[at + 2] = static_cast<uint8_t>(0x30 + n);
  }
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

std::vector<uint8_t> CountingBytes(size_t count) {
  std::vector<uint8_t> bytes(count);
  // Because 37 is odd, the first 256 values are all different. A shifted, dropped or swapped byte
  // therefore changes the comparison.
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  return bytes;
}

// Index of the pixel at column x of stored row `row` (0 = first stored row).
uint8_t IndexAt(const Bmp16Image& image, int x, int row) {
  // Rows are RowStride bytes apart, and each byte holds the even x in its high nibble. For
  // example, width 5 at x 4 of row 0 is the high nibble of byte 2.
  uint8_t byte = image.Pixels[static_cast<size_t>(row) * RowStride(image.InfoHeader.biWidth) + x / 2];
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Decodes a copy of file; the check by headers alone must come to the same verdict.
std::optional<Bmp16Image> Decode(const std::vector<uint8_t>& file, std::string& error) {
  // The decoder gets a copy, which keeps file intact for the headers-only check. That check gets
  // the whole file and its size.
  Result<Bmp16Image> image = DecodeBmp16(std::vector<uint8_t>(file), "f.bmp");
  const Result<Bmp16Image> headers = DecodeBmp16Headers(file, file.size(), "f.bmp");
  // On success both errors are empty, so this also checks that the two agree on success.
  EXPECT_EQ(headers.error(), image.error());
  error = image.error();
  if (!image) return std::nullopt;
  return std::move(*image);
}

// The file as it would be written: its headers, then its pixels.
std::vector<uint8_t> Encode(const Bmp16Image& image) {
  std::vector<uint8_t> file = EncodeBmp16Headers(image);
  file.insert(file.end(), image.Pixels.begin(), image.Pixels.end());
  return file;
}

TEST(RowStride, BytesOfARowRoundedUpToFour) {
  // The stride is half the width rounded up, then rounded up to a multiple of four. For width 9
  // that is 5 bytes, giving 8. For width 17 it is 9, giving 12. For width 127 it is 64.
  const std::pair<int32_t, int32_t> cases[] = {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4},
                                               {8, 4}, {9, 8}, {16, 8}, {17, 12}, {127, 64}};
  for (auto [width, stride] : cases) EXPECT_EQ(RowStride(width), stride) << "width " << width;
}

TEST(Bmp16Read, FixtureFilesGiveTheirColourTableAndRowsInStandardForm) {
  struct Case {
    const char* name;
    FileSpec spec;
  } cases[] = {
      {"standard 5 x 3", {}},
      {"width 1", {.width = 1, .height = 2}},
      {"width 9", {.width = 9, .height = 1}},
      {"width 17", {.width = 17, .height = 2}},
      {"no biClrUsed (0 = 16)", {.clrUsed = 0}},
      {"12 colours, pixels at 102", {.width = 7, .clrUsed = 12}},
      {"gap before the pixels", {.gap = 10}},
      {"bfSize 0", {.bfSize = 0}},
      {"bfSize too large", {.bfSize = 100000}},
      {"V4 info header", {.biSize = 108, .clrUsed = 12}},
      {"V5 info header", {.biSize = 124}},
      {"top-down", {.height = -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A top-down file has a negative height, so the row count is its absolute value.
    const size_t pixelBytes = static_cast<size_t>(RowStride(c.spec.width)) * std::abs(c.spec.height);
    const std::vector<uint8_t> pixels = CountingBytes(pixelBytes);
    std::vector<uint8_t> file = BuildFile(c.spec, pixels);
    // The reader must stop after the pixel rows. The equality check below fails if it takes the
    // trailing bytes.
    file.insert(file.end(), {0xEE, 0xEE});  // trailing bytes are not pixels
    std::string error;
    std::optional<Bmp16Image> image = Decode(file, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Pixels, pixels);
    const uint32_t colors = c.spec.clrUsed == 0 ? 16 : c.spec.clrUsed;
    for (uint32_t n = 0; n < 16; ++n) {
      // The decoded table always has 16 entries. Entries the file does not give are black.
      const bool given = n < colors;  // entries past biClrUsed are black
      EXPECT_EQ(image->Palette.Blue(n), given ? 0x10 + n : 0) << n;
      EXPECT_EQ(image->Palette.Green(n), given ? 0x20 + n : 0) << n;
      EXPECT_EQ(image->Palette.Red(n), given ? 0x30 + n : 0) << n;
    }
    EXPECT_EQ(image->FileHeader.bfType, kBmpType);
    // Whatever the gap, header size or bfSize in the file, the decoded headers describe a standard
    // file: pixels at 118, a 40-byte info header, and a size of 118 plus the pixel bytes.
    EXPECT_EQ(image->FileHeader.bfOffBits, 118u);
    EXPECT_EQ(image->FileHeader.bfSize, 118u + pixelBytes);
    EXPECT_EQ(image->InfoHeader.biSize, 40u);
    EXPECT_EQ(image->InfoHeader.biWidth, c.spec.width);
    EXPECT_EQ(image->InfoHeader.biHeight, c.spec.height);
    EXPECT_EQ(image->InfoHeader.biCompression, 0u);
    // biClrUsed 0 stays 0. Any other value given becomes 16, so 12 reads as 16.
    EXPECT_EQ(image->InfoHeader.biClrUsed, c.spec.clrUsed == 0 ? 0u : 16u);
  }
}

TEST(Bmp16Read, OddWidthRowsAreStoredBottomUpWithTheLastPixelInAHighNibble) {
  // Width 5: each row is 3 data bytes (pixels 0-1, 2-3, 4 in the high nibble) and 1 pad byte.
  const std::vector<uint8_t> pixels = {
      0x12, 0x34, 0x5F, 0xAA,  // bottom row: 1 2 3 4 5, low nibble F and pad AA are not pixels
      0x67, 0x89, 0xA0, 0x00,  // middle row: 6 7 8 9 A
      0xBC, 0xDE, 0xF0, 0x00,  // top row:    B C D E F
  };
  std::string error;
  std::optional<Bmp16Image> image = Decode(BuildFile({}, pixels), error);
  ASSERT_TRUE(image) << error;
  // The stored bytes come through unchanged, including the unused low nibble F and the pad byte
  // AA.
  ASSERT_EQ(image->Pixels, pixels);
  // Row 0 is the first stored row, which is the bottom one. Byte 0x5F gives 5 for x 4, and 0xF0 in
  // the top row gives F.
  EXPECT_EQ(IndexAt(*image, 4, 0), 5);
  EXPECT_EQ(IndexAt(*image, 4, 2), 0xF);
}

TEST(Bmp16Read, RefusesUnsupportedAndDamagedFilesWithAMessage) {
  // 12 bytes are three rows of stride 4.
  const std::vector<uint8_t> pixels12 = CountingBytes(12);  // 5 x 3
  auto withBytes = [](std::vector<uint8_t> file, size_t at, uint32_t value) {
    Put32(file, at, value);
    return file;
  };
  std::vector<uint8_t> standard = BuildFile({}, pixels12);
  std::vector<uint8_t> truncated(standard.begin(), standard.end() - 1);
  // These 60 bytes hold both headers but only 6 bytes of the colour table.
  std::vector<uint8_t> noPalette(standard.begin(), standard.begin() + 60);
  // The text is padded to 200 bytes so that its length is not the reason it is refused.
  std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  text.resize(200, 'x');
  // OS/2 file: 12-byte header (width, height 16-bit; planes; bit count 4), 3-byte colours.
  std::vector<uint8_t> os2(14 + 12 + 48 + 12, 0);
  os2[0] = 'B';
  os2[1] = 'M';
  Put32(os2, 2, static_cast<uint32_t>(os2.size()));
  // The pixels follow 16 three-byte colours: 14 + 12 + 48 = 74.
  Put32(os2, 10, 14 + 12 + 48);
  Put32(os2, 14, 12);
  Put16(os2, 18, 5);
  Put16(os2, 20, 3);
  Put16(os2, 22, 1);
  Put16(os2, 24, 4);

  // The standard file has 130 bytes, so cutting one byte leaves 129 against the 118 + 12 needed.
  // 0xFFFFFFF0 is read as 4294967280. A height of 0x7FFFFFFF with stride 4 gives 8589934588 bytes,
  // which shows the size is computed without 32-bit overflow. An RLE4 offset of 131 lies past the
  // 130-byte file.
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::string message;
  } cases[] = {
      {"53 bytes", std::vector<uint8_t>(standard.begin(), standard.begin() + 53), kNotABmpFile},
      {"a text file", text, kNotABmpFile},
      {"24 bits per pixel", BuildFile({.bitCount = 24, .clrUsed = 0}, CountingBytes(48)), kNot16Colors},
      {"OS/2 header", os2,
       "f.bmp: the bitmap's info header has 12 bytes; only bitmaps with an info header of 40 bytes or more are "
       "supported"},
      {"17 colours", withBytes(standard, 46, 17),
       "f.bmp: the bitmap's colour table has 17 entries; a 16-colour bitmap has at most 16"},
      {"RLE8", withBytes(standard, 30, 1),
       "f.bmp: the bitmap's compression 1 is not supported; only uncompressed and RLE4 bitmaps are"},
      {"negative width", withBytes(standard, 18, static_cast<uint32_t>(-5)),
       "f.bmp: the bitmap's width is negative (-5)"},
      {"no room for the colour table", noPalette, "f.bmp: the file is too short for its colour table"},
      {"pixel rows cut short", truncated,
       "f.bmp: the file is too short for its pixel rows (12 bytes from offset 118, the file has 129 bytes)"},
      {"pixels past the end", withBytes(standard, 10, 0xFFFFFFF0),
       "f.bmp: the file is too short for its pixel rows (12 bytes from offset 4294967280, the file has 130 bytes)"},
      {"height beyond the file", withBytes(standard, 22, 0x7FFFFFFF),
       "f.bmp: the file is too short for its pixel rows (8589934588 bytes from offset 118, the file has 130 "
       "bytes)"},
      {"RLE4 top-down", withBytes(withBytes(standard, 30, 2), 22, static_cast<uint32_t>(-3)),
       "f.bmp: an RLE4 bitmap cannot be stored top-down"},
      {"RLE4 picture too large", withBytes(withBytes(withBytes(standard, 30, 2), 18, 0x7FFFFFFF), 22, 0x7FFFFFFF),
       "f.bmp: the RLE4 bitmap's picture is too large (2147483647 x 2147483647 pixels)"},
      {"RLE4 data past the end", withBytes(withBytes(standard, 30, 2), 10, 131),
       "f.bmp: the file is too short for its pixel data"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Decode also requires the headers-only check to give the same message.
    EXPECT_FALSE(Decode(c.file, error)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
  }
}

TEST(Bmp16Rle4, DecodesToPlainBottomUpRows) {
  // 5 x 3 picture: stride 4, stored rows bottom-up, 12 plain bytes.
  struct Case {
    const char* name;
    std::vector<uint8_t> stream;
    std::vector<uint8_t> pixels;
  } cases[] = {
      {"encoded runs alternate the two nibbles, end of line, end of bitmap",
       {0x05, 0x12, 0x00, 0x00, 0x02, 0x34, 0x00, 0x01},
       {0x12, 0x12, 0x10, 0x00, 0x34, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"absolute runs are padded to 16 bits",
       {0x00, 0x03, 0xAB, 0xC0, 0x00, 0x00, 0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x00, 0x01},
       {0xAB, 0xC0, 0x00, 0x00, 0x12, 0x34, 0x50, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"delta moves right and up; skipped pixels are 0",
       {0x01, 0x90, 0x00, 0x02, 0x02, 0x01, 0x02, 0x77, 0x00, 0x01},
       {0x90, 0x00, 0x00, 0x00, 0x00, 0x07, 0x70, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"a run past the width never touches the pad bytes",
       {0x08, 0x9A, 0x00, 0x00, 0x00, 0x07, 0x12, 0x34, 0x56, 0x70, 0x00, 0x01},
       {0x9A, 0x9A, 0x90, 0x00, 0x12, 0x34, 0x50, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"lines past the top are dropped",
       {0x01, 0x10, 0x00, 0x00, 0x00, 0x00, 0x01, 0x20, 0x00, 0x00, 0x01, 0x30, 0x00, 0x00, 0x01, 0x40},
       {0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00}},
      {"a delta past the top ends the picture", {0x00, 0x02, 0x00, 0x05, 0x02, 0xFF},
       std::vector<uint8_t>(12, 0)},
      {"a stream without end of bitmap stops at its end", {0x02, 0x11},
       {0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"a cut absolute run gives what is there", {0x00, 0x06, 0x12},
       {0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"a cut delta is ignored", {0x02, 0x11, 0x00, 0x02, 0x01},
       {0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"an empty stream", {}, std::vector<uint8_t>(12, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // The stream is stored as the pixel data at offset 118. For example, 05 12 draws five pixels
    // alternating 1 and 2 (bytes 12 12 10), 00 00 ends the line, 02 34 draws 3 and 4, and 00 01
    // ends the bitmap.
    std::optional<Bmp16Image> image = Decode(BuildFile({.compression = 2}, c.stream), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Pixels, c.pixels);
    // The decoded image is plain, so compression becomes 0, biSizeImage is the 12 expanded bytes,
    // and bfSize is 118 + 12.
    EXPECT_EQ(image->InfoHeader.biCompression, 0u);
    EXPECT_EQ(image->InfoHeader.biSizeImage, 12u);
    EXPECT_EQ(image->FileHeader.bfSize, 130u);
  }
}

// The BMP Suite copy: real files from many writers.
class BmpSuite : public ::testing::Test {
 protected:
  static std::string Path(const std::string& name) { return BmpSuiteDir() + "/" + name; }

  static Result<Bmp16Image> Decode(const std::string& name) { return DecodeBmp16(ReadBytes(Path(name)), Path(name)); }

  static Bmp16Image Read(const std::string& name) {
    Result<Bmp16Image> image = Decode(name);
    EXPECT_TRUE(image) << name << ": " << image.error();
    // A failed read yields an empty image, so the size checks that follow fail instead of indexing
    // nothing.
    return image ? *image : Bmp16Image{};
  }

  // Counts the pixels whose colour differs from the reference picture html/pal4.png;
  // pixels of index `ignored` are counted in ignoredCount instead.
  static int CountMismatches(const Bmp16Image& image, int ignored, int& ignoredCount) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* png = stbi_load(Path("html/pal4.png").c_str(), &width, &height, &channels, 3);
    EXPECT_NE(png, nullptr) << stbi_failure_reason();
    if (png == nullptr) return -1;
    EXPECT_EQ(width, image.InfoHeader.biWidth);
    EXPECT_EQ(height, image.InfoHeader.biHeight);
    int mismatches = 0;
    ignoredCount = 0;
    // The size test in the loop condition stops a mismatched reference from being indexed past
    // either picture.
    for (int y = 0; y < height && width == image.InfoHeader.biWidth && height == image.InfoHeader.biHeight; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint8_t index = IndexAt(image, x, height - 1 - y);
        const stbi_uc* rgb = png + 3 * (static_cast<size_t>(y) * width + x);
        if (index == ignored) {
          ++ignoredCount;
        } else if (rgb[0] != image.Palette.Red(index) || rgb[1] != image.Palette.Green(index) ||
                   rgb[2] != image.Palette.Blue(index)) {
          ++mismatches;
        }
      }
    }
    stbi_image_free(png);
    return mismatches;
  }
};

TEST_F(BmpSuite, Pal4AndPal4RleReadToTheReferencePicture) {
  for (const char* name : {"g/pal4.bmp", "g/pal4rle.bmp"}) {
    SCOPED_TRACE(name);
    Bmp16Image image = Read(name);
    // Width 127 gives a stride of 64 bytes, and with 64 rows that is 4096 bytes.
    ASSERT_EQ(image.Pixels.size(), 64u * 64u);  // stride 64, 64 rows
    int ignoredCount = 0;
    EXPECT_EQ(CountMismatches(image, -1, ignoredCount), 0);
  }
}

TEST_F(BmpSuite, Pal4RleTrnsSkippedPixelsAreIndexZero) {
  // Its delta escapes leave 416 pixels undefined; colour 0 is used by no drawn pixel.
  Bmp16Image image = Read("q/pal4rletrns.bmp");
  ASSERT_EQ(image.Pixels.size(), 64u * 64u);
  int zeros = 0;
  // Index 0 is counted apart from the rest because it marks the pixels the delta escapes skipped.
  EXPECT_EQ(CountMismatches(image, 0, zeros), 0);
  EXPECT_EQ(zeros, 416);
}

TEST_F(BmpSuite, EveryOtherFileIsRefusedWithAMessage) {
  // None of the other files is a 16-colour bitmap.
  const std::set<std::string> fourBit = {"pal4.bmp", "pal4rle.bmp", "pal4rletrns.bmp"};
  int visited = 0;
  for (const char* folder : {"g", "q", "b"}) {
    for (const auto& entry : std::filesystem::directory_iterator(Path(folder))) {
      const std::string name = entry.path().filename().string();
      // Only the three 4-bit files are skipped. Every other .bmp in the three folders must be
      // refused.
      if (entry.path().extension() != ".bmp" || fourBit.count(name) != 0) continue;
      ++visited;
      const Result<Bmp16Image> image = DecodeBmp16(ReadBytes(entry.path().string()), entry.path().string());
      EXPECT_FALSE(image) << name;
      EXPECT_FALSE(image.error().empty()) << name;
    }
  }
  // A fixed count makes a missing or extra file in the suite show up.
  EXPECT_EQ(visited, 57);

  EXPECT_EQ(Decode("g/rgb24.bmp").error(), kNot16Colors);
  EXPECT_EQ(Decode("g/pal8os2.bmp").error(), Path("g/pal8os2.bmp") +
                                                 ": the bitmap's info header has 12 bytes; only bitmaps with "
                                                 "an info header of 40 bytes or more are supported");
}

TEST_F(BmpSuite, EveryTruncationIsReadOrRefusedInsideItsBytes) {
  for (const char* name : {"g/pal4.bmp", "g/pal4rle.bmp", "q/pal4rletrns.bmp"}) {
    const std::vector<uint8_t> whole = ReadBytes(Path(name));
    const bool rle = std::string(name).find("rle") != std::string::npos;
    const uint32_t pixelOffset = Get32(whole, 10);
    for (size_t length = 0; length < whole.size(); ++length) {
      // The copy holds exactly length bytes, so each prefix of the file is tried.
      const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));  // exact size
      const Result<Bmp16Image> image = DecodeBmp16(std::vector<uint8_t>(cut), "");
      const std::string& error = image.error();
      // A cut RLE4 stream is decoded as far as it goes; cut plain rows are refused.
      EXPECT_EQ(image.ok(), rle && length >= pixelOffset) << name << " " << length << ": " << error;
      if (!image) {
        EXPECT_FALSE(error.empty()) << name << " " << length;
      }
      // Fewer than 54 bytes cannot hold the 14-byte file header and the 40-byte info header.
      if (length < 54) {
        EXPECT_EQ(error, kNotABmpFile) << name << " " << length;
      }
      // The check by headers alone sees the same from the bytes up to the colour table's end.
      BmpFileHeader fileHeader;
      BmpInfoHeader infoHeader;
      // When the headers parse, the headers-only check is given the bytes up to the end of the
      // colour table, or fewer if the cut is earlier; otherwise it gets all the bytes. It must
      // reach the same message from them together with the real length.
      const size_t headersEnd = ParseBmpHeaders(cut, fileHeader, infoHeader)
                                    ? std::min<size_t>(Bmp16HeadersEnd(infoHeader), length)
                                    : length;
      EXPECT_EQ(DecodeBmp16Headers(std::span(cut).first(headersEnd), length, "").error(), error)
          << name << " " << length;
    }
  }
}

TEST(Bmp16Write, WritesAStandardFileThatReadsBackTheSame) {
  for (const char* name : {"g/pal4.bmp", "g/pal4rle.bmp"}) {
    SCOPED_TRACE(name);
    Result<Bmp16Image> image = DecodeBmp16(ReadBytes(BmpSuiteDir() + "/" + name), name);
    ASSERT_TRUE(image) << image.error();
    const std::vector<uint8_t> bytes = Encode(*image);
    // Both fixtures write 118 header and table bytes plus 64 rows of 64 bytes.
    ASSERT_EQ(bytes.size(), 118u + 4096u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Get32(bytes, 2), 118u + 4096u);  // bfSize
    EXPECT_EQ(Get32(bytes, 10), 118u);         // bfOffBits
    EXPECT_EQ(Get32(bytes, 14), 40u);          // biSize
    EXPECT_EQ(Get32(bytes, 18), 127u);         // biWidth
    EXPECT_EQ(Get32(bytes, 22), 64u);          // biHeight
    EXPECT_EQ(bytes[28], 4);                   // biBitCount
    EXPECT_EQ(Get32(bytes, 30), 0u);           // biCompression
    EXPECT_EQ(Get32(bytes, 46), 16u);          // biClrUsed: 12 becomes 16
    if (std::string(name) == "g/pal4rle.bmp") {
      // For the RLE file, biSizeImage must describe the expanded rows rather than the compressed
      // stream.
      EXPECT_EQ(Get32(bytes, 34), 4096u);  // biSizeImage of the decoded rows
    }
    // The colour table starts right after the 14- and 40-byte headers.
    EXPECT_TRUE(std::equal(image->Palette.bytes.begin(), image->Palette.bytes.end(), bytes.begin() + 54));
    EXPECT_TRUE(std::equal(image->Pixels.begin(), image->Pixels.end(), bytes.begin() + 118));

    Result<Bmp16Image> again = DecodeBmp16(std::vector<uint8_t>(bytes), "out.bmp");
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again->Pixels, image->Pixels);
    // Reading the written file back must give the same pixels and table.
    EXPECT_EQ(again->Palette, image->Palette);
  }
}

TEST(Bmp16Write, ReadAndWrittenBackWithAnotherPaletteChangesOnlyTheColourTable) {
  // A standard file with every copied field set, so that a dropped field shows.
  std::vector<uint8_t> file = BuildFile({.sizeImage = 12}, CountingBytes(12));
  // Unusual non-zero values make any field that the reader or writer drops show in the byte
  // comparison.
  Put16(file, 6, 0x1234);      // bfReserved1
  Put16(file, 8, 0x5678);      // bfReserved2
  Put32(file, 38, 2835);       // biXPelsPerMeter
  Put32(file, 42, 0xFFFFFFFF); // biYPelsPerMeter -1
  Put32(file, 50, 7);          // biClrImportant
  std::string error;
  std::optional<Bmp16Image> image = Decode(file, error);
  ASSERT_TRUE(image) << error;

  for (int n = 0; n < 16; ++n) image->Palette.Set(n, static_cast<uint8_t>(n), static_cast<uint8_t>(2 * n), 0xC0);
  std::vector<uint8_t> expected = file;
  // The expected file differs from the input only in table bytes 54 to 117.
  std::copy(image->Palette.bytes.begin(), image->Palette.bytes.end(), expected.begin() + 54);
  EXPECT_EQ(Encode(*image), expected);
  // The headers alone must be exactly the first 118 bytes of that file.
  EXPECT_EQ(EncodeBmp16Headers(*image), std::vector<uint8_t>(expected.begin(), expected.begin() + 118));
}

}  // namespace
}  // namespace cutimage
