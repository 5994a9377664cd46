// Text for the user on standard output and standard error. Texts inside the
// program are UTF-8: a Windows console gets them through its wide call, so that
// names in any script show as they are; a file or a pipe gets the UTF-8 bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cutimage {

// Writes text and a line end to stream (stdout or stderr) and flushes it.
void WriteLine(std::FILE* stream, std::string_view text);

// Writes text as it is, its own line ends and no more, and flushes it: for texts
// of many lines made elsewhere.
void WriteText(std::FILE* stream, std::string_view text);

// The program's arguments in UTF-8, the program's name first. On Windows they are
// taken from the wide command line, since argv holds them in the ANSI code page.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace cutimage
