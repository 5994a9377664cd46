// The C decoder of font data files (decoder/cutfont.h): exact bytes of the format's
// examples, damaged files with the offset of their damage, the stream fed in pieces,
// and every file the real cut writes decoded back to the sheet's pixel codes.
#include "decoder/cutfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/font_bytes.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// A file of count glyphs of width x height; the size field holds the payload's
// length unless sizeField is given.
Bytes FontFile(uint16_t count, uint8_t width, uint8_t height, int bits, bool compressed, const Bytes& payload,
               int64_t sizeField = -1) {
  return testing::FontFileBytes(count, width, height, bits, compressed, payload, sizeField);
}

// Glyph `glyph` decoded into a buffer; the result code goes to *code.
Bytes Glyph(const Bytes& file, uint32_t glyph, int* code = nullptr) {
  cutfont_info info{};
  cutfont_read_info(file.data(), file.size(), &info);
  Bytes codes(size_t(info.width) * info.height, 0xEE);
  const int result = cutfont_glyph(file.data(), file.size(), glyph, codes.data(), codes.size());
  if (code != nullptr) *code = result;
  return codes;
}

// Every pixel a stream sends, glyph after glyph, row by row.
struct Collected {
  Bytes codes;
  std::vector<uint32_t> glyphs;  // the glyph number of each code
  static void Pixel(void* context, uint32_t glyph, uint32_t, uint32_t, uint8_t code) {
    auto* self = static_cast<Collected*>(context);
    self->codes.push_back(code);
    self->glyphs.push_back(glyph);
  }
};

// The file fed to a stream in pieces of `piece` bytes, in order, then finished.
int StreamInPieces(const Bytes& file, size_t piece, uint32_t first, uint32_t count, Collected& out,
                   cutfont_damage* damage = nullptr) {
  cutfont_stream stream;
  cutfont_stream_init(&stream, first, count, &Collected::Pixel, &out);
  int result = CUTFONT_MORE;
  for (size_t at = 0; at < file.size() && result == CUTFONT_MORE; at += piece) {
    result = cutfont_stream_feed(&stream, at, file.data() + at, std::min(piece, file.size() - at));
  }
  if (result == CUTFONT_MORE) result = cutfont_stream_finish(&stream);
  if (damage != nullptr) *damage = cutfont_stream_damage(&stream);
  return result;
}

TEST(Cutfont, HeaderOfTheFormatsExample) {
  // Ten 16 x 16 glyphs at 4 bits: 8 bytes a line, 1280 payload bytes.
  const Bytes file = FontFile(10, 16, 16, 4, false, Bytes(1280, 0x5A));
  ASSERT_EQ(Bytes(file.begin(), file.begin() + 16),
            (Bytes{0x0A, 0x00, 0x10, 0x10, 0x4B, 0x56, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00}));
  cutfont_info info{};
  ASSERT_EQ(cutfont_read_info(file.data(), file.size(), &info), CUTFONT_OK);
  EXPECT_EQ(info.glyph_count, 10);
  EXPECT_EQ(info.width, 16);
  EXPECT_EQ(info.height, 16);
  EXPECT_EQ(info.bits_per_pixel, 4);
  EXPECT_EQ(info.compressed, 0);
  EXPECT_EQ(info.payload_size, 1280u);
  EXPECT_EQ(cutfont_file_size(&info), 1296u);

  for (int bits : {2, 1}) {  // 640 and 320 payload bytes
    const uint32_t payload = 10 * 16 * 16 * uint32_t(bits) / 8;
    const Bytes reduced = FontFile(10, 16, 16, bits, false, Bytes(payload, 0));
    ASSERT_EQ(cutfont_read_info(reduced.data(), reduced.size(), &info), CUTFONT_OK);
    EXPECT_EQ(info.bits_per_pixel, bits);
    EXPECT_EQ(cutfont_plain_payload_size(&info), payload);
  }
}

TEST(Cutfont, LineEndsOfTheFormatDocument) {
  struct Case {
    int bits;
    uint8_t width;
    Bytes codes;
    Bytes line;  // plain
    Bytes runs;  // the same line compressed
  } cases[] = {
      {4, 1, {7}, {0x77}, {0x27}},
      {4, 3, {1, 2, 3}, {0x12, 0x33}, {0x11, 0x12, 0x23}},          // 1 | 2 | 3 3
      {2, 1, {2}, {0xAA}, {0x2A}},                                  // 10 10 | 10 10
      {2, 2, {1, 3}, {0x77}, {0x27}},                               // 01 11 | 01 11
      {2, 3, {3, 0, 2}, {0xCA}, {0x1C, 0x1A}},                      // 11 00 | 10 10
      {1, 3, {1, 0, 1}, {0xBB}, {0x2B}},                            // 1011 | 1011
      {1, 4, {1, 1, 0, 1}, {0xDD}, {0x2D}},                         // 1101 | 1101
      {1, 5, {0, 1, 0, 0, 1}, {0x4F}, {0x14, 0x1F}},                // 0100 | 1 111
      {1, 12, {1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0}, {0xB1, 0xCC}, {0x1B, 0x11, 0x2C}},  // 1011 0001 | 1100 1100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, width " + std::to_string(c.width));
    // Two glyphs of two lines: the line, then the same line again, in each.
    Bytes plain, runs;
    for (int i = 0; i < 4; ++i) plain.insert(plain.end(), c.line.begin(), c.line.end());
    for (int i = 0; i < 4; ++i) runs.insert(runs.end(), c.runs.begin(), c.runs.end());
    Bytes expected = c.codes;
    expected.insert(expected.end(), c.codes.begin(), c.codes.end());
    for (const Bytes& file : {FontFile(2, c.width, 2, c.bits, false, plain), FontFile(2, c.width, 2, c.bits, true, runs)}) {
      for (uint32_t glyph : {0u, 1u}) {
        int code = 1;
        EXPECT_EQ(Glyph(file, glyph, &code), expected);
        EXPECT_EQ(code, CUTFONT_OK) << cutfont_error_text(code);
      }
      cutfont_damage damage{};
      EXPECT_EQ(cutfont_check(file.data(), file.size(), &damage), CUTFONT_OK) << cutfont_error_text(damage.code);
    }
  }
}

TEST(Cutfont, RunsOfTheFormatDocument) {
  // Payload 00 00 0F FF as runs 0x50 0x3F: one 8 x 1 glyph at 4 bits.
  const Bytes worked = FontFile(1, 8, 1, 4, true, {0x50, 0x3F});
  EXPECT_EQ(Glyph(worked, 0), (Bytes{0, 0, 0, 0, 0, 15, 15, 15}));
  // Forty 3s as 0xF3 0xF3 0xA3: two 4 x 5 glyphs (2 bytes a line) of code 3; the
  // second glyph starts inside the second run.
  const Bytes forty = FontFile(2, 4, 5, 4, true, {0xF3, 0xF3, 0xA3});
  EXPECT_EQ(Glyph(forty, 0), Bytes(20, 3));
  EXPECT_EQ(Glyph(forty, 1), Bytes(20, 3));
  // Runs that cross glyph borders: 1-bit 8 x 1 glyphs 0x0F, 0xF0, 0xFF = nibbles 0 F F 0 F F.
  const Bytes crossing = FontFile(3, 8, 1, 1, true, {0x10, 0x2F, 0x10, 0x2F});
  EXPECT_EQ(Glyph(crossing, 1), (Bytes{1, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Glyph(crossing, 2), (Bytes{1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(Cutfont, DamagedFilesAreRefusedWithTheirOffset) {
  // The sound files: three 3 x 2 glyphs at 4 bits (2 bytes a line), plain and compressed.
  const Bytes plainPayload = {0x12, 0x33, 0x45, 0x55, 0x00, 0x00, 0x00, 0x00, 0xAB, 0xCC, 0xDE, 0xEE};
  // nibbles 1 2 3 3 4 5 5 5 | 0 x 8 | A B C C D E E E
  const Bytes runs = {0x11, 0x12, 0x23, 0x14, 0x35, 0x80, 0x1A, 0x1B, 0x2C, 0x1D, 0x3E};
  const Bytes plain = FontFile(3, 3, 2, 4, false, plainPayload);
  const Bytes compressed = FontFile(3, 3, 2, 4, true, runs);
  auto with = [](Bytes file, size_t offset, uint8_t value) {
    file[offset] = value;
    return file;
  };
  auto cut = [](const Bytes& file, size_t size) { return Bytes(file.begin(), file.begin() + long(size)); };
  auto plus = [](Bytes file, Bytes more) {
    file.insert(file.end(), more.begin(), more.end());
    return file;
  };
  Bytes runsShort = runs;  // the last run one nibble short: E E instead of E E E
  runsShort.back() = 0x2E;
  Bytes runsLong = runs;  // one nibble too many
  runsLong.back() = 0x4E;

  struct Case {
    const char* name;
    Bytes file;
    int code;
    size_t offset;
    uint32_t glyph;
  } cases[] = {
      {"empty", {}, CUTFONT_E_SHORT_HEADER, 0, 0},
      {"15 bytes", cut(plain, 15), CUTFONT_E_SHORT_HEADER, 15, 0},
      {"magic", with(plain, 5, 'W'), CUTFONT_E_MAGIC, 4, 0},
      {"marker", with(plain, 8, 0x01), CUTFONT_E_MARKER, 8, 0},
      {"bits code 3", with(plain, 9, 3), CUTFONT_E_BITS, 9, 0},
      {"width 0", with(plain, 2, 0), CUTFONT_E_GLYPH_SIZE, 2, 0},
      {"height 0", with(plain, 3, 0), CUTFONT_E_GLYPH_SIZE, 3, 0},
      {"plain size field one more", with(plain, 12, 13), CUTFONT_E_SIZE_FIELD, 12, 0},
      {"plain glyph count one more", with(plain, 0, 4), CUTFONT_E_SIZE_FIELD, 12, 0},
      {"plain ends inside glyph 2", cut(plain, plain.size() - 1), CUTFONT_E_TRUNCATED, 27, 2},
      {"plain ends after glyph 0", cut(plain, 20), CUTFONT_E_TRUNCATED, 20, 1},
      {"plain with a byte more", plus(plain, {0}), CUTFONT_E_TRAILING, 28, 3},
      {"run count 0 in glyph 1", with(compressed, 21, 0x05), CUTFONT_E_ZERO_RUN, 21, 1},
      {"runs end inside glyph 2", FontFile(3, 3, 2, 4, true, runsShort), CUTFONT_E_RUNS_SHORT, 27, 2},
      {"compressed cut after glyph 1", with(cut(compressed, 22), 12, 6), CUTFONT_E_RUNS_SHORT, 22, 2},
      {"last run one nibble long", FontFile(3, 3, 2, 4, true, runsLong), CUTFONT_E_RUNS_LONG, 26, 3},
      {"a run after the last glyph", FontFile(3, 3, 2, 4, true, plus(runs, {0x11})), CUTFONT_E_RUNS_LONG, 27, 3},
      // One 6 x 10 glyph of 60 nibbles, four runs of 15: what follows is past the glyph.
      {"a count of 0 after the last glyph", FontFile(1, 6, 10, 4, true, {0xF0, 0xF0, 0xF0, 0xF0, 0x05}),
       CUTFONT_E_RUNS_LONG, 20, 1},
      {"compressed shorter than its size field", cut(compressed, 24), CUTFONT_E_TRUNCATED, 24, 2},
      {"compressed with a byte more", plus(compressed, {0x11}), CUTFONT_E_TRAILING, 27, 3},
      {"no glyphs but a run", FontFile(0, 3, 2, 4, true, {0x11}), CUTFONT_E_RUNS_LONG, 16, 0},
      {"glyphs but no runs", FontFile(3, 3, 2, 4, true, {}), CUTFONT_E_RUNS_SHORT, 16, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(cutfont_is_damage(c.code));
    cutfont_damage damage{};
    EXPECT_EQ(cutfont_check(c.file.data(), c.file.size(), &damage), c.code) << cutfont_error_text(damage.code);
    EXPECT_EQ(damage.code, c.code);
    EXPECT_EQ(damage.offset, c.offset);
    EXPECT_EQ(damage.glyph, c.glyph);

    // The last glyph cannot be decoded from any of them.
    cutfont_info info{};
    cutfont_read_info(c.file.data(), c.file.size(), &info);
    int code = 0;
    Glyph(c.file, info.glyph_count > 0 ? info.glyph_count - 1u : 0u, &code);
    EXPECT_LT(code, 0);

    // A stream over every glyph, fed byte by byte, finds the same damage, unless
    // it lies after the payload the header announces (which a stream never reads).
    if (c.code != CUTFONT_E_TRAILING) {
      Collected ignored;
      cutfont_damage streamed{};
      EXPECT_EQ(StreamInPieces(c.file, 1, 0, CUTFONT_ALL_GLYPHS, ignored, &streamed), c.code);
      EXPECT_EQ(streamed.offset, c.offset);
      EXPECT_EQ(streamed.glyph, c.glyph);
    }
  }
  for (const Bytes& sound : {plain, compressed}) {
    cutfont_damage damage{};
    EXPECT_EQ(cutfont_check(sound.data(), sound.size(), &damage), CUTFONT_OK);
    EXPECT_EQ(Glyph(sound, 2), (Bytes{10, 11, 12, 13, 14, 14}));
  }
  // Damage after a glyph does not stop the glyphs before it: cutfont_glyph reads
  // the runs only up to the glyph's end.
  EXPECT_EQ(Glyph(with(compressed, 25, 0x0E), 1), Bytes(6, 0));
  // Damage long before it is found: 16 glyphs of 8 nibbles, run by run.
  Bytes blank(16, 0x80);
  int code = 0;
  EXPECT_EQ(Glyph(FontFile(16, 3, 2, 4, true, blank), 15, &code), Bytes(6, 0));
  EXPECT_EQ(code, CUTFONT_OK);
  for (size_t zero : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{9}}) {
    blank[zero] = 0x00;
    Glyph(FontFile(16, 3, 2, 4, true, blank), 15, &code);
    EXPECT_EQ(code, CUTFONT_E_ZERO_RUN) << "a count of 0 in glyph " << zero;
    blank[zero] = 0x80;
  }
}

TEST(Cutfont, RequestsItCannotServe) {
  const Bytes file = FontFile(2, 3, 2, 4, false, Bytes(8, 0x11));
  uint8_t codes[6];
  EXPECT_EQ(cutfont_glyph(file.data(), file.size(), 2, codes, 6), CUTFONT_E_GLYPH_RANGE);
  EXPECT_EQ(cutfont_glyph(file.data(), file.size(), 1, codes, 5), CUTFONT_E_BUFFER);
  EXPECT_EQ(cutfont_glyph(file.data(), file.size(), 1, nullptr, 6), CUTFONT_E_ARGUMENT);
  EXPECT_EQ(cutfont_glyph(nullptr, 16, 0, codes, 6), CUTFONT_E_ARGUMENT);
  EXPECT_EQ(cutfont_glyph(nullptr, 0, 0, codes, 6), CUTFONT_E_SHORT_HEADER);
  EXPECT_EQ(cutfont_read_info(file.data(), file.size(), nullptr), CUTFONT_E_ARGUMENT);
  EXPECT_EQ(cutfont_draw(file.data(), file.size(), 0, nullptr, nullptr), CUTFONT_E_ARGUMENT);
  for (int code : {CUTFONT_E_GLYPH_RANGE, CUTFONT_E_BUFFER, CUTFONT_E_ARGUMENT, CUTFONT_E_GAP, CUTFONT_OK}) {
    EXPECT_FALSE(cutfont_is_damage(code)) << code;
  }

  cutfont_stream stream;
  cutfont_stream_init(&stream, 1, 2, nullptr, nullptr);  // glyphs 1 and 2 of 2
  EXPECT_EQ(cutfont_stream_feed(&stream, 0, file.data(), file.size()), CUTFONT_E_GLYPH_RANGE);
  cutfont_stream_init(&stream, 0, 1, nullptr, nullptr);
  EXPECT_EQ(cutfont_stream_feed(&stream, 1, file.data() + 1, 4), CUTFONT_E_GAP);
  EXPECT_EQ(cutfont_stream_feed(&stream, 0, file.data(), file.size()), CUTFONT_E_GAP) << "an error stays";
}

TEST(Cutfont, StreamSeeksToPlainGlyphsAndReadsRunsFromTheStart) {
  // Four 5 x 3 glyphs at 2 bits (2 bytes a line, 6 a glyph), glyph k all code k.
  Bytes payload;
  for (uint8_t k = 0; k < 4; ++k) {
    const uint8_t full = uint8_t(0x55 * k);  // four pixels of code k
    for (int line = 0; line < 3; ++line) payload.insert(payload.end(), {full, full});
  }
  const Bytes plain = FontFile(4, 5, 3, 2, false, payload);
  cutfont_stream stream;
  Collected out;
  cutfont_stream_init(&stream, 2, 1, &Collected::Pixel, &out);
  EXPECT_EQ(cutfont_stream_info(&stream), nullptr);
  ASSERT_EQ(cutfont_stream_feed(&stream, 0, plain.data(), 16), CUTFONT_MORE);
  ASSERT_NE(cutfont_stream_info(&stream), nullptr);
  EXPECT_EQ(cutfont_stream_info(&stream)->glyph_count, 4);
  ASSERT_EQ(cutfont_stream_wanted(&stream), 16u + 2 * 6) << "straight to glyph 2";
  EXPECT_EQ(cutfont_stream_feed(&stream, 28, plain.data() + 28, 5), CUTFONT_MORE);
  EXPECT_EQ(cutfont_stream_wanted(&stream), 33u);
  EXPECT_EQ(cutfont_stream_feed(&stream, 33, plain.data() + 33, plain.size() - 33), CUTFONT_OK);
  EXPECT_EQ(cutfont_stream_wanted(&stream), 34u) << "reads no further than glyph 2";
  EXPECT_EQ(out.codes, Bytes(15, 2));
  EXPECT_EQ(out.glyphs, std::vector<uint32_t>(15, 2));

  // The same glyphs compressed, 12 nibbles a glyph: 7 and 5 nibbles of 0, of 5, of A, of F.
  Bytes runs;
  for (uint8_t nibble : {0x0, 0x5, 0xA, 0xF}) runs.insert(runs.end(), {uint8_t(0x70 | nibble), uint8_t(0x50 | nibble)});
  const Bytes compressed = FontFile(4, 5, 3, 2, true, runs);
  for (size_t piece : {size_t{1}, size_t{3}, size_t{16}, compressed.size()}) {
    SCOPED_TRACE(piece);
    Collected all;
    EXPECT_EQ(StreamInPieces(compressed, piece, 0, CUTFONT_ALL_GLYPHS, all), CUTFONT_OK);
    Collected fromPlain;
    EXPECT_EQ(StreamInPieces(plain, piece, 0, CUTFONT_ALL_GLYPHS, fromPlain), CUTFONT_OK);
    EXPECT_EQ(all.codes, fromPlain.codes);
    Bytes expected;
    for (uint8_t k = 0; k < 4; ++k) expected.insert(expected.end(), 15, k);
    EXPECT_EQ(all.codes, expected);
    Collected one;
    EXPECT_EQ(StreamInPieces(compressed, piece, 3, 1, one), CUTFONT_OK);
    EXPECT_EQ(one.codes, Bytes(15, 3));
  }
}

// ---- Every file the cut writes, decoded back to the sheet -------------------

constexpr int kWidth = 9;   // odd, and not a whole number of bytes at any depth
constexpr int kHeight = 4;
constexpr int kCols = 20;
constexpr int kRows = 15;  // 300 glyphs: a series of 256 and 44
constexpr int kOffsetX = 2;
constexpr int kOffsetY = 1;

// Indices of a sheet with flat stretches (long runs) and scattered noise.
struct Sheet {
  int width = kOffsetX + kWidth * kCols;
  int height = kOffsetY + kHeight * kRows;
  Bytes pixels;
  Sheet() {
    std::mt19937 random(11);
    pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool noise = random() % 4 == 0;
        const uint8_t flat = (x / 7 + y / 5) % 3 == 0 ? 1 : (x / 13) % 4 == 0 ? 2 : 0;
        pixels[size_t(y) * width + x] = noise ? uint8_t(random() % 16) : flat;
      }
    }
  }
  uint8_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }

  // Pixel codes of sheet glyph k at a depth: the index at 4 bits; at 2 bits the
  // index when 1 to 3, else 0; at 1 bit 1 for index 1, else 0.
  Bytes Codes(int k, int bits) const {
    Bytes codes;
    for (int j = 0; j < kHeight; ++j) {
      for (int i = 0; i < kWidth; ++i) {
        const uint8_t index = At(kOffsetX + (k % kCols) * kWidth + i, kOffsetY + (k / kCols) * kHeight + j);
        codes.push_back(bits == 4 ? index : bits == 2 ? (index <= 3 ? index : 0) : (index == 1 ? 1 : 0));
      }
    }
    return codes;
  }
};

struct CutCase {
  int bits;
  bool compress;
  bool split;
};

class CutfontRoundTrip : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutfontRoundTrip, EveryGlyphTheCutWritesDecodesToTheSheet) {
  const CutCase& c = GetParam();
  const Sheet sheet;
  TempDir dir;
  WriteBytes(dir / "font.bmp", testing::MakeBmp16(sheet.width, sheet.height, [&](int x, int y) { return sheet.At(x, y); }));
  std::vector<std::string> args = {"cut", dir / "font.bmp", "--width", std::to_string(kWidth), "--height",
                                   std::to_string(kHeight), "--cols", std::to_string(kCols), "--rows",
                                   std::to_string(kRows), "--offset-x", std::to_string(kOffsetX), "--offset-y",
                                   std::to_string(kOffsetY), "--bits", std::to_string(c.bits),
                                   c.split ? "--split" : "--no-split", "--config-dir", dir.path()};
  if (c.compress) args.push_back("--compress");
  const testing::ProcessResult result = testing::RunCli(args, dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;

  const std::vector<int> counts = c.split ? std::vector<int>{256, 44} : std::vector<int>{300};
  int sheetGlyph = 0;
  for (size_t fileNumber = 0; fileNumber < counts.size(); ++fileNumber) {
    SCOPED_TRACE("file " + std::to_string(fileNumber));
    const Bytes file = ReadBytes(dir / ("font00" + std::to_string(fileNumber) + ".bin"));
    cutfont_info info{};
    ASSERT_EQ(cutfont_read_info(file.data(), file.size(), &info), CUTFONT_OK);
    EXPECT_EQ(info.glyph_count, counts[fileNumber]);
    EXPECT_EQ(info.width, kWidth);
    EXPECT_EQ(info.height, kHeight);
    EXPECT_EQ(info.bits_per_pixel, c.bits);
    EXPECT_EQ(info.compressed, c.compress ? 1 : 0);
    cutfont_damage damage{};
    EXPECT_EQ(cutfont_check(file.data(), file.size(), &damage), CUTFONT_OK) << cutfont_error_text(damage.code);

    Bytes expected;
    for (int k = 0; k < counts[fileNumber]; ++k, ++sheetGlyph) {
      const Bytes codes = sheet.Codes(sheetGlyph, c.bits);
      int code = 1;
      ASSERT_EQ(Glyph(file, uint32_t(k), &code), codes) << "glyph " << k;
      ASSERT_EQ(code, CUTFONT_OK);
      expected.insert(expected.end(), codes.begin(), codes.end());
    }
    // The whole file through a stream in pieces of 7 bytes gives the same glyphs.
    Collected streamed;
    EXPECT_EQ(StreamInPieces(file, 7, 0, CUTFONT_ALL_GLYPHS, streamed), CUTFONT_OK);
    EXPECT_EQ(streamed.codes, expected);
  }
}

std::string CutCaseName(const ::testing::TestParamInfo<CutCase>& info) {
  return std::to_string(info.param.bits) + "bits" + (info.param.compress ? "Compressed" : "Plain") +
         (info.param.split ? "Series" : "Single");
}

INSTANTIATE_TEST_SUITE_P(Cut, CutfontRoundTrip,
                         ::testing::ValuesIn(std::vector<CutCase>{
                             {4, false, false}, {4, false, true}, {4, true, false}, {4, true, true},
                             {2, false, false}, {2, false, true}, {2, true, false}, {2, true, true},
                             {1, false, false}, {1, false, true}, {1, true, false}, {1, true, true}}),
                         CutCaseName);

}  // namespace
}  // namespace cutimage
