// UTF-8 inside the program, UTF-16 at the Windows calls.
#pragma once

#ifdef _WIN32

#include <optional>
#include <string>
#include <string_view>

namespace cutimage {

// Invalid UTF-8 becomes U+FFFD, which names no file, so a broken name fails to open.
std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

// Whether text is well-formed UTF-8 (plain ASCII is).
bool IsUtf8(std::string_view text);

// text in the ANSI code page (what a Windows editor saves by default) as UTF-8.
std::string Utf8FromAnsi(std::string_view text);

// text as the ANSI code page has it; nothing when a character has no exact form there.
std::optional<std::string> AnsiFromUtf8(std::string_view utf8);

}  // namespace cutimage

#endif
