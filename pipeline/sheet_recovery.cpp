/*
 * Builds and reads a sheet's recovery file: the two places it can go, the text header written
 * before the bitmap, the decoding of both, and the local-time text shown when a recovery is
 * offered. EncodeRecoveryHeader writes three lines and a blank line. DecodeRecoveryHeader looks
 * for that blank line only within the first kLongestRecoveryHeader bytes, insists on exactly those
 * three lines and parses their numbers strictly. DecodeRecovery then cuts the header off and
 * passes the rest to DecodeBmp16. PathHash keeps state-folder names apart for sheets of one name
 * in different folders.
 */
#include "pipeline/sheet_recovery.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/paths.h"
#include "platform/state_folder.h"

namespace cutimage {
namespace {

// The count and order match the grid line EncodeRecoveryHeader writes: FontWidth FontHeight ColNum
// RowNum OffsetX OffsetY.
constexpr size_t kGridNumbers = 6;

// FNV-1a: a short, stable name for a path, the same on every system.
uint64_t PathHash(std::string_view path) {
  // The 64-bit FNV offset basis and prime. Unsigned multiplication wraps modulo 2^64 by rule, and
  // each char is cast to unsigned char, so UTF-8 bytes above 0x7F hash the same whether char is
  // signed or not.
  uint64_t hash = 14695981039346656037ull;
  for (char c : path) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// "NAME N1 N2 ...": count whole numbers of 64 bits after the name.
std::optional<std::vector<int64_t>> ReadNumbers(std::string_view line, std::string_view name, size_t count) {
  // Only a prefix is matched here; "writtenX 5" still fails, because the loop below demands a
  // space before each number.
  if (line.substr(0, name.size()) != name) return std::nullopt;
  line.remove_prefix(name.size());
  std::vector<int64_t> numbers;
  while (!line.empty()) {
    // Exactly one space before each number: a double space or a trailing space leaves a number
    // with no digits, which fails.
    if (line.front() != ' ') return std::nullopt;
    line.remove_prefix(1);
    const bool negative = !line.empty() && line.front() == '-';
    if (negative) line.remove_prefix(1);
    size_t digits = 0;
    int64_t number = 0;
    // At most 18 digits, so 999999999999999999 cannot overflow int64. A nineteenth digit is then
    // left at the front of the line, where a space is required, so the line fails.
    while (digits < line.size() && digits < 18 && line[digits] >= '0' && line[digits] <= '9') {
      number = number * 10 + (line[digits++] - '0');
    }
    if (digits == 0) return std::nullopt;
    numbers.push_back(negative ? -number : number);
    line.remove_prefix(digits);
  }
  // Too few or too many numbers both fail; "grid 16 16 16 6 0" has five.
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// The grid fields are int32_t. Without this check a value such as 3000000000 would be accepted and
// then truncated by the casts below.
bool FitsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// For "fonts/glyphs.bmp" this gives "fonts/.glyphs.bmp.cutimage-recovery". With no separator in
// the path, the bare dotted name is returned, relative to the current folder.
std::string RecoveryPathBeside(const std::string& sheetPath) {
  const std::string name = "." + FileNamePart(sheetPath) + kRecoverySuffix;
  const size_t separator = LastSeparator(sheetPath);
  return separator == std::string::npos ? name : sheetPath.substr(0, separator + 1) + name;
}

// The hash is taken of the absolute path and printed as 16 zero-padded lowercase hex digits. The
// buffer of 17 holds those digits and the terminating NUL.
std::string RecoveryPathInStateFolder(const std::string& sheetPath) {
  const std::string folder = UserStateFolder();
  if (folder.empty()) return "";
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PathHash(AbsolutePath(sheetPath))));
  return JoinPath(folder, FileNamePart(sheetPath) + "-" + hash + kRecoverySuffix);
}

// The time is truncated to whole seconds. For the grid {16,16,16,6,0,0} the last line is "grid 16
// 16 16 6 0 0", followed by the empty line that ends the header.
std::string EncodeRecoveryHeader(WallTime written, const SheetGrid& grid) {
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count();
  std::string header = std::string(kRecoveryFirstLine) + "\n";
  header += "written " + std::to_string(seconds) + "\n";
  header += "grid";
  for (int32_t number : {grid.FontWidth, grid.FontHeight, grid.ColNum, grid.RowNum, grid.OffsetX, grid.OffsetY}) {
    header += " " + std::to_string(number);
  }
  return header + "\n\n";
}

Result<RecoveryHeader> DecodeRecoveryHeader(std::span<const uint8_t> fileStart, const std::string& name) {
  // The view is capped at kLongestRecoveryHeader bytes, so a header whose blank line comes later
  // counts as damaged rather than being searched for across the bitmap.
  const std::string_view text(reinterpret_cast<const char*>(fileStart.data()),
                              std::min(fileStart.size(), kLongestRecoveryHeader));
  auto damaged = [&](const std::string& reason) { return Fail(name + ": a damaged recovery file: " + reason); };
  const size_t end = text.find("\n\n");
  if (end == std::string_view::npos) return damaged("its header does not end");
  std::array<std::string_view, 3> lines;
  size_t at = 0;
  // Takes the first three lines. The check below that the third line ends at end + 1 rejects a
  // header with fewer or more lines. For example, "A\nB\n\n" makes the third line empty and at 5,
  // while end + 1 is 4.
  for (std::string_view& line : lines) {
    const size_t lineEnd = text.find('\n', at);
    line = text.substr(at, lineEnd - at);
    at = lineEnd + 1;
  }
  if (lines[0] != kRecoveryFirstLine || at != end + 1) return damaged("its header is not that of version 1");
  const std::optional<std::vector<int64_t>> written = ReadNumbers(lines[1], "written", 1);
  const std::optional<std::vector<int64_t>> grid = ReadNumbers(lines[2], "grid", kGridNumbers);
  if (!written) return damaged("no time it was written");
  if (!grid || !std::all_of(grid->begin(), grid->end(), FitsInt32)) return damaged("no grid of six numbers");
  RecoveryHeader header;
  header.written = WallTime(std::chrono::seconds((*written)[0]));
  header.grid = {int32_t((*grid)[0]), int32_t((*grid)[1]), int32_t((*grid)[2]),
                 int32_t((*grid)[3]), int32_t((*grid)[4]), int32_t((*grid)[5])};
  // end points at the first '\n' of the pair, so end + 2 is the offset of the bitmap's first byte.
  header.bytes = end + 2;
  return header;
}

Result<SheetRecovery> DecodeRecovery(std::vector<uint8_t>&& file, const std::string& name) {
  Result<RecoveryHeader> header = DecodeRecoveryHeader(file, name);
  if (!header) return Fail(header.error());
  // After the erase, the vector starts with the bitmap's own header, as DecodeBmp16 expects. Its
  // errors are then prefixed with this file's name, since it is given none.
  file.erase(file.begin(), file.begin() + ptrdiff_t(header->bytes));
  Result<Bmp16Image> bitmap = DecodeBmp16(std::move(file), "");
  if (!bitmap) return Fail(name + ": a damaged recovery file: " + bitmap.error());
  return SheetRecovery{*header, std::move(*bitmap)};
}

std::string LocalTimeText(WallTime time) {
  // Each platform's reentrant localtime is used, and their argument orders differ. The 32-byte
  // buffer is ample for the 16 characters of "YYYY-MM-DD HH:MM".
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace cutimage
