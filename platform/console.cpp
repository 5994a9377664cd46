/*
 * Writes UTF-8 text to standard output or error and gives the program's arguments as UTF-8. On
 * Windows a console handle gets the text through the wide console call, and the arguments come
 * from the wide command line. Elsewhere, and for files and pipes, the bytes go out unchanged.
 * WriteLine adds a "\n" and goes through WriteText.
 */
#include "platform/console.h"

#include <string>

#ifdef _WIN32
#include <windows.h>  // first: the other Windows headers need its types
#include <io.h>
#include <shellapi.h>

#include "platform/wide_text.h"
#endif

namespace cutimage {

#ifdef _WIN32

void WriteText(std::FILE* stream, std::string_view text) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console, so redirected streams fall through to fwrite. The
  // flush first pushes out bytes already buffered in the C stream, keeping them ahead of the text
  // written directly.
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    std::fflush(stream);
    const std::wstring wide = WideText(text);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // If the wide command line cannot be split, argv is used as it is. LocalFree releases the array
  // that CommandLineToArgvW allocated.
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
  LocalFree(wide);
  return arguments;
}

#else

void WriteText(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

#endif

void WriteLine(std::FILE* stream, std::string_view text) { WriteText(stream, std::string(text) + "\n"); }

}  // namespace cutimage
