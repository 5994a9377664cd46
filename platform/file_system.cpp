/*
 * Carries out the program's file calls on UTF-8 names. On Windows each name is widened for the C
 * runtime's wide calls, rename uses MoveFileExW so an existing target is replaced, and its Windows
 * error is mapped to errno. Elsewhere the narrow C and POSIX calls take the name as it is.
 * StatFile reduces the system's answer to whether the entry is a regular file or a folder, and its
 * size. Conversion to and from std::filesystem paths goes through char8_t strings.
 */
#include "platform/file_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text.h"
#endif

namespace cutimage {

std::filesystem::path NativePath(std::string_view utf8) {
  // The char8_t form is read as UTF-8 everywhere; a plain char string would be read
  // in the ANSI code page on Windows.
  return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8Path(const std::filesystem::path& path) {
  // u8string gives UTF-8 on every system; its char8_t bytes are copied into a plain string.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

#ifdef _WIN32

namespace {

// errno for the last Windows error of a file call.
int ErrnoOfLastError() {
  // Only errors a file call is likely to leave are mapped; any other becomes EIO, so FileErrorText
  // still has a number to describe.
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    default:
      return EIO;
  }
}

}  // namespace

std::FILE* FOpen(const std::string& path, const char* mode) {
  return _wfopen(WideText(path).c_str(), WideText(mode).c_str());
}

int RemoveFile(const std::string& path) { return _wremove(WideText(path).c_str()); }

int RenameFile(const std::string& from, const std::string& to) {
  if (MoveFileExW(WideText(from).c_str(), WideText(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return 0;
  errno = ErrnoOfLastError();
  return -1;
}

std::optional<FileFacts> StatFile(const std::string& path) {
  struct _stat64 info {};
  if (_wstat64(WideText(path).c_str(), &info) != 0) return std::nullopt;
  return FileFacts{(info.st_mode & S_IFMT) == S_IFREG, (info.st_mode & S_IFMT) == S_IFDIR,
                   static_cast<uint64_t>(info.st_size)};
}

#else

std::FILE* FOpen(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

int RemoveFile(const std::string& path) { return std::remove(path.c_str()); }

int RenameFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }

std::optional<FileFacts> StatFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileFacts{S_ISREG(info.st_mode), S_ISDIR(info.st_mode), static_cast<uint64_t>(info.st_size)};
}

#endif

std::string FileErrorText(int errorNumber) { return std::strerror(errorNumber); }

std::vector<std::string> FileNamesIn(const std::string& folder, std::error_code& error) {
  std::vector<std::string> names;
  // With the error_code form, a folder that cannot be opened sets error and gives an empty list
  // instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder), error)) {
    names.push_back(Utf8Path(entry.path().filename()));
  }
  return names;
}

}  // namespace cutimage
