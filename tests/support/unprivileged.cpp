// A child process that drops root before it runs the work, and hands its
// answer back through a pipe.
#include "unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace fixture {

std::string RunAsNobody(const std::function<std::string()>& work) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string answer;
    const gid_t groups[] = {kNoGroup};
    // The groups and the group id go first: once setuid has given up root, the process may no
    // longer change them. Without root there is nothing to drop, and the work runs as the current
    // user.
    if (::geteuid() == 0 &&
        (::setgroups(1, groups) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0)) {
      answer = "cannot drop privileges";
    } else {
      try {
        answer = work();
      } catch (const std::exception& error) {
        answer = std::string("exception: ") + error.what();
      }
    }
    ssize_t ignored = ::write(pipeEnds[1], answer.data(), answer.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  // With the parent's write end closed, read answers 0 once the child exits. Reading comes before
  // waitpid: a child with more text than the pipe holds would block in write.
  std::string answer;
  char buffer[4096];
  while (ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer)) {
    if (got < 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return answer;
}

}  // namespace fixture
