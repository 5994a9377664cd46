// Path helpers. Paths use the platform's separator.
#pragma once

#include <string>
#include <string_view>

namespace cutimage {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// folder + separator + name; a folder ending with a separator (a root) is not given a second.
std::string JoinPath(std::string_view folder, std::string_view name);

// Position of the last separator, or npos.
size_t LastSeparator(std::string_view path);

// Everything before the last separator ("" when there is none).
std::string FolderPart(std::string_view path);

// Everything after the last separator (the whole path when there is none).
std::string FileNamePart(std::string_view path);

// The process's current directory.
std::string CurrentDirectory();

// Moves the process's current directory; false when it cannot, errno telling why.
bool EnterDirectory(const std::string& folder);

// The path made absolute against the current directory.
std::string AbsolutePath(const std::string& path);

}  // namespace cutimage
