// The clipboard as text, so that a front end can put it on the platform's clipboard
// and paste it into another sheet, another window or another program of ours:
//
//   cutimage-clipboard 1
//   size 8 4
//   cells 4 4 2 1
//   00F00000
//   0F0F0000
//   F000F000
//   00000000
//
// The first line names the format and its version. "size WIDTH HEIGHT" gives the
// pixels; "cells CELLWIDTH CELLHEIGHT COLUMNS ROWS", only for pixels copied from
// cells, says which cells they were (their sizes times their counts are the size).
// Then HEIGHT rows of WIDTH hexadecimal digits, one a pixel (its colour index 0 to
// F, either case), from the top. Lines end with LF or CR LF; blank lines at the end
// are passed over.
#pragma once

#include <string>
#include <string_view>

#include "edit/clipboard.h"
#include "platform/result.h"

namespace cutimage {

inline constexpr const char* kClipboardTextFirstLine = "cutimage-clipboard 1";

std::string ClipboardText(const SheetClipboard& clipboard);

// Refused, with a message that names the line: another first line, a size or cells
// line that is malformed or disagrees, a row of another length or with a character
// other than a hexadecimal digit, fewer or more rows than the size says.
Result<SheetClipboard> ParseClipboardText(std::string_view text);

}  // namespace cutimage
