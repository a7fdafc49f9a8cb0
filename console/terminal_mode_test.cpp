// The terminal's settings after each way a program can end while it reads
// keys: a child process reads with getch from a pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "console/console.h"
#include "testing/pty.h"

namespace {

// A child with the terminal as standard input that reads keys until `x`
// comes, then ends with `status`.
pid_t startReader(suite::Pty& pty, int status) {
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pty.slave(), STDIN_FILENO);
    while (getch() != 'x') {
    }
    std::exit(status);
  }
  return pid;
}

struct Start {
  const char* name;
  void (*prepare)(int fd);
};

const Start kStarts[] = {
    {"as a terminal starts", [](int) {}},
    {"with echo off",
     [](int fd) {
       termios t{};
       tcgetattr(fd, &t);
       t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
       tcsetattr(fd, TCSANOW, &t);
     }},
};

TEST(TerminalRestore, EndingNormallyOrWithStatusOnePutsTheSettingsBack) {
  for (const Start& start : kStarts) {
    for (int status : {0, 1}) {
      suite::Pty pty;
      start.prepare(pty.slave());
      const std::string before = pty.settings();
      pid_t pid = startReader(pty, status);
      ASSERT_TRUE(pty.waitForKeyMode());
      pty.type("ax");
      int wait = 0;
      waitpid(pid, &wait, 0);
      EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == status) << start.name;
      EXPECT_EQ(pty.settings(), before) << start.name << ", status " << status;
    }
  }
}

TEST(TerminalRestore, EndingSignalsPutTheSettingsBackAndStillEndTheProgram) {
  for (const Start& start : kStarts) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
      suite::Pty pty;
      start.prepare(pty.slave());
      const std::string before = pty.settings();
      pid_t pid = startReader(pty, 0);
      ASSERT_TRUE(pty.waitForKeyMode());
      kill(pid, sig);
      int wait = 0;
      waitpid(pid, &wait, 0);
      EXPECT_TRUE(WIFSIGNALED(wait) && WTERMSIG(wait) == sig)
          << start.name << ": the parent sees signal " << sig;
      EXPECT_EQ(pty.settings(), before) << start.name << ", signal " << sig;
    }
  }
}

}  // namespace
