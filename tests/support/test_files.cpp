/*
 * Gives tests scratch folders that delete themselves with their content, a guard that puts back
 * the working directory, environment setters for Windows and POSIX, whole-file reads and writes
 * that throw on failure, and a builder of 4-bit bitmap files from a pixel function. TempDir joins
 * names onto its path with JoinPath, and the file helpers open through NativePath, so a name made
 * by TempDir can be passed straight to them.
 */
#include "tests/support/test_files.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "image/bmp16.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage::testing {

TempDir::TempDir() {
  // Creating a folder is atomic: a name another process took fails and is drawn anew.
  static std::mt19937_64 names{std::random_device{}()};
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  // Up to 100 names are drawn. create_directory returns false when the name already exists, so a
  // clash only moves on to the next draw, and only 100 misses in a row throw.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    // Shifting the 64-bit draw right by 16 leaves 48 bits, which are exactly 12 hex digits. Every
    // name therefore has the same length, 26 characters, and fits in the buffer.
    std::snprintf(name, sizeof name, "cutimage-test-%012llx", static_cast<unsigned long long>(names() >> 16));
    if (std::filesystem::create_directory(temp / name)) {
      path_ = Utf8Path(temp / name);
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  // The error_code overload does not throw. A destructor that threw during stack unwinding would
  // end the process.
  std::error_code ignored;
  std::filesystem::remove_all(NativePath(path_), ignored);
}

std::string TempDir::operator/(const std::string& name) const { return JoinPath(path_, name); }

std::vector<std::string> TempDir::FileNames() const { return SortedFileNames(path_); }

std::vector<std::string> SortedFileNames(const std::string& folder) {
  std::error_code error;
  // The listing's error is not checked. Sorting makes the result independent of the order in which
  // the file system lists the names.
  std::vector<std::string> names = FileNamesIn(folder, error);
  std::sort(names.begin(), names.end());
  return names;
}

CurrentDirectoryGuard::CurrentDirectoryGuard() : saved_(CurrentDirectory()) {}
CurrentDirectoryGuard::~CurrentDirectoryGuard() { EnterDirectory(saved_); }

void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

void ClearEnvironment(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");  // an empty value removes the variable
#else
  unsetenv(name);
#endif
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // istreambuf_iterator reads raw bytes up to end of file and skips no whitespace.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::string& path) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream is checked only after the write, so a failed open and a failed write raise the same
  // error.
  if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> MakeBmp16(int width, int height, const std::function<uint8_t(int x, int y)>& pixelAt,
                               const Palette16& palette) {
  const int stride = RowStride(width);
  // Each row is padded to RowStride(width) bytes. The buffer starts zeroed so that the OR below
  // sets each nibble exactly once.
  std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = pixels.data() + static_cast<size_t>(height - 1 - y) * stride;  // bottom-up
    for (int x = 0; x < width; ++x) {
      // The mask keeps a value above 15 from spilling into the neighbouring pixel's nibble.
      uint8_t index = pixelAt(x, y) & 0x0F;
      // Even columns take the high nibble and odd columns the low one. For example, x = 5 goes
      // into the low nibble of byte 2.
      row[x / 2] |= (x % 2 == 0) ? static_cast<uint8_t>(index << 4) : index;
    }
  }
  Bmp16Image image;
  image.FileHeader.bfType = kBmpType;
  image.FileHeader.bfSize = static_cast<uint32_t>(kStandardPixelOffset + pixels.size());
  image.FileHeader.bfOffBits = kStandardPixelOffset;
  BmpInfoHeader& ih = image.InfoHeader;
  ih.biSize = kBmpInfoHeaderSize;
  ih.biWidth = width;
  ih.biHeight = height;
  ih.biPlanes = 1;
  ih.biBitCount = 4;
  ih.biSizeImage = static_cast<uint32_t>(pixels.size());
  ih.biClrUsed = 16;
  image.Palette = palette;
  std::vector<uint8_t> file = EncodeBmp16Headers(image);
  // The pixels sit at bfOffBits only if the encoded headers and palette come to exactly
  // kStandardPixelOffset bytes.
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

std::string BmpSuiteDir() { return std::string(CUTIMAGE_SOURCE_DIR) + "/tests/data/bmpsuite"; }

}  // namespace cutimage::testing
