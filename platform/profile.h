// INI profile reads: the integer and string keys of a configuration file.
//
// The default is returned when the file, the section or the key is missing.
// Section and key names are compared without regard to case; when a section or a
// key appears twice, the first one wins. Values are trimmed; lines may end in
// CR LF or LF; lines starting with ';' or '#' are comments; a UTF-8 byte order mark
// at the start is skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cutimage {

// An integer value is an optional sign and decimal digits at its start; the text
// after them is ignored ("+65280 ; green" reads 65280, "0x1F" reads 0). A value with
// no digits at its start gives the default. Larger values keep their low 32 bits.
int32_t GetProfileInt(const std::string& iniPath, std::string_view section, std::string_view key,
                      int32_t defaultValue);

// A string value, at most maxChars characters long. One pair of double quotes
// around the whole value is removed. On Windows a value that is not UTF-8 is taken
// to be in the ANSI code page and returned as UTF-8.
std::string GetProfileString(const std::string& iniPath, std::string_view section, std::string_view key,
                             const std::string& defaultValue, size_t maxChars = 255);

// Whether the file exists and has the section (with keys or not).
bool HasProfileSection(const std::string& iniPath, std::string_view section);

// Why the file at iniPath, which exists, gives no settings: it is a folder, cannot
// be read, or holds NUL bytes (saved as UTF-16, or no text at all). Nothing when
// it is missing (the defaults are meant) or readable text.
std::optional<std::string> ProfileFileProblem(const std::string& iniPath);

// The parsing alone, on the text of a file (for tests and fuzzing).
bool FindProfileSection(std::string_view iniText, std::string_view section);
bool FindProfileValue(std::string_view iniText, std::string_view section, std::string_view key,
                      std::string_view& value);
bool ParseProfileInt(std::string_view value, int32_t& result);

}  // namespace cutimage
