// Every program under the faults a real environment brings: a tight limit
// on memory, a standard input set non-blocking, a signal while output is
// held, no controlling terminal, and keys typed before the first read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "testing/files.h"
#include "testing/process.h"
#include "testing/pty.h"

namespace {

struct Program {
  const char* name;
  const char* path;
  std::string input;
  bool mayRunOutOfMemory;  // pads digit strings on the heap
  bool readsTheClock;
};

const Program kPrograms[] = {
    {"dealhand", DEALHAND_PATH, "  \x1b", false, true},
    {"packchars", PACKCHARS_PATH, "AB", true, false},
    {"unpackchars", UNPACKCHARS_PATH, "16706\n", true, false},
    {"typeviews", TYPEVIEWS_PATH, "A\n300\n-1\n65601\n", false, false},
};

const std::string kOutOfMemory = "Not enough memory to allocate buffer\r\n";

suite::Run runOf(const Program& p) {
  suite::Run how;
  how.argv = {p.path};
  how.input = p.input;
  if (p.readsTheClock) how.env = suite::frozenClock(1769472000);
  return how;
}

// Under a limit on memory only the program and the C library load: the
// program that reads the clock has a clock linked in, where a preloaded
// clock library would bring libraries of its own, and the loader could
// fail mapping those before the program ran.
suite::Run selfContainedRunOf(const Program& p) {
  suite::Run how = runOf(p);
  if (p.readsTheClock) {
    how.argv = {DEALHAND_TICKING_PATH};
    how.env = {"TICKING_CLOCK_START=1769472000"};
  }
  return how;
}

// The loader of a program that cannot even start reports it and exits 127.
bool loaderFailed(const suite::RunResult& r) {
  return r.exitCode() == 127 && r.output.empty();
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// From limits too small for the loader up to a few MiB, every run either
// cannot start, runs normally, or (where the heap is used) ends with the
// out-of-memory message and status 1 after what it had shown. Never a
// death by signal.
TEST(LowMemory, EachProgramRunsOrReportsItNeverDies) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve terabytes of address space";
  for (const Program& p : kPrograms) {
    const suite::RunResult normal = run(selfContainedRunOf(p));
    ASSERT_EQ(normal.exitCode(), 0) << p.name;
    bool started = false;
    int outOfMemory = 0;
    for (long kib = 1024; kib <= 6144; kib += 32) {
      for (suite::Stdout out : {suite::Stdout::Capture, suite::Stdout::DevFull}) {
        suite::Run how = selfContainedRunOf(p);
        how.addressSpaceKiB = kib;
        how.out = out;
        const suite::RunResult r = run(how);
        const std::string at = std::string(p.name) + " at " + std::to_string(kib) + " KiB";
        ASSERT_TRUE(r.exited()) << at << ": ended by signal " << WTERMSIG(r.status) << r.errors;
        if (loaderFailed(r)) {
          EXPECT_FALSE(started) << at << ": could not start, though it did with less";
          continue;
        }
        started = true;
        if (out == suite::Stdout::DevFull) {
          EXPECT_EQ(r.exitCode(), 1) << at;
          EXPECT_EQ(r.errors, std::string(p.name) + ": write error: No space left on device\n")
              << at;
        } else if (r.exitCode() == 1 && p.mayRunOutOfMemory) {
          ++outOfMemory;
          ASSERT_GE(r.output.size(), kOutOfMemory.size()) << at;
          std::size_t shown = r.output.size() - kOutOfMemory.size();
          EXPECT_EQ(r.output.substr(shown), kOutOfMemory) << at;
          EXPECT_EQ(r.output.substr(0, shown), normal.output.substr(0, shown)) << at;
        } else {
          EXPECT_EQ(r.exitCode(), 0) << at << ": " << r.errors;
          EXPECT_TRUE(r.output == normal.output) << at;
        }
      }
    }
    EXPECT_TRUE(started) << p.name << " never started";
    RecordProperty(std::string(p.name) + "_out_of_memory_runs", outOfMemory);
  }
}

// Input that comes late on a non-blocking descriptor is waited for.
TEST(NonBlockingInput, IsWaitedForNeverTakenAsTheEnd) {
  for (const Program& p : kPrograms) {
    const suite::RunResult normal = run(runOf(p));
    suite::Run how = runOf(p);
    how.nonBlockingInput = true;
    how.inputDelayMs = 300;
    const suite::RunResult late = run(how);
    EXPECT_EQ(late.exitCode(), 0) << p.name;
    EXPECT_TRUE(late.output == normal.output) << p.name << ":\n" << late.output;
  }
}

// Killed while it waits for input, a program first writes out what it has
// shown so far: all of it, and nothing more.
TEST(SignalWhileOutputIsHeld, WhatWasPrintedIsWrittenOutFirst) {
  struct Case {
    const Program& program;
    std::string input;
    std::string shownUpTo;  // the end of what it has printed by then
  } cases[] = {
      {kPrograms[0], " ", "Press any key to continue, ESC to exit..."},
      {kPrograms[1], "A", " Enter 2. character to be packed: "},
      {kPrograms[2], "", " Enter the packed (unsiged) integer: "},
      {kPrograms[3], "A\n", "Enter a short integer : "},
  };
  for (const Case& c : cases) {
    const std::string normal = run(runOf(c.program)).output;
    std::size_t end = normal.find(c.shownUpTo);
    if (c.program.name == std::string("dealhand")) end = normal.find(c.shownUpTo, end + 1);
    ASSERT_NE(end, std::string::npos);
    const std::string shown = normal.substr(0, end + c.shownUpTo.size());
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGALRM}) {
      suite::Run how = runOf(c.program);
      how.input = c.input;
      how.signalWhenWaiting = sig;
      const suite::RunResult r = run(how);
      EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == sig)
          << c.program.name << ", signal " << sig;
      if (c.program.name == std::string("dealhand")) {
        // The second deal differs only where the clock is read: its length.
        EXPECT_EQ(r.output.size(), shown.size()) << c.program.name << ", signal " << sig;
      } else {
        EXPECT_EQ(r.output, shown) << c.program.name << ", signal " << sig;
      }
    }
  }
}

termios settingsOf(suite::Pty& pty) {
  termios t{};
  tcgetattr(pty.slave(), &t);
  return t;
}

// The mode of a program's first read is in force before its first output,
// so keys typed as soon as anything shows are read as that read reads them.
TEST(FirstOutput, FindsTheTerminalAlreadyInTheModeOfTheFirstRead) {
  for (const Program& p : kPrograms) {
    suite::Pty pty;
    pid_t pid = pty.start({p.path}, {"LC_ALL=C.UTF-8"});
    std::string first = pty.readSome(10000);
    ASSERT_FALSE(first.empty()) << p.name;
    termios now = settingsOf(pty);
    bool readsKeys = p.input.back() != '\n';
    if (readsKeys) {
      EXPECT_FALSE(now.c_lflag & (ICANON | ECHO)) << p.name << ": key mode";
    } else {
      EXPECT_TRUE(now.c_lflag & ICANON) << p.name << ": line mode";
      EXPECT_EQ(now.c_cc[VSUSP], _POSIX_VDISABLE) << p.name << ": Ctrl+Z a character";
    }
    pty.type(p.input);
    int status = suite::statusOf(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << p.name;
  }
}

// Whether `pid` is blocked in a write.
bool waitingToWrite(pid_t pid) {
  const std::string call = suite::readFile("/proc/" + std::to_string(pid) + "/syscall");
  return call.rfind(std::to_string(SYS_write) + " ", 0) == 0;
}

// A terminal whose reader has stopped reading: keys typed for 2,000 deals
// and nothing read back, so its output queue is full and the program
// waits to write. An ending signal then ends it within the second a way
// out waits, in all (1.5 s allowed, for a loaded machine; two waits of a
// second each would take 2), the settings put back; the screen it had not
// read is dropped, and the undo of the key reports is what the terminal
// reads after what it had already taken.
TEST(StalledTerminal, AnEndingSignalEndsTheProgramAllTheSame) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT's default leaves no core file
  const std::string undo = "\x1b[<u\x1b[>4m\x1b[?1l\x1b>";
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM}) {
    suite::Pty pty;
    const std::string before = pty.settings();
    pid_t pid = pty.start({DEALHAND_PATH}, {"LC_ALL=C.UTF-8", "TERM=xterm"});
    ASSERT_TRUE(pty.waitForKeyMode());
    pty.type(std::string(2000, ' '));
    ASSERT_TRUE(suite::waitUntil([&] { return waitingToWrite(pid); })) << "signal " << sig;
    const auto signalled = std::chrono::steady_clock::now();
    kill(pid, sig);
    int status = 0;
    const bool ended = suite::waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - signalled;
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended) << "still waiting for the terminal 10 s after signal " << sig;
    EXPECT_LT(took.count(), 1.5) << "signal " << sig;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig;
    EXPECT_EQ(pty.settings(), before) << "signal " << sig;
    const std::string read = pty.readScreen(1000);
    EXPECT_NE(read.find(undo), std::string::npos)
        << "signal " << sig << ": no undo in the " << read.size() << " bytes read after the end";
  }
}

// The same for a stop: stopped from outside while the terminal takes
// nothing, a program puts the settings back and stops within that second.
// Run in a process group of its own in the test's session, so that the
// stop is not discarded as it would be for an orphaned group.
TEST(StalledTerminal, AStopStopsTheProgramAllTheSame) {
  suite::Pty pty;
  const std::string before = pty.settings();
  const int slave = pty.slave();
  pid_t pid = pty.runInChild([slave] {
    dup2(slave, STDOUT_FILENO);
    char* const argv[] = {const_cast<char*>(DEALHAND_PATH), nullptr};
    char* const envp[] = {const_cast<char*>("LC_ALL=C.UTF-8"), const_cast<char*>("TERM=xterm"),
                          nullptr};
    execve(DEALHAND_PATH, argv, envp);
    return 127;
  });
  ASSERT_TRUE(pty.waitForKeyMode());
  pty.type(std::string(2000, ' '));
  ASSERT_TRUE(suite::waitUntil([&] { return waitingToWrite(pid); }));
  kill(pid, SIGTSTP);
  int status = 0;
  const bool stopped =
      suite::waitUntil([&] { return waitpid(pid, &status, WNOHANG | WUNTRACED) == pid; });
  EXPECT_TRUE(stopped && WIFSTOPPED(status)) << "still waiting for the terminal 10 s after SIGTSTP";
  EXPECT_EQ(pty.settings(), before);
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

}  // namespace
