// The sheet editor's clipboard as text, as another program or sheet may hand it
// over: an accepted text gives pixels of 0 to 15 of the size it says, and writes
// back to a text that reads to the same clipboard; pasted at a place the input's
// bytes pick, the sheet changes as a pixel-by-pixel reference says, and one undo
// puts it back. A refused text says it is the clipboard's.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "edit/clipboard.h"
#include "edit/clipboard_text.h"
#include "edit/sheet_edit.h"
#include "fuzz/fuzz_support.h"

using namespace cutimage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Result<SheetClipboard> parsed = ParseClipboardText(text);
  if (!parsed) {
    FUZZ_CHECK(parsed.error().starts_with("The clipboard"), "a refusal says what it is about: " + parsed.error());
    return 0;
  }
  const SheetClipboard& clipboard = *parsed;
  FUZZ_CHECK(clipboard.pixels.size() == size_t(clipboard.width) * size_t(clipboard.height), "the size it says");
  for (uint8_t pixel : clipboard.pixels) FUZZ_CHECK(pixel <= kHighestIndex, "indices 0 to 15");
  const Result<SheetClipboard> again = ParseClipboardText(ClipboardText(clipboard));
  FUZZ_CHECK(again && *again == clipboard, "the text written reads back to the same clipboard");

  // A sheet of 9 x 7 with cells of 3 x 3, and a place from the input's first bytes.
  constexpr int32_t kWidth = 9, kHeight = 7;
  std::vector<uint8_t> pixels(kWidth * kHeight);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i % 16);
  Result<SheetEdit> sheet = SheetEdit::Make(kWidth, kHeight, pixels, Palette16{}, {3, 3, 3, 2, 0, 0});
  FUZZ_CHECK(sheet.ok(), sheet.error());
  const PixelPoint at = {int32_t(size % 13) - 4, int32_t(size % 11) - 4};
  const Result<Redraw> pasted = PasteAt(*sheet, clipboard, at);
  FUZZ_CHECK(pasted.ok(), pasted.error());
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool covered = x >= at.x && x < at.x + clipboard.width && y >= at.y && y < at.y + clipboard.height;
      const uint8_t expected = covered ? clipboard.At(x - at.x, y - at.y) : pixels[size_t(y * kWidth + x)];
      FUZZ_CHECK(sheet->At(x, y) == expected,
                 "the pixel at (" + std::to_string(x) + ", " + std::to_string(y) + ") after the paste");
      if (sheet->At(x, y) != pixels[size_t(y * kWidth + x)]) FUZZ_CHECK(pasted->area.Contains({x, y}), "redrawn");
    }
  }
  sheet->Undo();
  FUZZ_CHECK(std::equal(pixels.begin(), pixels.end(), sheet->Pixels().begin()), "one undo puts the sheet back");

  const Result<Redraw> intoCell = PasteIntoCell(*sheet, clipboard, int64_t(size % 6));
  FUZZ_CHECK(intoCell.ok(), intoCell.error());
  sheet->Undo();
  FUZZ_CHECK(std::equal(pixels.begin(), pixels.end(), sheet->Pixels().begin()), "one undo puts the sheet back");
  return 0;
}
