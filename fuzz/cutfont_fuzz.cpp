// The C decoder (decoder/cutfont.h): the input is a font data file. The check is
// compared with a simple reference that expands every run into nibbles: the same
// damage at the same offset, or, for a sound file, the same pixels, decoded glyph
// by glyph and streamed all at once in pieces. The stream finds what the check finds.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "decoder/cutfont.h"
#include "fuzz/fuzz_support.h"

using namespace cutimage;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kHeaderSize = 16;
constexpr uint32_t kGlyphsDecodedOneByOne = 8;  // and the last one

// The reference: a file's plain payload, expanded nibble by nibble up to its first
// damage, and that damage's code and offset in file order.
struct Reference {
  bool sound = false;
  int code = CUTFONT_OK;
  size_t offset = 0;
  uint32_t count = 0, width = 0, height = 0, bits = 0, lineBytes = 0;
  Bytes plain;
  uint64_t decodable = 0;  // nibbles of the plain payload before any damage

  // Whether glyph lies wholly before any damage of the payload.
  bool Decodable(uint32_t glyph) const { return (uint64_t{glyph} + 1) * 2 * lineBytes * height <= decodable; }

  explicit Reference(std::span<const uint8_t> file) { Analyse(file); }

  void Analyse(std::span<const uint8_t> file) {
    if (file.size() < kHeaderSize) return Damaged(CUTFONT_E_SHORT_HEADER, file.size());
    if (file[4] != 'K' || file[5] != 'V') return Damaged(CUTFONT_E_MAGIC, 4);
    if (file[8] != 0 && file[8] != 0x44) return Damaged(CUTFONT_E_MARKER, 8);
    if (file[9] > 2) return Damaged(CUTFONT_E_BITS, 9);
    if (file[2] == 0 || file[3] == 0) return Damaged(CUTFONT_E_GLYPH_SIZE, file[2] == 0 ? 2 : 3);
    count = file[0] | file[1] << 8;
    width = file[2];
    height = file[3];
    bits = 1u << file[9];
    lineBytes = (width * bits + 7) / 8;
    const uint64_t plainSize = uint64_t{lineBytes} * height * count;
    const uint32_t sizeField = file[12] | file[13] << 8 | file[14] << 16 | uint32_t(file[15]) << 24;
    const uint64_t payloadEnd = kHeaderSize + uint64_t{sizeField};
    if (file[8] == 0) {
      if (sizeField != plainSize) return Damaged(CUTFONT_E_SIZE_FIELD, 12);
      if (file.size() < payloadEnd) return Damaged(CUTFONT_E_TRUNCATED, file.size());
      plain.assign(file.begin() + kHeaderSize, file.begin() + long(payloadEnd));
      decodable = 2 * plain.size();
    } else {
      // The runs up to the first damage; the glyphs before it can be decoded.
      Bytes nibbles;
      size_t at = kHeaderSize;
      bool zeroRun = false;
      for (; nibbles.size() < 2 * plainSize && at < std::min<uint64_t>(file.size(), payloadEnd); ++at) {
        if ((zeroRun = file[at] >> 4 == 0)) break;
        nibbles.insert(nibbles.end(), file[at] >> 4, file[at] & 0x0F);
      }
      decodable = nibbles.size();
      for (size_t i = 0; i + 1 < nibbles.size(); i += 2) plain.push_back(uint8_t(nibbles[i] << 4 | nibbles[i + 1]));
      if (zeroRun) return Damaged(CUTFONT_E_ZERO_RUN, at);
      if (nibbles.size() > 2 * plainSize) return Damaged(CUTFONT_E_RUNS_LONG, at - 1);
      if (nibbles.size() == 2 * plainSize && at < payloadEnd) return Damaged(CUTFONT_E_RUNS_LONG, at);
      if (nibbles.size() < 2 * plainSize) {
        return at == payloadEnd ? Damaged(CUTFONT_E_RUNS_SHORT, at) : Damaged(CUTFONT_E_TRUNCATED, at);
      }
    }
    if (file.size() > payloadEnd) return Damaged(CUTFONT_E_TRAILING, payloadEnd);
    sound = true;
  }

  void Damaged(int damage, uint64_t at) {
    code = damage;
    offset = size_t(at);
  }

  uint8_t Code(uint32_t glyph, uint32_t x, uint32_t y) const {
    const uint8_t byte = plain[(size_t(glyph) * height + y) * lineBytes + x * bits / 8];
    return uint8_t(byte >> (8 - bits - x * bits % 8) & ((1u << bits) - 1));
  }
};

struct Streamed {
  const Reference* reference;
  uint64_t pixels = 0;
  static void Pixel(void* context, uint32_t glyph, uint32_t x, uint32_t y, uint8_t code) {
    auto* self = static_cast<Streamed*>(context);
    const Reference& r = *self->reference;
    const uint64_t expected = self->pixels++;  // pixels arrive glyph by glyph, row by row
    FUZZ_CHECK(glyph < r.count && y < r.height && x < r.width, "a pixel inside a glyph");
    FUZZ_CHECK((uint64_t{glyph} * r.height + y) * r.width + x == expected, "pixels arrive in order");
    FUZZ_CHECK(code == r.Code(glyph, x, y), "streamed pixel of glyph " + std::to_string(glyph) + " differs");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const Reference reference(file);

  cutfont_damage damage{};
  const int checked = cutfont_check(data, size, &damage);
  FUZZ_CHECK((checked == CUTFONT_OK) == reference.sound,
             std::string("the check and the reference agree; the check says: ") + cutfont_error_text(checked));
  FUZZ_CHECK(checked == damage.code, "the damage record holds the result");
  FUZZ_CHECK(checked == reference.code && damage.offset == reference.offset,
             std::string("the check finds the reference's damage; it says: ") + cutfont_error_text(checked) +
                 " at " + std::to_string(damage.offset) + ", the reference " + cutfont_error_text(reference.code) +
                 " at " + std::to_string(reference.offset));

  cutfont_info info{};
  const int read = cutfont_read_info(data, size, &info);
  FUZZ_CHECK(read == CUTFONT_OK || cutfont_is_damage(read), "reading the header finds nothing but damage");
  if (reference.sound) FUZZ_CHECK(read == CUTFONT_OK, "a sound file's header is read");

  // Glyphs one by one: the first few and the last.
  if (read == CUTFONT_OK && info.glyph_count > 0) {
    Bytes codes(size_t(info.width) * info.height);
    const uint32_t last = info.glyph_count - 1u;
    for (uint32_t glyph = 0; glyph <= last; glyph = glyph + 1 < kGlyphsDecodedOneByOne ? glyph + 1 : std::max(glyph + 1, last)) {
      const int decoded = cutfont_glyph(data, size, glyph, codes.data(), codes.size());
      if (reference.sound) FUZZ_CHECK(decoded == CUTFONT_OK, "a glyph of a sound file decodes");
      if (decoded != CUTFONT_OK) {
        FUZZ_CHECK(cutfont_is_damage(decoded), "a glyph is refused only for damage");
        continue;
      }
      for (uint8_t code : codes) FUZZ_CHECK(code < 1u << info.bits_per_pixel, "codes below 2^bits");
      // A damaged file gives only the glyphs before its damage, and never its last.
      FUZZ_CHECK(reference.Decodable(glyph), "glyph " + std::to_string(glyph) + " lies before the damage");
      if (glyph == last) FUZZ_CHECK(reference.sound, "the last glyph decodes only from a sound file");
      for (uint32_t y = 0; y < info.height; ++y) {
        for (uint32_t x = 0; x < info.width; ++x) {
          FUZZ_CHECK(codes[y * info.width + x] == reference.Code(glyph, x, y),
                     "pixel " + std::to_string(x) + "," + std::to_string(y) + " of glyph " + std::to_string(glyph));
        }
      }
    }
  }

  // The index: built exactly when the check finds the file sound; through it, the
  // glyphs are those decoded without it.
  if (read == CUTFONT_OK || checked == CUTFONT_OK) {
    const unsigned stepBits = size > 0 ? data[0] % (CUTFONT_MAX_INDEX_STEP_BITS + 1) : 0;
    std::vector<uint32_t> entries(CUTFONT_INDEX_ENTRIES(info.glyph_count, stepBits));
    const int built = cutfont_index_build(data, size, stepBits, entries.data(), entries.size());
    FUZZ_CHECK((built == CUTFONT_OK) == (checked == CUTFONT_OK),
               std::string("the index is built from sound files only; it says: ") + cutfont_error_text(built));
    for (uint32_t glyph = 0; built == CUTFONT_OK && glyph < info.glyph_count && glyph < kGlyphsDecodedOneByOne;
         ++glyph) {
      Streamed indexed{&reference, (uint64_t{glyph} * reference.height) * reference.width};
      FUZZ_CHECK(cutfont_draw_indexed(data, size, entries.data(), entries.size(), stepBits, glyph, &Streamed::Pixel,
                                      &indexed) == CUTFONT_OK,
                 "a glyph of a sound file draws through its index");
    }
  }

  // Every glyph through a stream, in pieces of a size the input picks.
  const size_t piece = size > 0 ? 1 + data[size - 1] % 37 : 1;
  Streamed streamed{reference.sound ? &reference : nullptr};
  cutfont_stream stream;
  cutfont_stream_init(&stream, 0, CUTFONT_ALL_GLYPHS, reference.sound ? &Streamed::Pixel : nullptr, &streamed);
  int result = CUTFONT_MORE;
  for (size_t at = 0; at < size && result == CUTFONT_MORE; at += piece) {
    result = cutfont_stream_feed(&stream, at, data + at, std::min(piece, size - at));
  }
  if (result == CUTFONT_MORE) result = cutfont_stream_finish(&stream);
  if (checked == CUTFONT_E_TRAILING) {
    FUZZ_CHECK(result == CUTFONT_OK, "a stream reads no further than the payload");
  } else {
    const cutfont_damage streamDamage = cutfont_stream_damage(&stream);
    FUZZ_CHECK(result == checked, std::string("the stream agrees with the check; it says: ") + cutfont_error_text(result));
    FUZZ_CHECK(streamDamage.offset == damage.offset && streamDamage.glyph == damage.glyph,
               "the stream finds the damage where the check does");
  }
  if (reference.sound) {
    FUZZ_CHECK(streamed.pixels == uint64_t{reference.count} * reference.width * reference.height,
               "the stream sends every pixel");
  }
  return 0;
}
