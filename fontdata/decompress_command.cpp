/*
 * Backs the DeCompress button: the chosen file is decompressed in place, then its C source is
 * written under the same name with ".c", numbered from the characters before the extension.
 */
#include "fontdata/decompress_command.h"

#include <optional>

#include "fontdata/c_source.h"
#include "fontdata/nibble_rle.h"
#include "platform/file_chooser.h"
#include "platform/text_fields.h"

namespace cutimage {
namespace {

constexpr size_t kBinExtensionLength = 4;    // ".bin"
constexpr size_t kNumberFieldLength = 5;     // "003.c"

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string CSourcePathFor(const std::string& binPath) {
  // A path shorter than four characters keeps nothing; "menu012.bin" gives "menu012.c".
  const size_t keep = binPath.size() >= kBinExtensionLength ? binPath.size() - kBinExtensionLength : 0;
  return binPath.substr(0, keep) + ".c";
}

int32_t FileNumberFromCPath(const std::string& cPath) {
  const size_t start = cPath.size() >= kNumberFieldLength ? cPath.size() - kNumberFieldLength : 0;
  const std::string field = cPath.substr(start);
  size_t i = 0;
  while (i < field.size() && IsWhiteSpace(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  int32_t number = 0;  // five characters hold at most four digits: no overflow
  for (; i < field.size() && IsDigit(field[i]); ++i) number = number * 10 + (field[i] - '0');
  return negative ? -number : number;
}

bool RunDecompress(Window& window) {
  std::optional<std::string> binPath = ChooseFile(window, kFontFileFilter);
  if (!binPath) return false;
  if (!DecompressFontFile(window, *binPath)) return false;
  const std::string cPath = CSourcePathFor(*binPath);
  return EmitCSource(window, *binPath, cPath, FileNumberFromCPath(cPath));
}

}  // namespace cutimage
