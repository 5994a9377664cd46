/*
 * Turns a rendered sheet into what the Font tab shows. FontPreview unpacks each cell of the
 * sheet's packed drawing into its own run of byte-per-pixel codes, hands GlyphsView one view per
 * cell, and sums up the size, depth, missing characters and palette note. DrawSampleLine builds a
 * device font from the same render and draws one line of text, either alone or over a PNG.
 * DescribeFontFile names a font file and the sizes it offers, and gives a failure back as text.
 */
#include "pipeline/preview/font_preview.h"

#include <cerrno>
#include <utility>

#include "fontsheet/font_face.h"
#include "image/bmp16.h"
#include "image/png_reader.h"
#include "pipeline/render_command.h"
#include "pipeline/sheet_device_font.h"
#include "platform/file_io.h"
#include "platform/file_system.h"

namespace cutimage {

FontPreview::FontPreview(const SheetRender& render, int bits, const PicturePalette& palette)
    : GlyphsView(kDefaultPictureColumns),
      missing_(render.plan.missing),
      cellWidth_(render.plan.layout.cellWidth),
      cellHeight_(render.plan.layout.cellHeight),
      bits_(bits),
      paletteNote_(palette.Note(InkLevel(bits))) {
  const SheetLayout& layout = render.plan.layout;
  // One byte per pixel in codes_, so a 16 x 16 cell takes 256 bytes whatever bits is.
  const size_t cellBytes = size_t(cellWidth_) * size_t(cellHeight_);
  const size_t stride = size_t(RowStride(int32_t(layout.Width())));
  const int64_t sheetHeight = layout.Height();
  // codes_ gets its full size before any span is taken below, because a later resize could move
  // the bytes the glyph views point at.
  codes_.resize(render.chars.size() * cellBytes);
  // The sheet's rows are stored bottom-up, two pixels a byte, the left one high.
  for (size_t cell = 0; cell < render.chars.size(); ++cell) {
    // Cells run row by row. With 16 columns, cell 18 sits at column 2, row 1, so left is 2 x
    // cellWidth and top is cellHeight.
    const int64_t left = int64_t(cell % size_t(layout.cols)) * cellWidth_;
    const int64_t top = int64_t(cell / size_t(layout.cols)) * cellHeight_;
    uint8_t* out = codes_.data() + cell * cellBytes;
    for (int y = 0; y < cellHeight_; ++y) {
      // Rows are stored bottom-up. In a 32-pixel-high sheet, picture row 16 (top 16, y 0) is
      // stored row 15.
      const uint8_t* row = render.drawing.pixels.data() + size_t(sheetHeight - 1 - (top + y)) * stride;
      for (int x = 0; x < cellWidth_; ++x) {
        // Pixel 5 of a row is the low nibble of byte 2, and pixel 4 is the high nibble of the same
        // byte.
        const uint8_t packed = row[size_t(left + x) / 2];
        *out++ = (left + x) % 2 == 0 ? packed >> 4 : packed & 0x0F;
      }
    }
  }
  // Each view covers exactly one cell's cellBytes run of codes_, in the same order as
  // render.chars.
  std::vector<GlyphCodesView> glyphs;
  for (size_t cell = 0; cell < render.chars.size(); ++cell) {
    glyphs.push_back({uint32_t(cellWidth_), uint32_t(cellHeight_),
                      std::span<const uint8_t>(codes_.data() + cell * cellBytes, cellBytes)});
  }
  SetGlyphs(std::move(glyphs), palette.Colours(InkLevel(bits)));
}

std::string FontPreview::Summary() const {
  // The glyph count and the bits take the singular only at exactly 1, as in "1 glyph" or "2 bits".
  std::string text = std::to_string(GlyphCount()) + (GlyphCount() == 1 ? " glyph" : " glyphs") + " of " +
                     std::to_string(cellWidth_) + " x " + std::to_string(cellHeight_) + " pixels at " +
                     std::to_string(bits_) + (bits_ == 1 ? " bit" : " bits");
  if (!missing_.empty()) {
    text += "\nNo font has " + std::to_string(missing_.size()) + " of the characters: " + NameChars(missing_) +
            "; their cells stay empty";
  }
  if (!paletteNote_.empty()) text += "\nColours: " + paletteNote_;
  return text;
}

Result<SampleLine> DrawSampleLine(const SheetRender& render, int bits, const PicturePalette& palette,
                                  const std::string& text, const std::string& picturePath) {
  // The font comes from the sheet in memory, so the sample shows only what this render drew, at
  // this depth.
  Result<DeviceFont> font = DeviceFontOfSheet(render, bits);
  if (!font) return Fail("No sample line: " + font.error());
  const std::vector<std::string> lines = {text};
  Result<DrawnText> drawn = DrawTextLines(*font, lines, false, true, 1, "No sample line");
  if (!drawn) return Fail(drawn.error());
  SampleLine sample;
  sample.notes = UnshownNotes(*font, lines, "the sheet");
  // The palette is asked for as many colours as the font's highest code needs.
  const Palette16 colours = palette.Colours(font->highestCode);
  if (!picturePath.empty()) {
    // The PNG is read on each call, and the text is drawn into sample.picture, not back into the
    // file.
    Result<RgbaPicture> picture = ReadPng(picturePath);
    if (!picture) return Fail("No sample line: " + picture.error());
    sample.picture = std::move(*picture);
    DrawTextOverPicture(*drawn, colours, 1, 0, 0, sample.picture);  // at the top left corner
    return sample;
  }
  sample.picture.width = drawn->width;
  sample.picture.height = drawn->height;
  // Without a picture, each code becomes one opaque RGBA pixel of four bytes, in the drawn text's
  // own width and height.
  sample.picture.pixels.reserve(drawn->codes.size() * 4);
  for (const uint8_t code : drawn->codes) {
    sample.picture.pixels.insert(sample.picture.pixels.end(),
                                 {colours.Red(code), colours.Green(code), colours.Blue(code), 0xFF});
  }
  return sample;
}

std::string DescribeFontFile(const std::string& path, const std::string& encoding) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, bytes) != ReadStatus::Ok) return "Can not read the font " + path + ": " + FileErrorText(errno);
  Result<FontDescription> description = FontFace::Describe(bytes, encoding);
  if (!description) return path + ": " + description.error();
  std::string sizes;
  // The strike sizes are joined before the scalable check, but a scalable font returns "any size"
  // and leaves them out.
  for (int strike : description->strikes) sizes += (sizes.empty() ? "" : ", ") + std::to_string(strike);
  if (description->scalable) return description->name + ": any size";
  std::string text = description->name + ": " + (sizes.empty() ? std::string("no sizes") : sizes + " px");
  // The code counts are added only when the description names an encoding.
  if (!description->encoding.empty()) {
    text += "; " + std::to_string(description->codes) + " codes in " + description->encoding + ", " +
            std::to_string(description->codesWithoutCharacter) + " without a Unicode character";
  }
  return text;
}

}  // namespace cutimage
