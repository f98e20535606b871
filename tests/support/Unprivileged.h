#pragma once
// Runs a piece of a test in a child process that is refused what only a folder's owner may do,
// as a player's own account is: as the user nobody when the suite runs as root (root may write
// anywhere), as the same user otherwise. The child has a copy of the test's state; it answers
// with its exit code (the body's answer; 0 for success) and leaves nothing else behind.
//
//   chmod the test's folders so that the other user may look inside, then
//   EXPECT_EQ(testsupport::RunUnprivileged([&] { return ...; }), 0);

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

namespace testsupport {

inline constexpr int kNobody = 65534;

inline int RunUnprivileged(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return -1;
  }
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(98);
    const int answer = body();
    std::fflush(nullptr);
    ::_exit(answer);  // no exit handlers: the parent's state is the parent's to tear down
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testsupport
