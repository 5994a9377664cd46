/*
 * Finds the executable's folder through the operating system: the module file name on Windows, the
 * /proc/self/exe link elsewhere.
 */
#include "device/program_directory.h"

#include "platform/paths.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <unistd.h>
#endif

#include <vector>

namespace cutimage {

std::string ProgramDirectory() {
#ifdef _WIN32
  std::vector<wchar_t> path(32768);  // the longest path Windows has
  DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // A length reaching the buffer size means the path was cut short, so it yields "".
  if (length == 0 || length >= path.size()) return std::string();
  return FolderPart(Utf8Text(std::wstring_view(path.data(), length)));
#else
  std::vector<char> path(4096);
  ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink writes no terminator, and a full buffer may hold a truncated path.
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return std::string();
  return FolderPart(std::string(path.data(), static_cast<size_t>(length)));
#endif
}

}  // namespace cutimage
