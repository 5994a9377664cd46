/*
 * Gives the fuzz targets a scratch folder for each process, plus file writing and reading that
 * abort on any failure. It also keeps the working folder in place around commands and chooses
 * which inputs also go through files. EncodeUtf8 supplies the reference encoding. Every helper
 * reports trouble through Fail, which prints the details and aborts.
 */
#include "fuzz/fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace cutimage::fuzz {
namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so after it succeeds pattern
    // holds the folder's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "cutimage-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail(__FILE__, __LINE__, "mkdtemp", "cannot make a scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing. A folder that cannot be removed
    // is simply left behind.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& ScratchDir() {
  // As a function-local static, the folder is made on the first call and removed when the process
  // exits normally.
  static const ScratchFolder folder;
  return folder.path();
}

std::string ScratchPath(const std::string& name) { return ScratchDir() + "/" + name; }

void WriteInputFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Testing the stream after close also catches a failed final flush, not only a failed open.
  if (!out) Fail(__FILE__, __LINE__, "write", "cannot write " + path);
}

std::vector<uint8_t> ReadBackFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(__FILE__, __LINE__, "read", "cannot read " + path);
  // istreambuf_iterator copies the raw bytes, skipping no whitespace.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

CurrentFolderGuard::CurrentFolderGuard() {
  std::error_code error;
  folder_ = std::filesystem::current_path(error);
  if (error) Fail(__FILE__, __LINE__, "current_path", "cannot tell the current folder: " + error.message());
}

CurrentFolderGuard::~CurrentFolderGuard() {
  std::error_code error;
  // Failing to return to the saved folder aborts rather than letting the next inputs run somewhere
  // else.
  std::filesystem::current_path(folder_, error);
  if (error) Fail(__FILE__, __LINE__, "current_path", "cannot go back to " + folder_.string() + ": " + error.message());
}

bool ThroughFiles(std::span<const uint8_t> input) {
  // The environment is read only once per process.
  static const bool always = std::getenv("CUTIMAGE_FUZZ_ALL_FILES") != nullptr;
  uint32_t hash = 2166136261u;  // FNV-1a
  // The hash depends only on the input's bytes, so replaying a finding takes the same path. About
  // one input in 16 has hash % 16 == 0.
  for (uint8_t byte : input) hash = (hash ^ byte) * 16777619u;
  return always || hash % 16 == 0;
}

void Fail(const char* file, int line, const char* condition, const std::string& detail) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, condition, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

// The branch is chosen by the code point's range: 0xE9 becomes 0xC3 0xA9.
std::string EncodeUtf8(char32_t c) {
  std::string bytes;
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | c >> 6);
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    bytes += static_cast<char>(0xE0 | c >> 12);
    bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | c >> 18);
    bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
  return bytes;
}

}  // namespace cutimage::fuzz
