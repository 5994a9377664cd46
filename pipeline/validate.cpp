#include "pipeline/validate.h"

#include <cstdio>

#include "platform/controls.h"
#include "platform/text_fields.h"

namespace cutimage {
namespace {

std::string Format(const char* format, int32_t a, int32_t b, int32_t c = 0, int32_t d = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

}  // namespace

bool ValidateCutParams(CutState& state) {
  Window& window = state.window();
  auto readBox = [&](int id) { return ReadDialogInt(window.GetText(id)); };
  state.FontHeight = readBox(control::kFontHeightBox);
  state.FontWidth = readBox(control::kFontWidthBox);
  state.ColNum = readBox(control::kColNumBox);
  state.RowNum = readBox(control::kRowNumBox);
  state.OffsetX = readBox(control::kOffsetXBox);
  state.OffsetY = readBox(control::kOffsetYBox);

  if (ReadBmp16Headers(window, state.SourcePath, state.FileHeader, state.InfoHeader) != HeaderRead::Ok) return false;
  const int32_t width = state.InfoHeader.biWidth;
  const int32_t height = state.InfoHeader.biHeight;

  if (state.ColNum < 1 || state.RowNum < 1 || state.FontWidth < 1 || state.FontHeight < 1 || state.OffsetX < 0 ||
      state.OffsetY < 0) {
    ShowMessage(window, "Please input valid num:\nXNUM(>0)  YNUM>0  FontWidht>0,FontHeight>0");
    return false;
  }
  if (state.OffsetX % 2 != 0) {
    ShowMessage(window, "Offset X must be multiple of 2");
    return false;
  }
  if (state.FontWidth >= 256 || state.FontHeight >= 256) {
    ShowMessage(window, "Font Width and Font Height must be less than 256!");
    return false;
  }
  if (state.FontWidth > width || state.FontHeight > height || state.OffsetX > width || state.OffsetY > height) {
    ShowMessage(window, Format("Please input valid num:\n FontWidth<= %d,FontHeight<=%d\n OffsetX<=%d,OffsetY<=%d",
                               width, height, width, height));
    return false;
  }
  // 64-bit sums: no typed value can make a product wrap around and pass.
  if (int64_t{state.FontWidth} * state.ColNum + state.OffsetX > width ||
      int64_t{state.FontHeight} * state.RowNum + state.OffsetY > height) {
    ShowMessage(window,
                Format("Please input valid num:\n (FontWidth * XNUM+OffsetX)<= %d,(FontHeight * YNUM+OffsetY)<=%d",
                       width, height));
    return false;
  }
  return true;
}

}  // namespace cutimage
