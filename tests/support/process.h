// Runs a program as a child process and collects what it printed.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace cutimage::testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs program with args in folder workDir (the current directory when empty).
// What it printed is read as text: Windows' CR LF line ends read as LF.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir = "");

// Runs commandLine as the system's shell reads it: /bin/sh, or on Windows the
// command prompt (cmd.exe).
ProcessResult RunShellCommand(const std::string& commandLine, const std::string& workDir = "");

#ifndef _WIN32
// Starts program with args in folder workDir, its output discarded, and kills it
// with SIGKILL after delay. True when the kill ended it (it had not finished yet).
bool RunAndKill(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                std::chrono::microseconds delay);
#endif

// Child processes started from now on get at most bytes of address space (on
// Windows: of committed memory; 0: no limit). Not for sanitizer builds, which
// reserve terabytes up front.
void LimitChildAddressSpace(uint64_t bytes);

// Runs cutimage-cli.
ProcessResult RunCli(const std::vector<std::string>& args, const std::string& workDir = "");

}  // namespace cutimage::testing
