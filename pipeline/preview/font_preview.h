// The glyphs of a font as the Font tab shows them before a sheet is written:
// rendered by the sheet command's own renderer, drawn as the Glyphs tab draws
// glyphs, with the characters the fonts lack named below them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/rgba_picture.h"
#include "pipeline/preview/glyphs_view.h"
#include "pipeline/picture_palette.h"
#include "pipeline/sheet_command.h"
#include "platform/result.h"

namespace cutimage {

class FontPreview final : public GlyphsView {
 public:
  // A cell a character, in sheet order, in the palette's colours (greys without one).
  FontPreview(const SheetRender& render, int bits, const PicturePalette& palette);
  FontPreview(const FontPreview&) = delete;  // the picture points into the codes
  FontPreview& operator=(const FontPreview&) = delete;

  // "95 glyphs of 10 x 19 pixels at 1 bit", the characters no font has, and a line
  // when greys are drawn for want of a palette.
  std::string Summary() const;

 private:
  std::vector<uint8_t> codes_;  // every cell's pixel codes, a byte each
  std::vector<char32_t> missing_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int bits_ = 1;
  std::string paletteNote_;
};

// A line of text as the camera's screen shows it: drawn from the sheet in memory by
// the device's text drawer (proportional, kerned), in the palette's colours, alone
// or over a copy of a picture.
struct SampleLine {
  RgbaPicture picture;
  std::vector<std::string> notes;  // what the sheet lacks of the text, and what is drawn instead
};

// The sample line text drawn with the sheet of render at bits, onto a copy of the
// PNG picture at picturePath (code 0 transparent, its top left corner at the
// picture's) or alone on code 0's colour; the refusal says why none is drawn (a
// picture that cannot be read, a text the sheet draws nothing of).
Result<SampleLine> DrawSampleLine(const SheetRender& render, int bits, const PicturePalette& palette,
                                  const std::string& text, const std::string& picturePath);

// The name of the font in the file at path and the sizes it can be drawn at:
// "DejaVu Sans Book: any size", "Fixed Regular: 13, 15 px", with a legacy encoding's
// codes ("Song ti Medium: 16 px; 7614 codes in GB2312, 169 without a Unicode
// character"); or why it cannot be read. encoding: of a BDF or PCF font, instead of
// its registry's.
std::string DescribeFontFile(const std::string& path, const std::string& encoding = "");

}  // namespace cutimage
