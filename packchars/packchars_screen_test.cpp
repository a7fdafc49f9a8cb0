// What packchars sends to a terminal, read back byte for byte on the
// master side of a pseudo-terminal, and how tmux shows it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/key_mode.h"
#include "testing/process.h"
#include "testing/pty.h"
#include "testing/text.h"
#include "testing/tmux.h"

namespace {

// TERM=dumb: a terminal that takes no escape sequence is sent none.
TEST(DumbTerminal, GetsNoEscapeSequence) {
  for (const char* term : {"dumb", "xterm"}) {
    suite::Pty pty;
    pid_t pid = pty.start({PACKCHARS_PATH}, {"LC_ALL=C.UTF-8", std::string("TERM=") + term});
    ASSERT_TRUE(pty.waitForKeyMode());
    std::string screen = pty.readUntil("packed: ");
    pty.type("\n\x1b");  // a line feed, then ESC: an echo that moves and one that draws
    EXPECT_TRUE(WIFEXITED(suite::statusOf(pid)));
    screen += pty.readScreen(100);
    EXPECT_NE(screen.find("(Dec: 2587)"), std::string::npos) << screen;
    if (std::string(term) == "dumb") {
      EXPECT_EQ(screen.find('\x1b'), std::string::npos) << screen;
      EXPECT_EQ(screen.rfind("\r", 0), 0u) << "a fresh line for the clear:\n" << screen;
    } else {
      EXPECT_EQ(screen.rfind(suite::kKeyModeOn + "\x1b[H\x1b[2J", 0), 0u)
          << "keypad-transmit mode, then the clear:\n" << screen;
    }
  }
}

std::vector<std::string> rows(const std::string& screen) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(screen.substr(start, end - start));
  return out;
}

// An echo in the last column moves the cursor to the start of the next
// row, as a terminal's own wrap would once more text came: the second
// prompt then stands one blank row below the first. The width is the
// terminal's, followed when the window changes size.
TEST(LastColumn, AnEchoThereMovesTheCursorToTheNextRow) {
  for (bool resized : {false, true}) {
    suite::Tmux tmux(std::string(PACKCHARS_PATH) + "; exec sleep 60", {"LC_ALL=C.UTF-8"},
                     resized ? 80 : 35);
    ASSERT_TRUE(tmux.waitForText("packed:"));
    ASSERT_TRUE(tmux.waitForKeyMode());
    if (resized) {
      tmux.resize(35, 25);
      ASSERT_TRUE(tmux.waitFor([](const std::string& s) { return rows(s).size() == 25; }));
    }
    tmux.sendKeys({"A"});
    ASSERT_TRUE(tmux.waitForText("Enter 2."));
    std::vector<std::string> screen = rows(tmux.screen());
    ASSERT_GE(screen.size(), 4u);
    EXPECT_EQ(screen[1], " Enter 1. character to be packed: A") << resized;
    EXPECT_EQ(screen[2], "") << (resized ? "after a resize" : "at 35 columns") << ":\n"
                             << tmux.screen();
    EXPECT_EQ(screen[3], " Enter 2. character to be packed:");
  }
}

// On a terminal 34 columns wide the first prompt fills its row, and the
// cursor belongs at the start of the next: an echo that moves the cursor
// moves it from there, as one that draws a character draws it there.
TEST(LastColumn, AnEchoAfterAFullRowActsOnTheNextRow) {
  struct Row {
    const char* key;     // as tmux names it
    int code;            // its code
    int secondPromptAt;  // the row of the second prompt
  } cases[] = {
      {"a", 97, 3},     // drawn at the start of row 2
      {"BSpace", 8, 3}, // already in the first column: stays
      {"C-m", 13, 3},   // to the first column of row 2, where it is
      {"C-j", 10, 4},   // down from row 2
  };
  for (const Row& c : cases) {
    suite::Tmux tmux(std::string(PACKCHARS_PATH) + "; exec sleep 60", {"LC_ALL=C.UTF-8"}, 34);
    ASSERT_TRUE(tmux.waitForText("packed:"));
    ASSERT_TRUE(tmux.waitForKeyMode());
    tmux.sendKeys({c.key});
    ASSERT_TRUE(tmux.waitForText("Enter 2.")) << c.key;
    std::vector<std::string> screen = rows(tmux.screen());
    ASSERT_GT(screen.size(), static_cast<std::size_t>(c.secondPromptAt)) << c.key;
    EXPECT_EQ(screen[1], " Enter 1. character to be packed:") << c.key;
    EXPECT_EQ(screen[2], c.code == 97 ? "a" : "") << c.key << ":\n" << tmux.screen();
    EXPECT_EQ(screen[static_cast<std::size_t>(c.secondPromptAt)].rfind(" Enter 2.", 0), 0u)
        << c.key << " (" << c.code << "):\n" << tmux.screen();
  }
}


// In key mode the terminal is asked to send its editing keys as the
// sequences that name them (keypad-transmit mode) and to tell every key
// apart (modifyOtherKeys, the keyboard protocol); every way out undoes
// that, as the last string sent (a message of the end may follow).
TEST(KeyReports, AreAskedForKeyReadsAndUndoneAtEveryEnd) {
  struct Ending {
    const char* name;
    int signal;  // 0: the keys end it
    const char* output;
  } endings[] = {
      {"a normal end", 0, "/dev/stdout"}, {"status 1", 0, "/dev/full"},
      {"SIGHUP", SIGHUP, "/dev/stdout"},  {"SIGINT", SIGINT, "/dev/stdout"},
      {"SIGQUIT", SIGQUIT, "/dev/stdout"}, {"SIGTERM", SIGTERM, "/dev/stdout"},
      {"SIGUSR1", SIGUSR1, "/dev/stdout"}, {"SIGALRM", SIGALRM, "/dev/stdout"},
  };
  for (const Ending& e : endings) {
    suite::Pty pty;
    pid_t pid = pty.start({"/bin/sh", "-c", std::string("exec ") + PACKCHARS_PATH + " > " + e.output},
                          {"LC_ALL=C.UTF-8", "TERM=xterm"});
    ASSERT_TRUE(pty.waitForKeyMode()) << e.name;
    std::string screen;
    if (e.signal) {
      screen = pty.readUntil("packed: ");
      kill(pid, e.signal);
    } else {
      pty.type("AB");
    }
    int status = suite::statusOf(pid);
    EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status),
              e.signal ? e.signal : std::string(e.output) == "/dev/full" ? 1 : 0)
        << e.name;
    screen += pty.readUntilNow();
    EXPECT_EQ(screen.rfind(suite::kKeyModeOn, 0), 0u) << e.name << ": first:\n" << screen;
    EXPECT_EQ(suite::count(screen, suite::kKeyModeOn), 1u) << e.name << ":\n" << screen;
    EXPECT_EQ(suite::count(screen, suite::kKeyModeOff), 1u) << e.name << ":\n" << screen;
    const std::size_t off = screen.rfind(suite::kKeyModeOff);
    EXPECT_EQ(screen.find('\x1b', off + suite::kKeyModeOff.size()), std::string::npos)
        << e.name << ": off as the last string sent:\n" << screen;
  }
}

// terminology and konsole take the keyboard protocol's requests for a
// cursor's restore: they are asked for the rest alone, as they say by
// what they set (their TERM names xterm) or by a TERM of their own.
TEST(KeyReports, TerminalsThatTakeItForACursorMoveAreNotAskedForTheKeyboardProtocol) {
  const std::vector<std::string> kEnvs[] = {{"TERM=xterm-256color", "TERMINOLOGY=1"},
                                             {"TERM=terminology"},
                                             {"TERM=xterm-256color", "KONSOLE_VERSION=221203"},
                                             {"TERM=konsole-256color"}};
  for (std::vector<std::string> env : kEnvs) {
    const std::string what = env.back();
    env.push_back("LC_ALL=C.UTF-8");
    suite::Pty pty;
    pid_t pid = pty.start({PACKCHARS_PATH}, env);
    std::string screen = pty.readUntil("packed: ");
    pty.type("AB");
    suite::statusOf(pid);
    screen += pty.readUntilNow();
    EXPECT_EQ(screen.rfind("\x1b[?1h\x1b=\x1b[>4;1m\x1b[H", 0), 0u) << what << ":\n" << screen;
    EXPECT_EQ(screen.find("\x1b[>1u"), std::string::npos) << what;
    EXPECT_EQ(screen.find("\x1b[<u"), std::string::npos) << what;
    EXPECT_NE(screen.find("\x1b[>4m\x1b[?1l\x1b>"), std::string::npos) << what << ": undone";
  }
}

// From a pipe nothing is asked of the terminal the program was started
// from, whatever it is.
TEST(KeyReports, AreNotAskedForFromAPipe) {
  suite::Pty pty;
  pid_t pid = pty.start({"/bin/sh", "-c", std::string("printf AB | ") + PACKCHARS_PATH},
                        {"LC_ALL=C.UTF-8", "TERM=xterm"});
  EXPECT_EQ(suite::statusOf(pid), 0);
  const std::string screen = pty.readUntilNow();
  EXPECT_NE(screen.find("(Dec: 16706)"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("\x1b[?1h"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("\x1b[>"), std::string::npos) << screen;
}

// Under setsid with the terminal still on its standard descriptors, a
// program has no controlling terminal; the screen is then that terminal.
TEST(NoControllingTerminal, TheTerminalOnTheStandardDescriptorsIsTheScreen) {
  suite::Pty pty;
  const std::string before = pty.settings();
  pid_t pid = pty.start({PACKCHARS_PATH}, {"LC_ALL=C.UTF-8"}, false);
  ASSERT_TRUE(pty.waitForKeyMode());
  std::string screen = pty.readUntil("packed: ");
  pty.type("AB");
  screen += pty.readUntil("(Dec: 16706)");
  int status = suite::statusOf(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(screen.rfind(suite::kKeyModeOn + "\x1b[H\x1b[2J", 0), 0u) << "cleared first:\n" << screen;
  EXPECT_NE(screen.find(" Enter 1. character to be packed: A"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" Enter 2. character to be packed: B"), std::string::npos) << screen;
  EXPECT_EQ(pty.settings(), before);
}

// Run from a terminal with both ends on pipes, as in a script, a program
// leaves the terminal it was started from alone: no clear, no echo.
TEST(ScriptedRun, LeavesTheTerminalItWasStartedFromAlone) {
  suite::Pty pty;
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    ioctl(pty.slave(), TIOCSCTTY, 0);  // the controlling terminal, on no descriptor
    dup2(in[0], STDIN_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    execl(PACKCHARS_PATH, PACKCHARS_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  ASSERT_EQ(write(in[1], "AB", 2), 2);
  close(in[1]);
  int status = suite::statusOf(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(pty.readUntilNow(), "");
}

}  // namespace
