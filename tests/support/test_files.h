// Scratch folders, file helpers and fixture bitmaps for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/palette.h"

namespace cutimage::testing {

// A fresh folder under the system's temporary folder, removed with its content.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const;  // the path of name in it
  std::vector<std::string> FileNames() const;  // sorted

 private:
  std::string path_;
};

// The names in folder, sorted.
std::vector<std::string> SortedFileNames(const std::string& folder);

// Restores the current directory when it goes out of scope.
class CurrentDirectoryGuard {
 public:
  CurrentDirectoryGuard();
  ~CurrentDirectoryGuard();

 private:
  std::string saved_;
};

// Sets or removes an environment variable of this process and the children it starts.
void SetEnvironment(const char* name, const std::string& value);
void ClearEnvironment(const char* name);

std::vector<uint8_t> ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);

// A standard 16-colour bitmap file (40-byte info header, pixels at 118, bottom-up
// rows) whose pixel at column x, row y (0 = top) is pixelAt(x, y).
std::vector<uint8_t> MakeBmp16(int width, int height, const std::function<uint8_t(int x, int y)>& pixelAt,
                               const Palette16& palette = {});

// Folder of the BMP Suite copy.
std::string BmpSuiteDir();

}  // namespace cutimage::testing
