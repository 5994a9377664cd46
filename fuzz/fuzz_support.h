// Helpers shared by the fuzz targets: a scratch folder for the commands that work
// on files, the current folder kept in place around them, and a check that stops
// the run with a message when an expectation fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace cutimage::fuzz {

// A folder of this process's own under the temporary folder, made on first use
// and removed with its content when the process exits normally.
const std::string& ScratchDir();

// ScratchDir()/name.
std::string ScratchPath(const std::string& name);

// Replaces the file at path with bytes; aborts when it cannot.
void WriteInputFile(const std::string& path, std::span<const uint8_t> bytes);

// The whole file at path; aborts when it cannot be read.
std::vector<uint8_t> ReadBackFile(const std::string& path);

// The UTF-8 encoding of a code point below 0x110000 (surrogates encoded as any
// other), the reference the decoders of text are checked against.
std::string EncodeUtf8(char32_t c);

// Puts the current folder back where it was when it goes out of scope. A command's
// file chooser moves it to the folder of the file chosen, as the window's does;
// every target that runs a command keeps one around it, so that the next input,
// and libFuzzer's own corpus and findings, find the folder they were given.
class CurrentFolderGuard {
 public:
  CurrentFolderGuard();
  ~CurrentFolderGuard();
  CurrentFolderGuard(const CurrentFolderGuard&) = delete;
  CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

 private:
  std::filesystem::path folder_;
};

// Whether this input also goes through the command's files. Parsing a small input
// takes microseconds; a command that reads and rewrites a file costs a hundred times
// that in system calls and fresh memory. So the targets check their parser in
// memory on every input and through the command's files on one input in 16, picked
// by a hash of its bytes so that a finding replays. With CUTIMAGE_FUZZ_ALL_FILES set
// in the environment (the corpus tests set it), every input goes through the files.
bool ThroughFiles(std::span<const uint8_t> input);

// Prints what was expected and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const char* file, int line, const char* condition, const std::string& detail);

}  // namespace cutimage::fuzz

// Checks a property of the code under test; detail is any expression that gives a std::string.
#define FUZZ_CHECK(condition, detail)                                                \
  do {                                                                               \
    if (!(condition)) ::cutimage::fuzz::Fail(__FILE__, __LINE__, #condition, detail); \
  } while (false)
