// Runs a program as a child process and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace cutimage::testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs program with args in folder workDir (the current directory when empty).
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir = "");

// Runs cutimage-cli.
ProcessResult RunCli(const std::vector<std::string>& args, const std::string& workDir = "");

}  // namespace cutimage::testing
