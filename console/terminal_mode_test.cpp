// The terminal's settings after each way a program can end while it reads
// from it: a child process reads keys with getch, or lines with scanf, from
// a pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "console/console.h"
#include "testing/pty.h"

namespace {

struct Reader {
  const char* name;
  void (*readAll)();
  const char* endingInput;  // what the user types to end it
};

const Reader kReaders[] = {
    {"keys",
     [] {
       while (getch() != 'x') {
       }
     },
     "ax"},
    {"lines",
     [] {
       int16_t value;
       while (console::scanf("%d", &value) != -1) {
       }
     },
     "5\n\x04"},  // Ctrl+D ends the input
};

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

// A child reading the terminal as its standard input; it ends with `status`
// once its input ends.
pid_t startReader(suite::Pty& pty, const Reader& reader, int status) {
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pty.slave(), STDIN_FILENO);
    reader.readAll();
    std::exit(status);
  }
  return pid;
}

TEST(TerminalRestore, EndingNormallyOrWithStatusOnePutsTheSettingsBack) {
  for (const Reader& reader : kReaders)
    for (const Start& start : kStarts)
      for (int status : {0, 1}) {
        suite::Pty pty;
        start.prepare(pty.slave());
        const std::string before = pty.settings();
        pid_t pid = startReader(pty, reader, status);
        ASSERT_TRUE(pty.waitForChangeFrom(before)) << reader.name;
        pty.type(reader.endingInput);
        int wait = 0;
        waitpid(pid, &wait, 0);
        EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == status) << reader.name;
        EXPECT_EQ(pty.settings(), before) << reader.name << ", " << start.name << ", status " << status;
      }
}

TEST(TerminalRestore, EndingSignalsPutTheSettingsBackAndStillEndTheProgram) {
  for (const Reader& reader : kReaders)
    for (const Start& start : kStarts)
      for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        suite::Pty pty;
        start.prepare(pty.slave());
        const std::string before = pty.settings();
        pid_t pid = startReader(pty, reader, 0);
        ASSERT_TRUE(pty.waitForChangeFrom(before)) << reader.name;
        kill(pid, sig);
        int wait = 0;
        waitpid(pid, &wait, 0);
        EXPECT_TRUE(WIFSIGNALED(wait) && WTERMSIG(wait) == sig)
            << reader.name << ", " << start.name << ": the parent sees signal " << sig;
        EXPECT_EQ(pty.settings(), before) << reader.name << ", " << start.name << ", signal " << sig;
      }
}

}  // namespace
