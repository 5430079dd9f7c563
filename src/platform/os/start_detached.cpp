// Starting a program that lives on by itself. A double fork: the middle
// child starts a session of its own, forks the program's process and ends
// at once, so it is waited for here and the program is adopted by init; no
// zombie stays and nothing needs SIGCHLD. A pipe that closes on exec tells
// whether the exec succeeded. The children of a threaded process may only
// make async-signal-safe calls, so everything they need (the argument
// vector, every path the name may be found at) is built before the fork.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/system.h"

namespace platform {

namespace {

// Where the name is looked for when PATH is not set: the system's default.
constexpr char kDefaultPath[] = "/usr/local/bin:/usr/bin:/bin";
// Descriptors marked one by one when the kernel cannot mark them at once.
constexpr int kMostDescriptorsToMark = 65536;

// Every path the program may be found at, in the order PATH gives.
std::vector<std::string> Candidates(const std::string& name) {
  if (name.find('/') != std::string::npos) return {name};
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr && *path != '\0' ? path : kDefaultPath;
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = folders.find(':', start);
    std::string folder = folders.substr(start, end - start);
    out.push_back((folder.empty() ? std::string(".") : folder) + "/" + name);
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

[[noreturn]] void ReportAndEnd(int report, int error) {
  ssize_t written = write(report, &error, sizeof error);
  (void)written;  // nobody is left to tell when the pipe is gone
  _exit(127);
}

// The program gets none of our descriptors but the standard three: each is
// marked to close on exec, so the report pipe stays open until the exec.
void CloseOursOnExec(int highest) {
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  for (int fd = 3; fd <= highest; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Signals as a freshly started program expects them: none blocked, none
// ignored.
void DefaultSignals() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

struct Launch {
  std::vector<char*> argv;         // ends in nullptr
  std::vector<const char*> paths;  // where to exec, in order
  const char* folder;
  int highestDescriptor;
};

// In the program's process: only async-signal-safe calls.
[[noreturn]] void RunProgram(const Launch& launch, int report) {
  DefaultSignals();
  if (chdir(launch.folder) != 0) ReportAndEnd(report, errno);
  CloseOursOnExec(launch.highestDescriptor);
  int error = ENOENT;
  for (const char* path : launch.paths) {
    execve(path, launch.argv.data(), environ);
    if (errno != ENOENT && errno != ENOTDIR) error = errno;  // as execvp: a refusal tells more
  }
  ReportAndEnd(report, error);
}

// In the middle child: a session of its own, the program's process, gone.
[[noreturn]] void StartAndLeave(const Launch& launch, int report) {
  setsid();
  pid_t program = fork();
  if (program < 0) ReportAndEnd(report, errno);
  if (program == 0) RunProgram(launch, report);
  _exit(0);
}

int HighestDescriptor() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur > kMostDescriptorsToMark) {
    return kMostDescriptorsToMark;
  }
  return static_cast<int>(limit.rlim_cur);
}

// The error the program's side sent, or 0 when the pipe closed empty.
int ReadReport(int report) {
  int error = 0;
  ssize_t got;
  do {
    got = read(report, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

bool StartDetached(const std::vector<std::string>& arguments, std::string_view folder) {
  if (arguments.empty()) return false;
  std::vector<std::string> candidates = Candidates(arguments[0]);
  const std::string folderText(folder);
  Launch launch{{}, {}, folderText.c_str(), HighestDescriptor()};
  for (const std::string& argument : arguments)
    launch.argv.push_back(const_cast<char*>(argument.c_str()));
  launch.argv.push_back(nullptr);
  for (const std::string& path : candidates) launch.paths.push_back(path.c_str());

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t middle = fork();
  if (middle == 0) {
    close(report[0]);
    StartAndLeave(launch, report[1]);
  }
  close(report[1]);
  if (middle < 0) {
    close(report[0]);
    return false;
  }
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int error = ReadReport(report[0]);
  close(report[0]);
  return error == 0;
}

}  // namespace platform
