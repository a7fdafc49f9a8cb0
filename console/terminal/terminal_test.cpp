// The terminal's settings after each way a program can end while it reads
// from it: a child process reads keys with getch, lines with scanf, or
// both in turn, from a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/terminal/terminal.h"
#include "testing/job_shell.h"
#include "testing/key_mode.h"
#include "testing/process.h"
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
       for (int16_t key = 0; key != 'x' && key != 27;) key = getch();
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

// `body` run as a program runs, through runProgram, with `firstRead` the
// mode of its first read.
int asAProgram(int (*body)(), console::InputMode firstRead) {
  setenv("TERM", "xterm", 1);
  char name[] = "reader";
  char* argv[] = {name, nullptr};
  return console::runProgram({"reader", "", body, firstRead}, 1, argv);
}

// What the child below reads, the status it ends with, and whether it is
// a main of its own, with no runProgram: set before the fork, so the
// child has them.
const Reader* childReader = nullptr;
int childStatus = 0;
bool childOwnMain = false;

// A child program reading the terminal as its standard input; it ends with
// `status` once its input ends.
pid_t startReader(suite::Pty& pty, const Reader& reader, int status, bool ownMain = false) {
  childReader = &reader;
  childStatus = status;
  childOwnMain = ownMain;
  return pty.runInChild([&] {
    if (childOwnMain) {
      setenv("TERM", "xterm", 1);
      childReader->readAll();
      return childStatus;
    }
    return asAProgram(
        [] {
          childReader->readAll();
          return childStatus;
        },
        childReader == &kReaders[0] ? console::InputMode::Keys : console::InputMode::Lines);
  });
}

// The wait status once the child has ended (or, with WUNTRACED, stopped),
// or none after 10 s.
std::optional<int> waitForEnd(pid_t pid, int options = 0) {
  int status = 0;
  if (suite::waitUntil([&] { return waitpid(pid, &status, WNOHANG | options) != 0; })) return status;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return std::nullopt;
}

// Every signal whose default action ends a process, but SIGKILL, which
// none can catch, and SIGPIPE, which a program ignores (a write that fails
// tells it instead).
std::vector<int> endingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,   SIGALRM, SIGTERM,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
                              SIGSTKFLT};
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; sig += 5) signals.push_back(sig);
  signals.push_back(SIGRTMAX);
  return signals;
}

// AddressSanitizer has its own handlers for faults, to report them; the
// signal is handed on to them after the terminal is put back, and they end
// the program their own way.
bool handedToTheSanitizer(int sig) {
#if defined(__SANITIZE_ADDRESS__)
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE;
#else
  (void)sig;
  return false;
#endif
}

// Each as a program run by runProgram, and as a main of its own that
// calls getch or console::scanf and nothing else of the layer.
const bool kOwnMain[] = {false, true};

TEST(TerminalRestore, EndingNormallyOrWithStatusOnePutsTheSettingsBack) {
  for (bool ownMain : kOwnMain)
  for (const Reader& reader : kReaders)
    for (const Start& start : kStarts)
      for (int status : {0, 1}) {
        suite::Pty pty;
        start.prepare(pty.slave());
        const std::string before = pty.settings();
        pid_t pid = startReader(pty, reader, status, ownMain);
        ASSERT_TRUE(pty.waitForChangeFrom(before)) << reader.name;
        pty.type(reader.endingInput);
        int wait = 0;
        waitpid(pid, &wait, 0);
        EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == status) << reader.name;
        EXPECT_EQ(pty.settings(), before) << reader.name << ", " << start.name << ", status " << status;
      }
}

TEST(TerminalRestore, EndingSignalsPutTheSettingsBackAndStillEndTheProgram) {
  for (bool ownMain : kOwnMain)
  for (const Reader& reader : kReaders)
    for (const Start& start : kStarts)
      for (int sig : endingSignals()) {
        suite::Pty pty;
        start.prepare(pty.slave());
        const std::string before = pty.settings();
        pid_t pid = startReader(pty, reader, 0, ownMain);
        ASSERT_TRUE(pty.waitForChangeFrom(before)) << reader.name;
        kill(pid, sig);
        int wait = 0;
        waitpid(pid, &wait, 0);
        if (handedToTheSanitizer(sig)) {
          EXPECT_FALSE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0) << "signal " << sig;
        } else {
          EXPECT_TRUE(WIFSIGNALED(wait) && WTERMSIG(wait) == sig)
              << reader.name << ", " << start.name << ": the parent sees signal " << sig;
        }
        EXPECT_EQ(pty.settings(), before) << reader.name << ", " << start.name << ", signal " << sig;
      }
}

TEST(TerminalRestore, StopPutsTheSettingsBackAndContinueTakesKeyModeAgain) {
  for (bool ownMain : kOwnMain)
  for (const Start& start : kStarts) {
    suite::Pty pty;
    start.prepare(pty.slave());
    const std::string before = pty.settings();
    pid_t pid = startReader(pty, kReaders[0], 0, ownMain);
    ASSERT_TRUE(pty.waitForChangeFrom(before));
    const std::string keyMode = pty.settings();
    // The stop lands during the read, as a stop of a program waiting for
    // a key does: the mode is set a moment before the read begins.
    ASSERT_TRUE(suite::waitUntil([&] { return suite::waitingToRead(pid); })) << start.name;
    kill(pid, SIGTSTP);
    std::optional<int> stopped = waitForEnd(pid, WUNTRACED);
    ASSERT_TRUE(stopped && WIFSTOPPED(*stopped)) << start.name;
    EXPECT_EQ(pty.settings(), before) << start.name << ": as found while stopped";
    EXPECT_EQ(pty.readUntilNow(), suite::kKeyModeOn + suite::kKeyModeOff)
        << start.name << ": keypad-transmit mode on for key reads, off while stopped";
    kill(pid, SIGCONT);
    ASSERT_TRUE(pty.waitForChangeFrom(before));
    EXPECT_EQ(pty.settings(), keyMode) << start.name;
    EXPECT_EQ(pty.readUntilNow(), suite::kKeyModeOn) << start.name << ": on again";
    pty.type("x");  // no Enter: read as a key
    std::optional<int> end = waitForEnd(pid);
    ASSERT_TRUE(end) << start.name << ": the key was read";
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0);
    EXPECT_EQ(pty.settings(), before);
  }
}

// A signal the parent had ignored (SIGINT and SIGQUIT for a job started in
// the background, SIGHUP under nohup) stays ignored.
TEST(TerminalRestore, SignalsIgnoredAtTheStartStayIgnored) {
  for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGUSR1, SIGALRM}) {
    suite::Pty pty;
    const std::string before = pty.settings();
    pid_t pid = pty.runInChild([&] {
      signal(sig, SIG_IGN);
      return asAProgram(
          [] {
            kReaders[0].readAll();
            return 0;
          },
          console::InputMode::Keys);
    });
    ASSERT_TRUE(pty.waitForChangeFrom(before));
    kill(pid, sig);
    pty.type("x");
    std::optional<int> end = waitForEnd(pid);
    ASSERT_TRUE(end);
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0) << "signal " << sig << " did not end it";
    EXPECT_EQ(pty.settings(), before);
  }
}

TEST(TerminalRestore, AHungUpTerminalEndsTheInput) {
  for (const Reader& reader : kReaders) {
    suite::Pty pty;
    const std::string before = pty.settings();
    pid_t pid = startReader(pty, reader, 0);
    ASSERT_TRUE(pty.waitForChangeFrom(before));
    pty.hangUp();
    std::optional<int> end = waitForEnd(pid);
    ASSERT_TRUE(end) << reader.name << ": still waiting, or spinning, after the hang-up";
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0) << reader.name;
  }
}

// The settings as the tests compare them, with only Ctrl+Z's stop turned
// off: the line mode a line read asks for.
bool lineModeOf(suite::Pty& pty, const std::string& before) {
  termios now{};
  tcgetattr(pty.slave(), &now);
  return now.c_cc[VSUSP] == _POSIX_VDISABLE && (now.c_lflag & ICANON) &&
         pty.settings() != before;
}

bool waitUntil(const std::function<bool()>& holds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A key, a line, a key: each read gets its own mode from one owner of the
// terminal, and the settings found at the start come back at the end, or
// when a signal ends the program in the middle of the line.
TEST(MixedReads, EachReadGetsItsModeAndTheEndRestoresTheSettingsFound) {
  for (bool signalled : {false, true}) {
    suite::Pty pty;
    const std::string before = pty.settings();
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    pid_t pid = pty.runInChild([&] {
      dup2(out[1], STDOUT_FILENO);
      return asAProgram(
          [] {
            int16_t first = getch(), number = 0;
            console::scanf("%d", &number);
            int16_t second = getch();
            print("%d %d %d", first, number, second);
            return 0;
          },
          console::InputMode::Keys);
    });
    close(out[1]);
    ASSERT_TRUE(pty.waitForKeyMode());
    const std::string keyMode = pty.settings();
    pty.type("a");
    ASSERT_TRUE(waitUntil([&] { return lineModeOf(pty, before); })) << "a line read after a key";
    if (signalled) {
      kill(pid, SIGTERM);
      int wait = 0;
      waitpid(pid, &wait, 0);
      EXPECT_TRUE(WIFSIGNALED(wait) && WTERMSIG(wait) == SIGTERM);
      EXPECT_EQ(pty.settings(), before) << "as found, not the key mode of the first read";
      close(out[0]);
      continue;
    }
    pty.type("12\x7f" "3\n");  // Backspace (DEL) erases the 2
    ASSERT_TRUE(waitUntil([&] { return pty.settings() == keyMode; })) << "key mode again";
    const std::string echoed = suite::kKeyModeOn + suite::kKeyModeOff + "12\b \b3\r\n" + suite::kKeyModeOn;
    EXPECT_EQ(pty.readUntil(echoed), echoed)
        << "the terminal echoed the line and its correction, not the key, with the keypad "
           "mode of key reads off for the line";
    pty.type("z");
    std::optional<int> end = waitForEnd(pid);
    ASSERT_TRUE(end && WIFEXITED(*end) && WEXITSTATUS(*end) == 0);
    char printed[64] = {};
    ASSERT_GT(read(out[0], printed, sizeof printed - 1), 0);
    close(out[0]);
    EXPECT_STREQ(printed, "97 13 122");
    EXPECT_EQ(pty.settings(), before);
  }
}

// A child after fork, as a program's own code may start one, that ends by
// exit (its exit handlers run, the parent's among them) or by a signal:
// the terminal is the parent's, who took it, and stays as the parent has
// it, in key mode, with its key reports asked for once and undone once.
TEST(TerminalRestore, AChildAfterForkLeavesTheParentsTerminalAlone) {
  for (bool bySignal : {false, true}) {
    suite::Pty pty;
    const std::string before = pty.settings();
    static bool childBySignal;
    childBySignal = bySignal;
    pid_t pid = pty.runInChild([] {
      return asAProgram(
          [] {
            getch();
            pid_t child = fork();
            if (child == 0) {
              if (childBySignal) raise(SIGTERM);
              std::exit(0);
            }
            waitpid(child, nullptr, 0);
            (void)!write(STDIN_FILENO, "FORKED", 6);
            kReaders[0].readAll();
            return 0;
          },
          console::InputMode::Keys);
    });
    ASSERT_TRUE(pty.waitForKeyMode());
    const std::string keyMode = pty.settings();
    pty.type("a");
    const std::string shown = pty.readUntil("FORKED");
    ASSERT_NE(shown.find("FORKED"), std::string::npos);
    EXPECT_EQ(pty.settings(), keyMode) << (bySignal ? "by a signal" : "by exit")
                                       << ": the parent's key mode";
    pty.type("x");  // no Enter: read as a key
    std::optional<int> end = waitForEnd(pid);
    ASSERT_TRUE(end);
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0);
    EXPECT_EQ(pty.settings(), before);
    EXPECT_EQ(shown + pty.readUntilNow(), suite::kKeyModeOn + "FORKED" + suite::kKeyModeOff)
        << (bySignal ? "by a signal" : "by exit");
  }
}

// A stop and a continue take the terminal's mode again in their handlers,
// whose calls may set errno: the code they interrupt, which may be about
// to read its own errno after a read, finds it as it was.
TEST(TerminalRestore, AStopOrAContinueLeavesTheInterruptedCodesErrnoAlone) {
  suite::Pty pty;
  pid_t pid = pty.runInChild([] {
    setenv("TERM", "xterm", 1);
    console::catchProgramSignals();
    console::terminal().use(console::InputMode::Keys);
    errno = EDOM;
    raise(SIGCONT);
    const bool afterContinue = errno == EDOM;
    raise(SIGTSTP);  // the test continues it
    const bool afterStop = errno == EDOM;
    console::terminal().restore();
    return afterContinue && afterStop ? 0 : 1;
  });
  std::optional<int> stopped = waitForEnd(pid, WUNTRACED);
  ASSERT_TRUE(stopped && WIFSTOPPED(*stopped));
  kill(pid, SIGCONT);
  std::optional<int> end = waitForEnd(pid);
  ASSERT_TRUE(end);
  EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0) << "errno changed under the code";
}

// Stops and continues at every instant of a read's life: after a key, at
// an offset from 0 to 3 ms, a TSTP, a continue from 0 to 50 us after it,
// and a second pair as soon after, which lands while the reader takes its
// mode again after the first; each continue whether or not the stop has
// happened yet (one that comes before the stop is lost to it, as the
// kernel has it, and the program is continued again). After each, the
// reader is in its mode again (a key mode read not waiting for a line); at
// the end the settings are as found, and each request for key reports has
// exactly one undo, in order. Bounded by the count of stops, never by time.
TEST(TerminalRestore, StopsAtEveryInstantLeaveEachReadInItsMode) {
  constexpr int kStops = 1500;
  const auto spin = [](std::chrono::microseconds offset) {
    const auto until = std::chrono::steady_clock::now() + offset;
    while (std::chrono::steady_clock::now() < until) {
    }
  };
  for (const Reader& reader : kReaders) {
    const bool keys = &reader == &kReaders[0];
    suite::Pty pty;
    const std::string before = pty.settings();
    pid_t pid = startReader(pty, reader, 0);
    ASSERT_TRUE(pty.waitForChangeFrom(before)) << reader.name;
    const std::string mode = pty.settings();
    std::string transcript;
    for (int stop = 0; stop < kStops; ++stop) {
      pty.type(keys ? " " : "5\n");
      const auto stopAt = std::chrono::microseconds(stop * 7919 % 3000);
      const auto continueAt = std::chrono::microseconds(stop * 31 % 51);
      spin(stopAt);
      for (int pair = 0; pair < 2; ++pair) {
        kill(pid, SIGTSTP);
        spin(continueAt);
        kill(pid, SIGCONT);
        spin(std::chrono::microseconds(stop * 17 % 51));
      }
      ASSERT_TRUE(suite::waitUntil([&] {
        if (suite::processState(pid) == 'T') kill(pid, SIGCONT);
        return pty.settings() == mode && suite::processState(pid) != 'T';
      })) << reader.name << ", stop " << stop << " at " << stopAt.count() << " us, continued "
          << continueAt.count() << " us later, twice: the read's mode not taken again: "
          << pty.settings() << " for " << mode << ", state " << suite::processState(pid);
      transcript += pty.readSome(0);
    }
    pty.type(reader.endingInput);
    std::optional<int> end = waitForEnd(pid);
    ASSERT_TRUE(end) << reader.name;
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0) << reader.name;
    EXPECT_EQ(pty.settings(), before) << reader.name;
    transcript += pty.readUntilNow();
    int requests = 0;
    EXPECT_EQ(suite::unevenKeyReports(transcript, &requests), "") << reader.name;
    if (keys) {
      EXPECT_GT(requests, kStops / 10) << "the stops landed";
    }
  }
}

}  // namespace
