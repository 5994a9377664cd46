/*
 * Splits and joins paths on the platform's separator, and makes names absolute against the
 * process's current directory. On Windows both backslash and slash count as separators when
 * splitting, while joins add a backslash. There the current directory is changed through the wide
 * call.
 */
#include "platform/paths.h"

#include <filesystem>
#include <system_error>

#include "platform/file_system.h"

#ifdef _WIN32
#include <direct.h>

#include "platform/wide_text.h"
#else
#include <unistd.h>
#endif

namespace cutimage {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // A root ("/", "C:\\") ends with its separator already.
  if (folder.empty() || LastSeparator(folder) != folder.size() - 1) path += kPathSeparator;
  path += name;
  return path;
}

size_t LastSeparator(std::string_view path) {
#ifdef _WIN32
  return path.find_last_of("\\/");
#else
  return path.rfind(kPathSeparator);
#endif
}

std::string FolderPart(std::string_view path) {
  size_t separator = LastSeparator(path);
  return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator));
}

std::string FileNamePart(std::string_view path) {
  size_t separator = LastSeparator(path);
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string CurrentDirectory() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::string() : Utf8Path(current);
}

bool EnterDirectory(const std::string& folder) {
#ifdef _WIN32
  return _wchdir(WideText(folder).c_str()) == 0;
#else
  return ::chdir(folder.c_str()) == 0;
#endif
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(NativePath(path), error);
  // When the current directory cannot be read, the name comes back unchanged, possibly still
  // relative.
  if (error) return path;
  absolute = absolute.lexically_normal();
  // "dir/." normalises to "dir/": a name joined to it would get two separators.
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  return Utf8Path(absolute);
}

}  // namespace cutimage
