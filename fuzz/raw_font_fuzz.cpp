// Raw dot-matrix files and the legacy encodings: the input's first three bytes
// choose a glyph size, a bit order and an encoding, the rest is the raw file. A
// file is refused exactly when it is empty, not a whole number of glyphs, or longer
// than the encoding's codes; an accepted one becomes a BDF font that FreeType opens
// at the glyphs' height, holding exactly the glyphs kept. The same bytes, read as a
// text in that encoding, give only characters or a refusal.
#include <cstdint>
#include <string>
#include <string_view>

#include "fontsheet/char_spec.h"
#include "fontsheet/font_face.h"
#include "fontsheet/legacy_encoding.h"
#include "fontsheet/raw_dot_matrix.h"
#include "fontsheet/text_decoding.h"
#include "fuzz/fuzz_support.h"

using namespace cutimage;

namespace {

constexpr size_t kChoiceBytes = 3;
constexpr int kLargestSide = 40;  // larger glyphs only make the inputs longer

// How many glyphs the BDF text says it holds.
size_t CharsOf(const std::vector<uint8_t>& bdf) {
  const std::string_view text(reinterpret_cast<const char*>(bdf.data()), bdf.size());
  const size_t at = text.find("\nCHARS ");
  return at == std::string_view::npos ? 0 : std::stoul(std::string(text.substr(at + 7, 12)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kChoiceBytes) return 0;
  const RawGlyphLayout layout{1 + data[0] % kLargestSide, 1 + data[1] % kLargestSide,
                              static_cast<RawBitOrder>(data[2] % 3)};
  const LegacyEncoding encoding(kEncodingTables[(data[0] ^ data[1]) % kEncodingTableCount]);
  const std::span<const uint8_t> raw(data + kChoiceBytes, size - kChoiceBytes);

  const Result<std::vector<uint8_t>> bdf = RawDotMatrixAsBdf(raw, layout, encoding);
  const size_t glyphBytes = RawGlyphBytes(layout);
  const bool wellSized = !raw.empty() && raw.size() % glyphBytes == 0 && raw.size() / glyphBytes <= encoding.CodeSpaceSize();
  FUZZ_CHECK(bdf.ok() == wellSized, bdf ? "a file of the wrong size was accepted" : "refused: " + bdf.error());
  if (bdf) {
    Result<FontFace> font = FontFace::Open(*bdf, layout.height, encoding.Name());
    FUZZ_CHECK(font.ok(), "FreeType opens the BDF font: " + (font ? std::string() : font.error()));
    FUZZ_CHECK(font->Codes() == CharsOf(*bdf), "the font holds every glyph kept");
  }

  const Result<std::u32string> text = DecodeTextFile(raw, &encoding);
  if (text) {
    for (char32_t c : *text) FUZZ_CHECK(c <= kMaxCodePoint, "a decoded text holds only characters");
  }
  return 0;
}
