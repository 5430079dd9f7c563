// The binary in a child process: fork, then its outputs to files of a
// temporary folder, read back once it has exited.
#include "cli_run.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "fixtures.h"

namespace cli_run {

namespace {

// Runs only in the forked child and never returns, or the copy would go on running the tests. It
// leaves by _exit, which skips the exit handlers and the flushing of stdio buffers copied from the
// parent. Status 126 means the setup failed, 127 that execv did.
[[noreturn]] void Exec(const std::vector<std::string>& args, const std::string& folder, int out,
                       int err, bool asNobody, int in = -1) {
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  // The copies dup2 makes on 0, 1 and 2 stay open across execv, while the O_CLOEXEC originals
  // close.
  if (in >= 0) ::dup2(in, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  if (asNobody && ::geteuid() == 0) {
    const gid_t nobody = 65534;
    // Groups go first: once setuid has given up root, setgroups and setgid would be refused.
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
      ::_exit(126);
    }
  }
  // The pointers borrow from args, which outlives them here, and execv needs the closing null.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(FOLIOSET_CLI));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(FOLIOSET_CLI, argv.data());
  ::_exit(127);
}

int Wait(int pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) throw std::runtime_error("waitpid failed");
  // A child ended by a signal has no exit status, so it gives -1; exit(3) gives 3.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Writes the input to the pipe while the child reads it; a child that
// stops reading early ends the writing.
void Feed(int pipeEnd, const std::string& input) {
  ::signal(SIGPIPE, SIG_IGN);
  // A write may take only part of the input, so the loop resumes at the first byte not yet taken.
  for (std::size_t at = 0; at < input.size();) {
    ssize_t wrote = ::write(pipeEnd, input.data() + at, input.size() - at);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    at += static_cast<std::size_t>(wrote);
  }
  ::close(pipeEnd);
}

Result RunFed(const std::vector<std::string>& args, const std::string& folder, bool asNobody,
              const std::string* input, const char* outputDevice = nullptr) {
  fixture::TempFolder outputs;
  const std::string outPath = outputs / "out";
  const std::string errPath = outputs / "err";
  int out = outputDevice != nullptr
                ? ::open(outputDevice, O_WRONLY | O_CLOEXEC)
                : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int pipeEnds[2] = {-1, -1};
  // O_CLOEXEC matters for the writing end: a copy left open in the child would keep it from ever
  // seeing the end of its input.
  if (input != nullptr && ::pipe2(pipeEnds, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  int pid = ::fork();
  if (pid == 0) Exec(args, folder, out, err, asNobody, pipeEnds[0]);
  ::close(out);
  ::close(err);
  // With the parent's reading end closed, a child that quits early makes write fail with EPIPE
  // instead of blocking on a full pipe.
  if (input != nullptr) {
    ::close(pipeEnds[0]);
    Feed(pipeEnds[1], *input);
  }
  Result result;
  // The files are complete only once the child has exited, so the wait comes before the reads.
  result.status = Wait(pid);
  if (outputDevice == nullptr) result.out = fixture::ReadFile(outPath);
  result.err = fixture::ReadFile(errPath);
  return result;
}

}  // namespace

Result Run(const std::vector<std::string>& args, const std::string& folder, bool asNobody) {
  return RunFed(args, folder, asNobody, nullptr);
}

Result RunWithInput(const std::vector<std::string>& args, const std::string& folder,
                    const std::string& input) {
  return RunFed(args, folder, false, &input);
}

Result RunIntoFullDevice(const std::vector<std::string>& args, const std::string& folder) {
  return RunFed(args, folder, false, nullptr, "/dev/full");
}

Result RunIntoClosedPipe(const std::vector<std::string>& args, const std::string& folder) {
  fixture::TempFolder outputs;
  const std::string errPath = outputs / "err";
  int pipeEnds[2] = {-1, -1};
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  ::close(pipeEnds[0]);  // the reader is gone before the first write
  int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int pid = ::fork();
  if (pid == 0) {
    // An ignored signal stays ignored across exec, as a shell's trap "" PIPE.
    ::signal(SIGPIPE, SIG_IGN);
    Exec(args, folder, pipeEnds[1], err, false);
  }
  ::close(pipeEnds[1]);
  ::close(err);
  Result result;
  // With SIGPIPE ignored, a failed write reaches the child as an error, not as a signal that would
  // make this -1.
  result.status = Wait(pid);
  result.err = fixture::ReadFile(errPath);
  return result;
}

int Start(const std::vector<std::string>& args, const std::string& folder) {
  int none = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  int pid = ::fork();
  if (pid == 0) Exec(args, folder, none, none, false);
  ::close(none);
  // The child is still to be reaped by the caller, through this pid.
  return pid;
}

}  // namespace cli_run
