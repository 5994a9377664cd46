/*
 * Checks the nibble run-length coding of font data files in both directions. A plain payload, read
 * as 4-bit nibbles with the high one first, becomes bytes that hold a run count from 1 to 15 in
 * the high nibble and the repeated nibble in the low one. The 16-byte header is kept, with byte 8
 * set to kCompressedMarker and the size field rewritten. Header, PlainFile and CompressedFile wrap
 * hand-written payloads and runs, and Decompress expects success. Tables pin exact bytes, odd
 * nibble counts and refusals, and a seeded random round trip covers depths 4, 2 and 1.
 */
#include "fontdata/nibble_rle.h"

#include <gtest/gtest.h>

#include <random>

#include "fontdata/font_header.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;

// One 8 x 2 glyph at 4 bits; byte 8 is the marker, bytes 12 to 15 the size field.
Bytes Header(uint8_t marker, uint32_t size) {
  // The size goes into bytes 12 to 15 in little-endian order. The codec is expected to take
  // payloads of any length, since the cases below use lengths that fit no 8 x 2 glyph.
  return {0x01, 0x00, 0x08, 0x02, 'K', 'V', 0x00, 0x01, marker, 0x02, 0x00, 0x00,
          static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size >> 16),
          static_cast<uint8_t>(size >> 24)};
}

Bytes PlainFile(const Bytes& payload) {
  Bytes file = Header(0x00, static_cast<uint32_t>(payload.size()));
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

Bytes CompressedFile(const Bytes& runs) {
  Bytes file = Header(kCompressedMarker, static_cast<uint32_t>(runs.size()));
  file.insert(file.end(), runs.begin(), runs.end());
  return file;
}

Bytes Decompress(const Bytes& file) {
  Result<Bytes> plain = DecompressFontBytes(file);
  EXPECT_TRUE(plain) << plain.error();
  // Returning an empty vector on failure also makes the caller's comparison fail, next to the
  // error already reported.
  return plain ? *plain : Bytes{};
}

TEST(NibbleRle, WorkedExampleExactBytes) {
  const Bytes plain = {0x01, 0x00, 0x08, 0x02, 0x4B, 0x56, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x0F, 0xFF};
  // nibbles 0 0 0 0 0 F F F: five 0s (0x50), three Fs (0x3F)
  const Bytes compressed = {0x01, 0x00, 0x08, 0x02, 0x4B, 0x56, 0x00, 0x01, 0x44, 0x02, 0x00, 0x00,
                            0x02, 0x00, 0x00, 0x00, 0x50, 0x3F};
  EXPECT_EQ(CompressFontBytes(plain), compressed);
  EXPECT_EQ(Decompress(compressed), plain);
}

TEST(NibbleRle, PayloadsAndTheirRuns) {
  struct Case {
    const char* name;
    Bytes payload;
    Bytes runs;
  } cases[] = {
      {"worked example", {0x00, 0x00, 0x0F, 0xFF}, {0x50, 0x3F}},
      // seventeen 1s then a 0: 15 x 1 | 2 x 1 | 1 x 0
      {"seventeen 1s and a 0", {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x10}, {0xF1, 0x21, 0x10}},
      {"forty 3s", Bytes(20, 0x33), {0xF3, 0xF3, 0xA3}},
      {"single byte, two runs", {0x12}, {0x11, 0x12}},
      {"sixteen Fs make 0xFF", Bytes(8, 0xFF), {0xFF, 0x1F}},
      {"thirty Fs", Bytes(15, 0xFF), {0xFF, 0xFF}},
      {"ends in Fs", {0x0F}, {0x10, 0x1F}},
      // 0 | fifteen Fs | 0 0
      {"0xFF between other runs", {0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, {0x10, 0xFF, 0x20}},
      {"header only", {}, {}},
  };
  // Each pair is checked both ways: compressing must give exactly these runs, and decompressing
  // them must give the plain file back. A run holds at most 15, so seventeen 1s split as 15 + 2,
  // and the byte 0xFF is just a run of fifteen Fs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompressFontBytes(PlainFile(c.payload)), CompressedFile(c.runs));
    EXPECT_EQ(Decompress(CompressedFile(c.runs)), PlainFile(c.payload));
  }
}

TEST(NibbleRle, DecodesOddNibbleCountsAndRunsAcrossByteHalves) {
  struct Case {
    const char* name;
    Bytes runs;
    Bytes payload;
  } cases[] = {
      {"three 1s: last nibble dropped", {0x31}, {0x11}},
      {"one nibble only", {0x17}, {}},
      {"1 2 3: the 3 is dropped", {0x11, 0x12, 0x13}, {0x12}},
      {"fifteen Fs: seven bytes", {0xFF}, Bytes(7, 0xFF)},
      // 1 | 2 2 2: the pending 1 takes the first 2, then one byte of 2s
      {"pending nibble then an odd run", {0x11, 0x32}, {0x12, 0x22}},
      // 1 1 1 | 2 2 | 3: 0x11 0x12 0x23
      {"pending nibble then an even run", {0x31, 0x22, 0x13}, {0x11, 0x12, 0x23}},
  };
  // Runs may cover an odd number of nibbles. The decoder pairs nibbles across run boundaries and
  // drops a last nibble that has no partner, so 1 2 3 gives 0x12 and the 3 is lost.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decompress(CompressedFile(c.runs)), PlainFile(c.payload));
  }
}

TEST(NibbleRle, DecompressionRefusesWhatItCannotDecode) {
  struct Case {
    const char* name;
    Bytes file;
    const char* error;
  } cases[] = {
      {"empty file", {}, "shorter than the 16-byte font data header"},
      {"fifteen bytes", Bytes{0x01, 0x00, 0x08, 0x02, 'K', 'V', 0x00, 0x01, 0x44, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00},
       "shorter than the 16-byte font data header"},
      {"plain file", PlainFile({0x12, 0x34}), "not a compressed font data file"},
      {"count of 0", CompressedFile({0x21, 0x05}), "run byte 0x05 at offset 17 has a count of 0"},
  };
  // The error text is compared exactly. The zero-count run 0x05 is reported at its file offset 17,
  // right after the run 0x21 at offset 16.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<Bytes> plain = DecompressFontBytes(c.file);
    EXPECT_FALSE(plain);
    EXPECT_EQ(plain.error(), c.error);
  }
  EXPECT_TRUE(CompressFontBytes(Bytes(15, 0x00)).empty());  // no header to keep
}

// Random plain files as the writers make them, at every depth, with long and short runs.
TEST(NibbleRle, CompressThenDecompressGivesTheFileBack) {
  // A fixed seed keeps the random files the same on every run.
  std::mt19937 random(20240611);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int bitsPerPixel : {4, 2, 1}) {
    for (int round = 0; round < 60; ++round) {
      const int width = between(1, 40), height = between(1, 24), glyphs = between(0, 12);
      Bytes file;
      AppendFontHeader(MakePlainHeader(glyphs, width, height, bitsPerPixel), file);
      const size_t payloadSize = LineLength(width, bitsPerPixel) * height * glyphs;
      while (file.size() < kFontHeaderSize + payloadSize) {
        const uint8_t nibble = static_cast<uint8_t>(between(0, 15));
        // Three times in four the byte repeats one nibble, which makes long runs; otherwise it is
        // any byte, which makes short ones. Each byte is written 1 to 20 times, clipped to the
        // payload size.
        const uint8_t byte = between(0, 3) == 0 ? static_cast<uint8_t>(between(0, 255)) : nibble * 0x11;
        file.insert(file.end(), std::min<size_t>(between(1, 20), kFontHeaderSize + payloadSize - file.size()), byte);
      }
      SCOPED_TRACE(::testing::Message() << bitsPerPixel << " bits, " << width << "x" << height << " x" << glyphs);
      const Bytes compressed = CompressFontBytes(file);
      ASSERT_EQ(compressed[kCompressedMarkerOffset], kCompressedMarker);
      // The size field must count the run bytes that were written, not the plain payload.
      ASSERT_EQ(ParseFontHeader(compressed)->sizeField, compressed.size() - kFontHeaderSize);
      ASSERT_EQ(Decompress(compressed), file);
    }
  }
}

}  // namespace
}  // namespace cutimage
