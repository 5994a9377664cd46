// The system's file calls, on UTF-8 names. Every name inside the program is UTF-8;
// on Windows it becomes UTF-16 here and the wide calls do the work, so that a
// folder or a sheet named in any script opens, whatever the ANSI code page.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace cutimage {

// The standard library's path of a UTF-8 name, and back.
std::filesystem::path NativePath(std::string_view utf8);
std::string Utf8Path(const std::filesystem::path& path);

// std::fopen on a UTF-8 name.
std::FILE* FOpen(const std::string& path, const char* mode);

// std::remove on a UTF-8 name: 0, or -1 with errno set.
int RemoveFile(const std::string& path);

// Renames from over to, replacing an existing file in one step on every system
// (Windows' C rename refuses to replace one): 0, or -1 with errno set.
int RenameFile(const std::string& from, const std::string& to);

struct FileFacts {
  bool regular = false;  // false: a folder, a device, ...
  bool folder = false;
  uint64_t size = 0;
};

// What the system knows of the file at path; nothing when there is none, errno
// telling why.
std::optional<FileFacts> StatFile(const std::string& path);

// The system's words for errorNumber, the errno a failed file call left ("No such
// file or directory"). On Windows the C runtime's wide calls set the same numbers,
// and the Windows errors of the others are mapped onto them, so a message reads
// the same on both systems.
std::string FileErrorText(int errorNumber);

// The names of the entries of folder, in UTF-8; error tells when it cannot be listed.
std::vector<std::string> FileNamesIn(const std::string& folder, std::error_code& error);

}  // namespace cutimage
