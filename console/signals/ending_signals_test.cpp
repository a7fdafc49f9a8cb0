// Signals that end a program while it prints: held output is written out
// whole, a print is never cut in two, and a write that cannot go on does
// not keep the program from ending.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "console/console.h"
#include "testing/files.h"
#include "testing/process.h"
#include "testing/pty.h"

namespace {

// What the printer below prints: one number a print, from 0 on.
std::string numbersUpTo(int32_t last) {
  std::string text;
  for (int32_t i = 0; i <= last; ++i) text += std::to_string(i) + "\r\n";
  return text;
}

int printNumbers() {
  for (int32_t i = 0;; ++i) print("%ld\n", i);
}

// A program that prints for ever into a pipe, as `printer | reader` would.
pid_t startPrinter(int& readEnd) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    char name[] = "printer";
    char* argv[] = {name, nullptr};
    std::exit(console::runProgram({"printer", "", printNumbers, console::InputMode::Lines}, 1, argv));
  }
  close(out[1]);
  readEnd = out[0];
  return pid;
}

std::string readAll(int fd) {
  std::string got;
  char buf[65536];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  return got;
}

TEST(SignalDuringPrints, OutputEndsAtTheEndOfAPrintNeverInsideOne) {
  for (int round = 0; round < 30; ++round) {
    int from = -1;
    pid_t pid = startPrinter(from);
    std::string got;
    char buf[4096];
    // A few blocks in, at a point that moves from round to round.
    while (got.size() < 512u * (1 + round % 7) + 37u * round) {
      ssize_t n = read(from, buf, sizeof buf);
      ASSERT_GT(n, 0);
      got.append(buf, static_cast<std::size_t>(n));
    }
    kill(pid, SIGTERM);
    got += readAll(from);
    close(from);
    int status = suite::statusOf(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "round " << round;
    ASSERT_GE(got.size(), 3u);
    ASSERT_EQ(got.substr(got.size() - 2), "\r\n") << "round " << round << ": a print cut short";
    std::size_t lastStart = got.rfind("\r\n", got.size() - 3);
    int32_t last = std::stoi(got.substr(lastStart == std::string::npos ? 0 : lastStart + 2));
    EXPECT_TRUE(got == numbersUpTo(last)) << "round " << round << ": every print once, in order";
  }
}

// Whether `pid` is blocked writing to `fd`.
bool waitingToWrite(pid_t pid) {
  std::string syscall = suite::readFile("/proc/" + std::to_string(pid) + "/syscall");
  return syscall.rfind(std::to_string(SYS_write) + " 0x1 ", 0) == 0;
}

TEST(SignalDuringPrints, AWriteThatCannotGoOnDoesNotKeepTheProgramFromEnding) {
  int from = -1;
  pid_t pid = startPrinter(from);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!waitingToWrite(pid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(waitingToWrite(pid)) << "the pipe is full and nobody reads it";
  kill(pid, SIGTERM);
  std::optional<int> status;
  for (deadline += std::chrono::seconds(10); !status && std::chrono::steady_clock::now() < deadline;) {
    int s = 0;
    if (waitpid(pid, &s, WNOHANG) == pid) status = s;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!status) kill(pid, SIGKILL);
  ASSERT_TRUE(status) << "still stuck in the write";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
  std::string got = readAll(from);
  close(from);
  EXPECT_EQ(got.size() % 512, 0u) << "whole blocks only";
  EXPECT_TRUE(got == numbersUpTo(1 << 20).substr(0, got.size())) << "nothing twice, nothing torn";
}

// A non-blocking terminal is waited on: keys are not taken as the end,
// and a lone ESC still waits for what may follow it.
TEST(NonBlockingTerminal, KeysAreWaitedForAndALoneEscIsGiven) {
  suite::Pty pty;
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  pid_t pid = pty.runInChild([&] {
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    for (int i = 0; i < 3; ++i) {
      char code = static_cast<char>(getch());
      if (write(out[1], &code, 1) != 1) return 2;
    }
    return 0;
  });
  close(out[1]);
  ASSERT_TRUE(pty.waitForKeyMode());
  auto next = [&] {
    pollfd p{out[0], POLLIN, 0};
    char code = -1;
    if (poll(&p, 1, 10000) == 1 && read(out[0], &code, 1) != 1) code = -1;
    return static_cast<int>(code);
  };
  pty.type("\x1b");
  EXPECT_EQ(next(), 27) << "a lone ESC, once the wait ran out";
  pty.type("\x1b[A");
  EXPECT_EQ(next(), 0);
  EXPECT_EQ(next(), 72) << "Up";
  EXPECT_TRUE(WIFEXITED(suite::statusOf(pid)));
  close(out[0]);
}

}  // namespace
