/*
 * Builds and recognises the names of a cut's outputs: the base path of a source, the numbered font
 * data and C source names built on it, and the target bitmap's name. Matching runs the other way,
 * telling a source's own numbered files and left-over scratch files from those of other sources.
 * It also reads a file number back from a C source path, and asks the disk whether a chosen file
 * belongs to a series.
 */
#include "pipeline/font_file_names.h"

#include <cstdio>
#include <cstring>

#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text_fields.h"

namespace cutimage {
namespace {

constexpr const char* kTargetBmpPrefix = "Tar";
constexpr int kFirstSeriesFollower = 1;  // the file whose presence makes a series

// Only the last dot counts: "a.b.bmp" gives "a.b", and a name without a dot is kept whole.
std::string Stem(const std::string& fileName) {
  size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// The length of a numbered name's tail: three digits and the extension.
size_t NumberedTailLength(const char* extension) { return kFileNumberDigits + std::strlen(extension); }

}  // namespace

// Stem sees the file name alone, so a dot in a folder name never cuts the path: "dir.v/font.bmp"
// gives "dir.v/font".
std::string BinBase(const std::string& sourcePath) {
  size_t separator = LastSeparator(sourcePath);
  if (separator == std::string::npos) return Stem(sourcePath);
  return sourcePath.substr(0, separator + 1) + Stem(sourcePath.substr(separator + 1));
}

std::string NumberedFileName(const std::string& binBase, int fileNumber, const char* extension) {
  char number[16];
  // "%03d" pads to at least three digits: 7 gives "007", while 1000 prints all four.
  std::snprintf(number, sizeof number, "%03d", fileNumber);
  return binBase + number + extension;
}

std::string TargetBmpName(const std::string& sourceName) { return kTargetBmpPrefix + sourceName; }

bool IsFontFileOf(std::string_view name, std::string_view stem) {
  // The length test rejects any longer run of digits: with stem "font", "font012.bin" has 11
  // characters but "font2000.bin" has 12.
  if (name.size() != stem.size() + NumberedTailLength(kBinExtension) || !name.starts_with(stem) ||
      !name.ends_with(kBinExtension)) {
    return false;
  }
  for (size_t i = 0; i < kFileNumberDigits; ++i) {
    if (!IsDecimalDigit(name[stem.size() + i])) return false;
  }
  return true;
}

bool IsScratchFileOf(std::string_view name, std::string_view stem, std::string_view targetName) {
  if (!name.ends_with(kScratchSuffix)) return false;
  const std::string_view finalName = name.substr(0, name.size() - std::strlen(kScratchSuffix));
  // Accepts the target bitmap, a font data file, or a C source whose name with ".bin" in place of
  // ".c" is a font data file: "font012.c" is checked as "font012.bin".
  if (finalName == targetName || IsFontFileOf(finalName, stem)) return true;
  if (!finalName.ends_with(kCSourceExtension)) return false;
  const std::string_view numbered = finalName.substr(0, finalName.size() - std::strlen(kCSourceExtension));
  return IsFontFileOf(std::string(numbered) + kBinExtension, stem);
}

std::string CSourcePathFor(const std::string& binPath) {
  const size_t extension = std::strlen(kBinExtension);
  const size_t keep = binPath.size() >= extension ? binPath.size() - extension : 0;
  return binPath.substr(0, keep) + kCSourceExtension;
}

int32_t FileNumberFromCPath(const std::string& cPath) {
  // Leading blanks and one sign are skipped as "%d" does, and reading stops at the first
  // non-digit, so ".c" ends the number; a path under five characters is read whole.
  const size_t tail = NumberedTailLength(kCSourceExtension);
  const std::string field = cPath.substr(cPath.size() >= tail ? cPath.size() - tail : 0);
  size_t i = 0;
  while (i < field.size() && IsWhiteSpace(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  int32_t number = 0;  // five characters hold at most four digits: no overflow
  for (; i < field.size() && IsDecimalDigit(field[i]); ++i) number = number * 10 + (field[i] - '0');
  return negative ? -number : number;
}

bool InSeries(uint64_t filesInSeries) { return filesInSeries > 1; }

bool InSeriesOnDisk(const std::string& binPath) {
  const size_t tail = NumberedTailLength(kBinExtension);
  // "font012.bin" loses its seven-character tail to give "font", and the series holds when
  // "font001.bin" exists; the answer passes through InSeries so the cut and DeCompress share one
  // rule.
  const std::string base = binPath.substr(0, binPath.size() >= tail ? binPath.size() - tail : 0);
  const bool followerExists = FileExists(NumberedFileName(base, kFirstSeriesFollower, kBinExtension));
  return InSeries(followerExists ? kFirstSeriesFollower + 1 : 1);
}

}  // namespace cutimage
