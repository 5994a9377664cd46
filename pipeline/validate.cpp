/*
 * Moves a CutRequest between the main window's controls and checks it against the source bitmap's
 * header. ReadCutRequest and WriteCutRequest mirror each other for the six numbers and the bit
 * depth; only reading touches Compress. ValidateCutParams returns the first failing check in a
 * fixed order, and GlyphGridRectangle relies on that check having passed.
 */
#include "pipeline/validate.h"

#include <cstdio>
#include <string>
#include <utility>

#include "fontdata/font_header.h"
#include "platform/controls.h"
#include "platform/text_fields.h"

namespace cutimage {
namespace {

// Formats into a 256-byte buffer, which snprintf truncates rather than overruns. Callers with
// fewer %d conversions leave the defaulted trailing arguments unused.
std::string Format(const char* format, int32_t a, int32_t b, int32_t c = 0, int32_t d = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// Checked in the order 4, 2, 1. The fallback matches CutRequest's default of 4.
int BitDepthFromWindow(Window& window) {
  if (window.IsChecked(control::k4BitsRadio)) return 4;
  if (window.IsChecked(control::k2BitsRadio)) return 2;
  if (window.IsChecked(control::k1BitRadio)) return 1;
  return 4;  // the window never lets all three be clear
}

}  // namespace

CutRequest ReadCutRequest(Window& window) {
  auto readBox = [&](int id) { return ReadDialogInt(window.GetText(id)); };
  CutRequest request;
  request.Grid.FontHeight = readBox(control::kFontHeightBox);
  request.Grid.FontWidth = readBox(control::kFontWidthBox);
  request.Grid.ColNum = readBox(control::kColNumBox);
  request.Grid.RowNum = readBox(control::kRowNumBox);
  request.OffsetX = readBox(control::kOffsetXBox);
  request.OffsetY = readBox(control::kOffsetYBox);
  request.Bits = BitDepthFromWindow(window);
  request.Compress = window.IsChecked(control::kCompressCheck);
  return request;
}

void WriteCutRequest(Window& window, const CutRequest& request) {
  const std::pair<int, int32_t> boxes[] = {{control::kFontWidthBox, request.Grid.FontWidth},
                                           {control::kFontHeightBox, request.Grid.FontHeight},
                                           {control::kColNumBox, request.Grid.ColNum},
                                           {control::kRowNumBox, request.Grid.RowNum},
                                           {control::kOffsetXBox, request.OffsetX},
                                           {control::kOffsetYBox, request.OffsetY}};
  for (const auto& [box, value] : boxes) window.SetText(box, std::to_string(value));
  // Each button is set, not only the matching one. A Bits of 1, 2 or 4 leaves exactly one checked;
  // any other value clears all three, which reading back turns into 4.
  window.SetChecked(control::k4BitsRadio, request.Bits == 4);
  window.SetChecked(control::k2BitsRadio, request.Bits == 2);
  window.SetChecked(control::k1BitRadio, request.Bits == 1);
}

Status ValidateCutParams(const CutRequest& request, const BmpInfoHeader& source) {
  const GlyphGrid& grid = request.Grid;
  const int32_t width = source.biWidth;
  const int32_t height = source.biHeight;
  if (grid.ColNum < 1 || grid.RowNum < 1 || grid.FontWidth < 1 || grid.FontHeight < 1 || request.OffsetX < 0 ||
      request.OffsetY < 0) {
    return Fail("Please input valid num:\nXNUM(>0)  YNUM>0  FontWidht>0,FontHeight>0");
  }
  // Pixels are read two to a byte: the grid starts on a byte.
  if (request.OffsetX % 2 != 0) return Fail("Offset X must be multiple of 2");
  // Glyph size is checked before fitting in the source, so a huge FontWidth gets the format's
  // message first.
  if (grid.FontWidth > kMaxGlyphSize || grid.FontHeight > kMaxGlyphSize) {
    return Fail("Font Width and Font Height must be less than 256!");
  }
  // Each value is checked alone against the source. With a source 128 wide, FontWidth 200 fails
  // here before the sums are tried.
  if (grid.FontWidth > width || grid.FontHeight > height || request.OffsetX > width || request.OffsetY > height) {
    return Fail(Format("Please input valid num:\n FontWidth<= %d,FontHeight<=%d\n OffsetX<=%d,OffsetY<=%d", width,
                       height, width, height));
  }
  // 64-bit sums: no typed value can make a product wrap around and pass. A
  // negative height (rows stored top-down) fails here or above.
  if (int64_t{grid.FontWidth} * grid.ColNum + request.OffsetX > width ||
      int64_t{grid.FontHeight} * grid.RowNum + request.OffsetY > height) {
    // For example, with width 256, FontWidth 16, ColNum 16 and OffsetX 2, the row spans 258 and
    // fails.
    return Fail(Format("Please input valid num:\n (FontWidth * XNUM+OffsetX)<= %d,(FontHeight * YNUM+OffsetY)<=%d",
                       width, height));
  }
  // Everything checked so far has passed; the result of CheckGlyphCount decides.
  return CheckGlyphCount(grid);
}

CutRectangle GlyphGridRectangle(const CutRequest& request) {
  const GlyphGrid& grid = request.Grid;
  // These products are taken in int32. After ValidateCutParams they are at most the source's width
  // and height, so they cannot wrap.
  return {request.OffsetX, request.OffsetY, grid.FontWidth * grid.ColNum, grid.FontHeight * grid.RowNum};
}

}  // namespace cutimage
