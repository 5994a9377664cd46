/*
 * Writes a SheetClipboard as the text format of clipboard_text.h and reads it back. ClipboardText
 * emits the first line, the size line, a cells line for cells, then one hexadecimal digit per
 * pixel. ParseClipboardText splits the text with Lines and checks in order the first line, the
 * size line, an optional cells line, the row count and each row, refusing through Refusal with the
 * 1-based line number. Every number is bounded by kMaxSheetSide and the pixel total by
 * kMaxSheetPixels before any memory is reserved.
 */
#include "edit/clipboard_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "edit/sheet_edit.h"

namespace cutimage {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// The text's lines, each without its line end.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size();) {
    // find gives npos after the last line end, so min lets the last line run to the text's end; at
    // then passes the size and the loop stops. "a\nb" gives "a" and "b", and "a\n" gives "a"
    // alone.
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    // Removing a trailing CR lets CR LF line ends read the same as LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

Failure Refusal(size_t lineNumber, const std::string& reason) {
  return Fail("The clipboard's text is damaged on line " + std::to_string(lineNumber) + ": " + reason);
}

// "NAME N1 N2 ...": the numbers, each 1 to limit; nothing when the line is not that.
std::optional<std::vector<int32_t>> ReadNumbersLine(std::string_view line, std::string_view name, size_t count,
                                                    int32_t limit) {
  // The name must be followed by a space or nothing: "sizes 1 2" leaves "s 1 2", whose first
  // character is not a space, and is refused.
  if (line.substr(0, name.size()) != name) return std::nullopt;
  line.remove_prefix(name.size());
  std::vector<int32_t> numbers;
  while (!line.empty()) {
    if (line.front() != ' ') return std::nullopt;
    line.remove_prefix(1);
    int64_t number = 0;
    size_t digits = 0;
    // Accumulation stops once number passes limit, so a long run of digits cannot overflow; the
    // check below then refuses it. Leading zeros are accepted, "007" reading as 7.
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9' && number <= limit) {
      number = number * 10 + (line[digits] - '0');
      ++digits;
    }
    if (digits == 0 || number < 1 || number > limit) return std::nullopt;
    numbers.push_back(int32_t(number));
    line.remove_prefix(digits);
  }
  // Too few or too many numbers are refused as well.
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A character as a message shows it: a printable one quoted, any other by its byte.
std::string CharacterName(char c) {
  // Space, control characters and any byte outside 0x21 to 0x7E are shown by value, for example a
  // tab as "the byte 0x09".
  if (c > ' ' && c < 0x7F) return "\"" + std::string(1, c) + "\"";
  const char* const hex = kDigits;
  const auto byte = static_cast<unsigned char>(c);
  return std::string("the byte 0x") + hex[byte >> 4] + hex[byte & 0x0F];
}

}  // namespace

std::string ClipboardText(const SheetClipboard& clipboard) {
  std::string text = std::string(kClipboardTextFirstLine) + "\n";
  text += "size " + std::to_string(clipboard.width) + " " + std::to_string(clipboard.height) + "\n";
  if (clipboard.IsCells()) {
    text += "cells " + std::to_string(clipboard.cellWidth) + " " + std::to_string(clipboard.cellHeight) + " " +
            std::to_string(clipboard.columns) + " " + std::to_string(clipboard.rows) + "\n";
  }
  text.reserve(text.size() + clipboard.pixels.size() + size_t(clipboard.height));
  for (int32_t y = 0; y < clipboard.height; ++y) {
    // Only the low four bits of each index are written, one digit per pixel.
    for (int32_t x = 0; x < clipboard.width; ++x) text += kDigits[clipboard.At(x, y) & 0x0F];
    text += '\n';
  }
  return text;
}

Result<SheetClipboard> ParseClipboardText(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty() || lines[0] != kClipboardTextFirstLine) {
    return Fail(std::string("The clipboard holds no CutImage pixels: its text does not begin with \"") +
                kClipboardTextFirstLine + "\"");
  }
  SheetClipboard clipboard;
  const std::optional<std::vector<int32_t>> size =
      lines.size() > 1 ? ReadNumbersLine(lines[1], "size", 2, kMaxSheetSide) : std::nullopt;
  if (!size) {
    return Refusal(2, "a size line is \"size WIDTH HEIGHT\", each 1 to " + std::to_string(kMaxSheetSide));
  }
  clipboard.width = (*size)[0];
  clipboard.height = (*size)[1];
  // Each side is already at most kMaxSheetSide; the product is taken in 64 bits before comparing
  // with the total limit.
  if (int64_t{clipboard.width} * clipboard.height > kMaxSheetPixels) {
    return Refusal(2, "more than " + std::to_string(kMaxSheetPixels) + " pixels");
  }
  size_t next = 2;
  // Any line beginning with "cells" is taken as the cells line and must then parse; otherwise the
  // pixel rows begin on the third line.
  if (lines.size() > next && lines[next].substr(0, 5) == "cells") {
    const std::optional<std::vector<int32_t>> cells = ReadNumbersLine(lines[next], "cells", 4, kMaxSheetSide);
    if (!cells || int64_t{(*cells)[0]} * (*cells)[2] != clipboard.width ||
        int64_t{(*cells)[1]} * (*cells)[3] != clipboard.height) {
      return Refusal(next + 1,
                     "a cells line is \"cells CELLWIDTH CELLHEIGHT COLUMNS ROWS\", the cells making the size");
    }
    clipboard.cellWidth = (*cells)[0];
    clipboard.cellHeight = (*cells)[1];
    clipboard.columns = (*cells)[2];
    clipboard.rows = (*cells)[3];
    ++next;
  }
  // Trailing blank lines were removed by Lines, so every remaining line counts as a row; a wrong
  // count is reported on the last line.
  const size_t rows = lines.size() - next;
  if (rows != size_t(clipboard.height)) {
    return Refusal(lines.size(), std::to_string(rows) + (rows == 1 ? " row" : " rows") + " of pixels; the size says " +
                                     std::to_string(clipboard.height));
  }
  // Never more memory than the text's before its rows are read.
  clipboard.pixels.reserve(std::min(size_t(clipboard.width) * size_t(clipboard.height), text.size()));
  for (size_t i = next; i < lines.size(); ++i) {
    const std::string_view row = lines[i];
    if (row.size() != size_t(clipboard.width)) {
      return Refusal(i + 1, std::to_string(row.size()) + " pixels; the size says " + std::to_string(clipboard.width) +
                                " a row");
    }
    for (char c : row) {
      const int value = DigitValue(c);
      // DigitValue accepts both cases; any other character refuses the row, naming it.
      if (value < 0) return Refusal(i + 1, CharacterName(c) + " is no colour index 0 to F");
      clipboard.pixels.push_back(uint8_t(value));
    }
  }
  return clipboard;
}

}  // namespace cutimage
