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
// What became of a run that was to be killed once it had begun writing.
struct KillOutcome {
  bool wasWriting = false;  // it had created a scratch file (its writes had begun)
  bool killed = false;      // the kill ended it: it had not finished yet
  std::chrono::microseconds writing{0};  // from the first scratch file seen to its end
};

// Starts program with args in folder workDir, its output discarded, watches the folder
// until a scratch file (a file written beside its final name) is created in it, then
// kills the program with SIGKILL after delay (unless it ends first).
KillOutcome RunAndKillWhileWriting(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& workDir, std::chrono::microseconds delay);
#endif

// Child processes started from now on get at most bytes of address space (on
// Windows: of committed memory; 0: no limit). Not for sanitizer builds, which
// reserve terabytes up front.
void LimitChildAddressSpace(uint64_t bytes);

// Runs cutimage-cli.
ProcessResult RunCli(const std::vector<std::string>& args, const std::string& workDir = "");

}  // namespace cutimage::testing
