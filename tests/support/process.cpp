/*
 * Starts child processes for tests and collects their exit code and output. Standard output and
 * error go to two files in a temporary folder and are read once the child has ended, so nothing
 * has to drain them while it runs. On Windows a quoted command line is built and the child runs
 * inside a job that can carry a memory limit; elsewhere fork and execv are used, with an address
 * space limit set in the child. LimitChildAddressSpace sets the limit that starts after it read.
 * RunAndKillWhileWriting watches a folder with inotify and kills the child a set time after its
 * first scratch file appears.
 */
#include "tests/support/process.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#endif

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/file_io.h"
#include "platform/file_system.h"
#include "tests/support/test_files.h"

namespace cutimage::testing {
namespace {

std::string Slurp(const std::string& path) {
  // Reads the whole file as bytes; a file that does not open gives an empty string.
  std::ifstream in(NativePath(path), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Set by LimitChildAddressSpace and read at each start; 0 means no limit.
uint64_t childAddressSpaceLimit = 0;

#ifdef _WIN32

// Quoted so that the child's CommandLineToArgvW gives back exactly argument.
std::wstring QuotedArgument(const std::wstring& argument) {
  // An argument with no blank, tab, newline, vertical tab or quote goes as it is; an empty one
  // still gets quotes so it is not lost.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  // Backslashes are counted, not copied, until the next character shows whether they precede a
  // quote: a\"b becomes "a\\\"b", one backslash turned into three, while a\b stays a\b.
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');  // before the closing quote
  return quoted + L"\"";
}

HANDLE CreateInheritable(const std::string& path) {
  // Inheritable handles can be passed to the child as its output and error, since CreateProcessW
  // is called with inheritance on; CREATE_ALWAYS empties a file left from before.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(WideText(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The child's output as the tests read it: Windows ends its text lines in CR LF.
std::string WithoutCarriageReturns(std::string text) {
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly followed by LF is dropped; a lone CR stays.
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  }
  return lines;
}

constexpr int kStartAttempts = 3;
constexpr DWORD kStartRetryMilliseconds = 200;

// Runs program with the whole command line, as the child reads it.
ProcessResult RunCommandLine(const std::wstring& program, std::wstring commandLine, const std::string& workDir) {
  TempDir capture;
  const std::string outPath = capture / "out";
  const std::string errPath = capture / "err";
  ProcessResult result;
  DWORD startError = 0;
  {
    HANDLE out = CreateInheritable(outPath);
    HANDLE err = CreateInheritable(errPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // The child shares the parent's standard input.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION child{};
    const std::wstring folder = WideText(workDir);
    // A job holds the memory limit; the child starts suspended until it is in it.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    // A limit is set only when one was asked for; if the job could not be made the child runs
    // unlimited.
    if (job != nullptr && childAddressSpaceLimit != 0) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
      limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
      limit.ProcessMemoryLimit = static_cast<SIZE_T>(childAddressSpaceLimit);
      SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limit, sizeof limit);
    }
    // Under Wine a start now and then fails for no reason of the program's: tried
    // again, so that a test fails only for what the program does.
    bool started = false;
    for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt) {
      if (attempt > 0) Sleep(kStartRetryMilliseconds);
      // CREATE_SUSPENDED keeps the child from running before AssignProcessToJobObject, so none of
      // its allocations escape the limit; commandLine is a copy because CreateProcessW may write
      // into its buffer.
      started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                               nullptr, workDir.empty() ? nullptr : folder.c_str(), &startup, &child) != FALSE;
    }
    // GetLastError is read right after the last failed attempt, before other calls replace it.
    if (!started) startError = GetLastError();
    if (started) {
      if (job != nullptr) AssignProcessToJobObject(job, child.hProcess);
      ResumeThread(child.hThread);
      WaitForSingleObject(child.hProcess, INFINITE);
      DWORD code = 0;
      GetExitCodeProcess(child.hProcess, &code);
      // Exception codes (0xC0000005, ...) mean the child did not exit by itself.
      result.exitCode = code >= 0xC0000000u ? -1 : static_cast<int>(code);
      CloseHandle(child.hThread);
      CloseHandle(child.hProcess);
    }
    if (job != nullptr) CloseHandle(job);
    CloseHandle(out);
    CloseHandle(err);
  }
  // The child has ended and the parent's handles are closed, so the files hold all it wrote.
  result.out = WithoutCarriageReturns(Slurp(outPath));
  result.err = WithoutCarriageReturns(Slurp(errPath));
  // A start failure leaves exitCode at its default -1 and adds the error to err.
  if (startError != 0) result.err += "the program did not start: error " + std::to_string(startError) + "\n";
  return result;
}

#else

[[noreturn]] void ExecInChild(const std::string& program, const std::vector<std::string>& args,
                              const std::string& workDir) {
  // Runs only in the forked child and never returns: 126 when the limit cannot be set, 127 when
  // workDir cannot be entered or execv fails. Soft and hard RLIMIT_AS are both set, so the program
  // cannot raise the limit again.
  if (childAddressSpaceLimit != 0) {
    const rlimit limit{childAddressSpaceLimit, childAddressSpaceLimit};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
  }
  if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(127);
  std::vector<char*> argv;
  // argv[0] is the program path; the pointers reach into program and args, which live until execv
  // replaces the process.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

#endif

}  // namespace

#ifdef _WIN32

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir) {
  // The program's own path is quoted as argument zero, then each argument follows after a space.
  std::wstring commandLine = QuotedArgument(WideText(program));
  for (const std::string& arg : args) commandLine += L" " + QuotedArgument(WideText(arg));
  return RunCommandLine(WideText(program), commandLine, workDir);
}

ProcessResult RunShellCommand(const std::string& commandLine, const std::string& workDir) {
  wchar_t shell[MAX_PATH] = L"";
  // With ComSpec unset the result is the default one: exit code -1 and no output. /d keeps cmd
  // from running AutoRun commands.
  if (GetEnvironmentVariableW(L"ComSpec", shell, MAX_PATH) == 0) return {};
  // /s /c "...": the command prompt runs what is between the outer quotes as it is.
  return RunCommandLine(shell, L"cmd.exe /d /s /c \"" + WideText(commandLine) + L"\"", workDir);
}

#else

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir) {
  TempDir capture;
  const std::string outPath = capture / "out";
  const std::string errPath = capture / "err";
  pid_t child = fork();
  if (child == 0) {
    // In the child the two files are put on descriptors 1 and 2 before exec, so the program writes
    // straight into them.
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    ExecInChild(program, args, workDir);
  }
  ProcessResult result;
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal leaves exitCode at -1; ExecInChild's 126 and 127 come through as
  // those numbers.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = Slurp(outPath);
  result.err = Slurp(errPath);
  return result;
}

ProcessResult RunShellCommand(const std::string& commandLine, const std::string& workDir) {
  // The whole command line is one argument to sh -c, so the shell does all splitting and quoting.
  return RunProcess("/bin/sh", {"-c", commandLine}, workDir);
}

// Whether the events read from an inotify descriptor name a scratch file created.
static bool ScratchFileCreated(int watch) {
  // alignas lets each event in the buffer be read in place through an inotify_event pointer.
  alignas(inotify_event) char events[4096];
  bool created = false;
  // The descriptor is non-blocking, so read fails once the queue is empty and the loop ends; each
  // event takes its header plus len name bytes, and every event of a batch is walked.
  for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;) {
    for (char* at = events; at < events + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      created = created || (event->len > 0 && std::string(event->name).ends_with(kScratchSuffix));
      at += sizeof(inotify_event) + event->len;
    }
  }
  return created;
}

KillOutcome RunAndKillWhileWriting(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& workDir, std::chrono::microseconds delay) {
  // The kernel says when a scratch file is created in the folder, the moment the
  // program begins to write a file.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // If the watch cannot be set up no child starts, and the outcome says it neither wrote nor was
  // killed.
  if (watch < 0 || inotify_add_watch(watch, workDir.c_str(), IN_CREATE) < 0) return {};
  pid_t child = fork();
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    ExecInChild(program, args, workDir);
  }
  using Clock = std::chrono::steady_clock;
  KillOutcome outcome;
  int status = 0;
  bool ended = false;
  Clock::time_point writesBegan;
  // Alternates a poll of at most a millisecond with a non-blocking waitpid until a scratch file
  // appears or the child ends; a child that ends without writing leaves wasWriting false and skips
  // the wait below.
  while (!ended && !outcome.wasWriting) {
    pollfd events{watch, POLLIN, 0};
    poll(&events, 1, 1);  // at most a millisecond, to see the program end
    if (ScratchFileCreated(watch)) {
      outcome.wasWriting = true;
      writesBegan = Clock::now();
    } else {
      ended = waitpid(child, &status, WNOHANG) == child;
    }
  }
  close(watch);
  // Waits out delay from the moment writing was seen, checking every 20 microseconds whether the
  // child ended by itself; with delay 0 it goes straight to the kill.
  while (!ended && Clock::now() - writesBegan < delay) {
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  if (!ended) {
    // SIGKILL cannot be caught, so the program cannot tidy its scratch files; the blocking waitpid
    // reaps it and fills status.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  if (outcome.wasWriting) {
    outcome.writing = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - writesBegan);
  }
  // killed is true only when SIGKILL ended it; a child that finished within delay gives false.
  outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return outcome;
}

#endif

void LimitChildAddressSpace(uint64_t bytes) { childAddressSpaceLimit = bytes; }

ProcessResult RunCli(const std::vector<std::string>& args, const std::string& workDir) {
  return RunProcess(CUTIMAGE_CLI_PATH, args, workDir);
}

}  // namespace cutimage::testing
