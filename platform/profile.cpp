/*
 * Reads settings from INI text. Each public call reads the whole file anew, drops a UTF-8 byte
 * order mark, and scans it line by line, skipping blank and comment lines. FindProfileValue tracks
 * whether it is before or inside the first matching section and returns the first matching key as
 * a view into the text, which must outlive it. GetProfileInt and GetProfileString turn that view
 * into a number or a trimmed, unquoted, capped string, falling back to the default on any miss.
 */
#include "platform/profile.h"

#include <cerrno>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_system.h"
#ifdef _WIN32
#include "platform/wide_text.h"
#endif

namespace cutimage {
namespace {

// Windows editors may start a UTF-8 file with this mark.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Newline is not blank here: TakeLine splits on it, and the CR of a CR LF end is trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// ASCII only, so names with other letters match only when their bytes are equal.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool ReadIniText(const std::string& iniPath, std::string& text) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(iniPath, bytes) != ReadStatus::Ok) return false;
  text.assign(bytes.begin(), bytes.end());
  return true;
}

// The next line of text without its end, trimmed; text keeps what follows it.
std::string_view TakeLine(std::string_view& text) {
  const size_t end = text.find('\n');
  const std::string_view line = Trim(text.substr(0, end));
  // A last line without a newline consumes the rest, which ends the caller's loop.
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

bool IsComment(std::string_view line) { return line.empty() || line.front() == ';' || line.front() == '#'; }

// The name of a section line "[NAME]", or false for any other line.
bool SectionName(std::string_view line, std::string_view& name) {
  if (line.empty() || line.front() != '[') return false;
  const size_t close = line.find(']');
  // A missing ']' takes the rest of the line as the name: "[Main" names Main.
  name = Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
  return true;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  return text;
}

}  // namespace

bool FindProfileSection(std::string_view iniText, std::string_view section) {
  iniText = WithoutByteOrderMark(iniText);
  while (!iniText.empty()) {
    const std::string_view line = TakeLine(iniText);
    std::string_view name;
    if (!IsComment(line) && SectionName(line, name) && EqualsIgnoringCase(name, section)) return true;
  }
  return false;
}

bool FindProfileValue(std::string_view iniText, std::string_view section, std::string_view key,
                      std::string_view& value) {
  enum class Place { BeforeSection, InSection, AfterSection } place = Place::BeforeSection;
  iniText = WithoutByteOrderMark(iniText);
  while (!iniText.empty()) {
    const std::string_view line = TakeLine(iniText);
    if (IsComment(line)) continue;
    std::string_view name;
    if (SectionName(line, name)) {
      if (place == Place::InSection) return false;  // only the first matching section counts
      if (EqualsIgnoringCase(name, section)) place = Place::InSection;
      continue;
    }
    if (place != Place::InSection) continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // The key is what precedes the first '=', so "a = b = c" gives key a and value "b = c".
    if (EqualsIgnoringCase(Trim(line.substr(0, equals)), key)) {
      value = Trim(line.substr(equals + 1));
      return true;
    }
  }
  return false;
}

bool ParseProfileInt(std::string_view value, int32_t& result) {
  size_t i = 0;
  bool negative = false;
  // Example: "-12x" sets negative, reads 1 and 2, stops at x, and gives -12.
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  if (i >= value.size() || value[i] < '0' || value[i] > '9') return false;
  uint32_t magnitude = 0;  // wraps modulo 2^32: the low 32 bits are kept
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    magnitude = magnitude * 10u + static_cast<uint32_t>(value[i] - '0');
  }
  // Negating in unsigned arithmetic keeps the two's complement bits: "-2147483648" gives magnitude
  // 2^31, which casts to INT32_MIN.
  if (negative) magnitude = 0u - magnitude;
  result = static_cast<int32_t>(magnitude);
  return true;
}

int32_t GetProfileInt(const std::string& iniPath, std::string_view section, std::string_view key,
                      int32_t defaultValue) {
  std::string text;
  std::string_view value;
  int32_t result = 0;
  // Any of the three steps failing, including a value with no leading digit, gives the default.
  if (ReadIniText(iniPath, text) && FindProfileValue(text, section, key, value) && ParseProfileInt(value, result)) {
    return result;
  }
  return defaultValue;
}

std::optional<std::string> ProfileFileProblem(const std::string& iniPath) {
  const std::optional<FileFacts> facts = StatFile(iniPath);
  if (!facts) return std::nullopt;
  if (facts->folder) return "it is a folder";
  std::vector<uint8_t> bytes;
  // errno is cleared so that a failure which sets none reports EIO instead of a stale number.
  errno = 0;
  if (ReadWholeFile(iniPath, bytes) != ReadStatus::Ok) return FileErrorText(errno != 0 ? errno : EIO);
  for (uint8_t byte : bytes) {
    // A single NUL anywhere is enough; UTF-16 text of ASCII characters has one in every character.
    if (byte == 0) return "it holds NUL bytes, so it is no text the settings can be read from (save it as UTF-8)";
  }
  return std::nullopt;
}

bool HasProfileSection(const std::string& iniPath, std::string_view section) {
  std::string text;
  return ReadIniText(iniPath, text) && FindProfileSection(text, section);
}

std::string GetProfileString(const std::string& iniPath, std::string_view section, std::string_view key,
                             const std::string& defaultValue, size_t maxChars) {
  std::string text;
  std::string_view value;
  if (!ReadIniText(iniPath, text) || !FindProfileValue(text, section, key, value)) {
    // The default is capped to maxChars as well, so callers get the same limit either way.
    return defaultValue.substr(0, maxChars);
  }
  // Quotes are removed before the cap, so maxChars counts only what lies inside them.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  value = value.substr(0, maxChars);
#ifdef _WIN32
  // Names inside the program are UTF-8; a file saved in the ANSI code page is read in it.
  if (!IsUtf8(value)) return Utf8FromAnsi(value);
#endif
  return std::string(value);
}

}  // namespace cutimage
