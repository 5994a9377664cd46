// The INI reader: the input is a CutImage.ini. Its palette and download keys are
// looked up with the text parser, and now and then read from the file the way the
// commands read them; both must agree. Every value found must be a trimmed piece of
// one line of the text, and integers read like strtoll's low 32 bits.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "image/palette.h"
#include "platform/profile.h"

using namespace cutimage;

namespace {

// Newline is left out on purpose: a value never spans lines, which Find checks on its own.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Returns nothing when FindProfileValue finds no key; a found value must point into the text
// itself, not into a copy, and must be one trimmed line.
std::optional<std::string_view> Find(std::string_view text, std::string_view section, std::string_view key) {
  std::string_view value;
  if (!FindProfileValue(text, section, key, value)) return std::nullopt;
  FUZZ_CHECK(value.data() >= text.data() && value.data() + value.size() <= text.data() + text.size(),
             "the value lies within the text");
  FUZZ_CHECK(value.find('\n') == std::string_view::npos, "the value stays on its line");
  FUZZ_CHECK(value.empty() || (!IsBlank(value.front()) && !IsBlank(value.back())),
             "the value is trimmed: \"" + std::string(value) + "\"");
  return value;
}

// A sign and up to 18 digits, read with strtoll, keeping the low 32 bits.
void CheckInt(std::string_view value, bool parsed, int32_t result) {
  // digits starts past an optional sign, and signLength remembers it, so a lone "-" counts as no
  // digits: for "-12x" signLength is 1, digits ends at 3, and strtoll reads "-12".
  size_t digits = value.size() > 0 && (value[0] == '+' || value[0] == '-') ? 1 : 0;
  const size_t signLength = digits;
  while (digits < value.size() && value[digits] >= '0' && value[digits] <= '9') ++digits;
  FUZZ_CHECK(parsed == (digits > signLength), "a value is an integer when digits start it");
  // More than 18 digits could overflow long long, so such values are only checked for being
  // parsed.
  if (!parsed || digits - signLength > 18) return;
  const long long expected = std::strtoll(std::string(value.substr(0, digits)).c_str(), nullptr, 10);
  // Only the low 32 bits count: "4294967297" must read as 1.
  FUZZ_CHECK(result == static_cast<int32_t>(static_cast<uint32_t>(expected)),
             "\"" + std::string(value) + "\" reads " + std::to_string(result));
}

// The default stands both when the key is missing and when its value does not start with digits.
int32_t ExpectedInt(std::string_view text, std::string_view section, std::string_view key, int32_t defaultValue) {
  const std::optional<std::string_view> value = Find(text, section, key);
  if (!value) return defaultValue;
  int32_t result = 0;
  const bool parsed = ParseProfileInt(*value, result);
  CheckInt(*value, parsed, result);
  return parsed ? result : defaultValue;
}

std::string ExpectedString(std::string_view text, std::string_view section, std::string_view key) {
  std::optional<std::string_view> value = Find(text, section, key);
  if (!value) return "default";
  // One pair of surrounding quotes is stripped only when both are there, so a lone "\"" stays; the
  // result is then cut to 255 characters.
  if (value->size() >= 2 && value->front() == '"' && value->back() == '"') value = value->substr(1, value->size() - 2);
  return std::string(value->substr(0, 255));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Palette16 expectedPalette;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    // Entries below 10 get a leading zero: entry 3 reads COLOR03, entry 12 reads COLOR12.
    const std::string key = (entry < 10 ? "COLOR0" : "COLOR") + std::to_string(entry);
    const auto value = static_cast<uint32_t>(ExpectedInt(text, kPaletteSection, key, kDefaultPaletteColor));
    // The low byte is the first channel, then the next two; the top byte is dropped, so 0x00FF8040
    // gives 0x40, 0x80, 0xFF.
    expectedPalette.Set(entry, value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
  }
  const int32_t expectedFlag = ExpectedInt(text, kPaletteSection, "Flag", 0);
  // The download keys checked are File0/Add0, File1/Add1 and File26/Add26.
  const char* const numbers[] = {"0", "1", "26"};
  std::string expectedFiles[3];
  int32_t expectedAdds[3];
  for (int i = 0; i < 3; ++i) {
    expectedFiles[i] = ExpectedString(text, "DownLoad", std::string("File") + numbers[i]);
    expectedAdds[i] = ExpectedInt(text, "DownLoad", std::string("Add") + numbers[i], -1);
  }
  // The expected values come from the text alone, before any file exists, so the file readers
  // cannot shape them.
  if (!fuzz::ThroughFiles(std::span<const uint8_t>(data, size))) return 0;

  const std::string& startDir = fuzz::ScratchDir();
  // The input is written where the loaders look for the INI under startDir, so they read exactly
  // these bytes.
  const std::string ini = ConfigFilePath(startDir);
  fuzz::WriteInputFile(ini, std::span<const uint8_t>(data, size));
  FUZZ_CHECK(LoadPaletteConfig(startDir) == expectedPalette, "the palette is read as the text says");
  FUZZ_CHECK(ReadPaletteFlag(startDir) == expectedFlag, "Flag is read as the text says");
  for (int i = 0; i < 3; ++i) {
    const std::string file = std::string("File") + numbers[i];
    const std::string add = std::string("Add") + numbers[i];
    FUZZ_CHECK(GetProfileString(ini, "DownLoad", file, "default") == expectedFiles[i], file + " is read as the text says");
    FUZZ_CHECK(GetProfileInt(ini, "DownLoad", add, -1) == expectedAdds[i], add + " is read as the text says");
  }
  return 0;
}
