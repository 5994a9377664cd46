#include "device/program_directory.h"

#include "platform/paths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <vector>

namespace cutimage {

std::string ProgramDirectory() {
  std::vector<char> path(4096);
#ifdef _WIN32
  DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return std::string();
#else
  ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return std::string();
#endif
  return FolderPart(std::string(path.data(), static_cast<size_t>(length)));
}

}  // namespace cutimage
