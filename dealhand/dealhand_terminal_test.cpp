// dealhand inside a real terminal (tmux): keys typed by name, the screen
// read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/job_shell.h"
#include "testing/process.h"
#include "testing/pty.h"
#include "testing/shell_run.h"
#include "testing/text.h"

namespace {

const std::string kPrompt = "Press any key to continue, ESC to exit...";

// Puts text on the pane as if something else had written to the terminal,
// so a later clear can be seen to remove it.
void scribble(suite::Tmux& tmux, const std::string& text) {
  int fd = open(tmux.paneTty().c_str(), O_WRONLY | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
}

TEST(DealhandInATerminal, PromptsDealsAgainOnClearedScreensAndLeavesTheTerminalAsFound) {
  suite::ShellRun run(DEALHAND_PATH, {}, "echo MARKER");
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForText(kPrompt)) << tmux.screen();
  std::string first = tmux.screen();
  EXPECT_EQ(first.find("MARKER"), std::string::npos) << "the first cycle clears the screen";
  EXPECT_EQ(first.rfind("\n\nHearts", 0) == 0 || first.rfind("\n\nDiamonds", 0) == 0 ||
                first.rfind("\n\nClubs", 0) == 0 || first.rfind("\n\nSpades", 0) == 0,
            true)
      << "two blank rows, then the listing, from the top-left:\n" << first;
  ASSERT_TRUE(tmux.waitForKeyMode());

  for (const char* key : {"Space", "C-c"}) {
    scribble(tmux, "\r\nSTALE");
    ASSERT_TRUE(tmux.waitForText("STALE"));
    tmux.sendKeys({key});
    EXPECT_TRUE(tmux.waitFor([](const std::string& s) {
      return s.find("STALE") == std::string::npos && suite::count(s, kPrompt) == 1;
    })) << key << " deals again on a cleared screen:\n" << tmux.screen();
  }

  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(run.ended());
  EXPECT_EQ(run.status(), "0\n");
  EXPECT_TRUE(run.settingsAsFound());
}

// ESC alone ends the program once its wait for the rest of a sequence is
// over, however many signals land meanwhile: here a window resized every
// 20 ms for up to 10 s, far longer than the wait even on a loaded machine.
TEST(DealhandInATerminal, ALoneEscIsTakenWhileSignalsKeepLanding) {
  suite::Pty pty;
  pid_t pid = pty.start({DEALHAND_PATH}, {"LC_ALL=C.UTF-8", "TERM=xterm"});
  pty.readUntil(kPrompt);
  pty.type("\x1b");
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 500 && !ended; ++i) {
    kill(pid, SIGWINCH);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  if (!ended) kill(pid, SIGKILL);
  EXPECT_TRUE(ended) << "still waiting after 10 s of resizes";
  if (!ended) waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DealhandInATerminal, RedirectedOutputGetsTheTextAndTheScreenOnlyTheClears) {
  suite::TempDir dir;
  suite::ShellRun run(std::string(DEALHAND_PATH) + " > " + dir.file("out"), {}, "echo MARKER");
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitFor([](const std::string& s) { return s.find("MARKER") == std::string::npos; }))
      << "the clear reaches the terminal although standard output is a file";
  ASSERT_TRUE(tmux.waitForKeyMode());
  tmux.sendKeys({"Up"});  // two codes: two more cycles
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(run.ended());
  EXPECT_EQ(run.status(), "0\n");

  std::string out = suite::readFile(dir.file("out"));
  EXPECT_EQ(suite::count(out, kPrompt), 3u) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << "no clear-screen bytes in the file";
  EXPECT_EQ(suite::count(out, "\n"), suite::count(out, "\r\n"));
  std::string screen = tmux.screen();
  EXPECT_EQ(screen.find("Card order"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Press any key"), std::string::npos) << screen;
}

}  // namespace

namespace {

using suite::JobShell;

// The last row of a screen that holds something.
std::string lastLine(const std::string& screen) {
  std::size_t end = screen.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  std::size_t start = screen.rfind('\n', end);
  return screen.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// How a stopped job is ended while the shell holds the terminal.
struct Ending {
  const char* name;
  void (*end)(JobShell& shell, int job);
  const char* lastLine;  // the line typed last, which Up recalls
};

const Ending kEndings[] = {
    {"TERM then CONT from outside",
     [](JobShell&, int job) {
       kill(job, SIGTERM);
       kill(job, SIGCONT);
     },
     DEALHAND_PATH},
    {"kill %1 at the prompt", [](JobShell& shell, int) { shell.type("kill %1"); }, "kill %1"},
    {"bg, then kill %1 once it stops again",
     [](JobShell& shell, int job) {
       const long runs = suite::timesRun(job);
       shell.type("bg");
       // Continued in the background, it runs, then stops again as it
       // would take the terminal.
       ASSERT_TRUE(suite::waitUntil(
           [&] { return suite::timesRun(job) > runs && suite::processState(job) == 'T'; }))
           << shell.tmux().screen();
       shell.type("kill %1");
     },
     "kill %1"},
};

// Stopped from outside, then ended while the shell is back at its prompt:
// the job ends at once, and the terminal keeps the shell's own settings
// (its line editing still recalls the last command with Up, rather than
// showing the key's bytes).
TEST(DealhandAsAJob, EndedWhileStoppedLeavesTheShellItsSettings) {
  for (const Ending& ending : kEndings) {
    JobShell shell(JobShell::Kind::Bash);
    const std::string before = shell.settings();
    shell.type(DEALHAND_PATH);
    ASSERT_TRUE(shell.tmux().waitForText(kPrompt)) << ending.name;
    ASSERT_TRUE(shell.tmux().waitForKeyMode());
    int job = shell.job();
    ASSERT_GT(job, 0);
    kill(job, SIGSTOP);
    ASSERT_TRUE(shell.tmux().waitForText("Stopped")) << shell.tmux().screen();
    ASSERT_TRUE(shell.tmux().waitForKeyMode()) << "the shell edits its line again";
    ending.end(shell, job);
    EXPECT_TRUE(suite::waitUntilGone(job)) << ending.name << ": the job is still there:\n"
                                           << shell.tmux().screen();
    const std::string recalled = std::string("$ ") + ending.lastLine;
    shell.tmux().sendKeys({"Up"});
    // Recalled by the line editor, or shown as bytes by the terminal.
    shell.tmux().waitFor([&](const std::string& s) {
      return lastLine(s) == recalled || s.find("^[") != std::string::npos;
    });
    EXPECT_EQ(lastLine(shell.tmux().screen()), recalled)
        << ending.name << ": Up recalls the last line:\n" << shell.tmux().screen();
    shell.tmux().sendKeys({"C-u"});
    EXPECT_EQ(shell.settings(), before) << ending.name;
  }
}

// Started in the background it changes nothing, and waits stopped until
// it is brought to the foreground; then it reads keys and puts the
// settings it found there back.
TEST(DealhandAsAJob, StartedInTheBackgroundWaitsForTheForeground) {
  JobShell shell(JobShell::Kind::Bash);
  const std::string before = shell.settings();
  shell.type(std::string(DEALHAND_PATH) + " &");
  int job = shell.job();
  ASSERT_GT(job, 0);
  ASSERT_TRUE(suite::waitForState(job, 'T')) << shell.tmux().screen();
  EXPECT_EQ(shell.tmux().screen().find(kPrompt), std::string::npos) << "nothing shown yet";
  EXPECT_EQ(shell.settings(), before) << "nothing changed from the background";
  shell.type("fg");
  ASSERT_TRUE(shell.tmux().waitForText(kPrompt));
  ASSERT_TRUE(shell.tmux().waitForKeyMode());
  shell.tmux().sendKeys({"Escape"});
  EXPECT_TRUE(suite::waitUntilGone(job));
  EXPECT_EQ(shell.settings(), before);
}

// ESC reported by the keyboard protocol (CSI 27 u) is complete as it
// stands: it ends dealhand with no wait for more, where a lone ESC byte
// waits 50 ms first. A run under the wait's floor proves there was none;
// the least of several runs is taken, as a loaded machine may slow any one.
TEST(DealhandInATerminal, EscReportedByTheKeyboardProtocolEndsItWithoutTheWait) {
  auto msToEnd = [](const std::string& esc) {
    suite::Pty pty;
    pid_t pid = pty.start({DEALHAND_PATH}, {"LC_ALL=C.UTF-8", "TERM=xterm"});
    if (!pty.waitForKeyMode() || pty.readUntil(kPrompt).find(kPrompt) == std::string::npos)
      return -1.0;
    const auto typed = std::chrono::steady_clock::now();
    pty.type(esc);
    const int status = suite::statusOf(pid);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - typed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1.0;
  };
  double reported = 1e9, lone = 1e9;
  for (int run = 0; run < 7; ++run) {
    const double r = msToEnd("\x1b[27u"), l = msToEnd("\x1b");
    ASSERT_GE(r, 0) << "CSI 27 u ended dealhand, status 0";
    ASSERT_GE(l, 0) << "ESC ended dealhand, status 0";
    reported = std::min(reported, r);
    lone = std::min(lone, l);
  }
  EXPECT_GE(lone, 50.0) << "a lone ESC waits its 50 ms";
  EXPECT_LT(reported, 50.0) << "CSI 27 u waits for nothing: " << reported << " ms against "
                            << lone << " ms, " << lone / reported << " times as fast";
}

// In the background with SIGTTOU ignored, job control cannot stop it
// before it draws: it draws nothing all the same (no clear, no keypad
// mode) and changes no setting, and waits stopped at its first read
// until it is brought to the foreground.
TEST(DealhandAsAJob, InTheBackgroundWithStopsOnWritesIgnoredDrawsNothing) {
  JobShell shell(JobShell::Kind::Bash);
  const std::string before = shell.settings();
  scribble(shell.tmux(), "\r\nSTALE\r\n");
  ASSERT_TRUE(shell.tmux().waitForText("STALE"));
  shell.type(std::string("(trap '' TTOU; exec ") + DEALHAND_PATH + ") &");
  int job = shell.job();
  ASSERT_GT(job, 0);
  ASSERT_TRUE(suite::waitForState(job, 'T')) << shell.tmux().screen();
  EXPECT_NE(shell.tmux().screen().find("STALE"), std::string::npos)
      << "the screen was cleared from the background:\n" << shell.tmux().screen();
  EXPECT_EQ(shell.tmux().tmux({"display-message", "-p", "#{keypad_cursor_flag}#{keypad_flag}"}),
            "00\n");
  EXPECT_EQ(shell.settings(), before) << "nothing changed from the background";
  shell.type("fg");
  ASSERT_TRUE(shell.tmux().waitForKeyMode());
  shell.tmux().sendKeys({"Escape"});
  EXPECT_TRUE(suite::waitUntilGone(job));
  EXPECT_EQ(shell.settings(), before);
}

// zsh puts a stopped job's settings back when it continues it: those are
// the program's own key mode, never the settings to put back at the end.
TEST(DealhandAsAJob, ContinuedByZshInItsOwnModePutsBackWhatItFoundAtTheStart) {
  for (bool stopSignal : {true, false}) {
    JobShell shell(JobShell::Kind::Zsh);
    const std::string before = shell.settings();
    shell.type(DEALHAND_PATH);
    ASSERT_TRUE(shell.tmux().waitForText(kPrompt));
    ASSERT_TRUE(shell.tmux().waitForKeyMode());
    int job = shell.job();
    ASSERT_GT(job, 0);
    kill(job, stopSignal ? SIGSTOP : SIGTSTP);
    ASSERT_TRUE(suite::waitForState(job, 'T'));
    ASSERT_TRUE(shell.tmux().waitForText("suspended")) << shell.tmux().screen();
    shell.type("fg");
    ASSERT_TRUE(suite::waitForState(job, 'S'));
    ASSERT_TRUE(shell.tmux().waitForKeyMode());
    shell.tmux().sendKeys({"Escape"});
    EXPECT_TRUE(suite::waitUntilGone(job)) << shell.tmux().screen();
    EXPECT_EQ(shell.settings(), before) << (stopSignal ? "SIGSTOP" : "SIGTSTP");
  }
}

}  // namespace

namespace {

// Stopped by a signal it cannot catch, then ended or continued in the
// background: the shell has taken the terminal back, and the program undoes
// its key reports from there (keypad mode among them, which tmux shows),
// leaving the settings to the shell. Each way, from bash and zsh: the
// signals sent from outside, `kill %1` at the prompt, and `bg` (the job
// stops again at its next read) before `kill %1`.
TEST(DealhandAsAJob, StoppedFromOutsideThenEndedUndoesItsKeyReports) {
  enum class Way { FromOutside, KillAtThePrompt, BackgroundThenKill };
  for (JobShell::Kind kind : {JobShell::Kind::Bash, JobShell::Kind::Zsh}) {
    for (Way way : {Way::FromOutside, Way::KillAtThePrompt, Way::BackgroundThenKill}) {
      const std::string what =
          std::string(JobShell::nameOf(kind)) + ", way " + std::to_string(static_cast<int>(way));
      JobShell shell(kind);
      const std::string before = shell.settings();
      shell.type(DEALHAND_PATH);
      ASSERT_TRUE(shell.tmux().waitForText(kPrompt)) << what;
      ASSERT_TRUE(shell.tmux().waitForKeyMode()) << what;
      const int job = shell.job();
      ASSERT_GT(job, 0) << what;
      const auto keypad = [&] {
        return shell.tmux().tmux({"display-message", "-p", "#{keypad_cursor_flag}#{keypad_flag}"});
      };
      ASSERT_EQ(keypad(), "11\n") << what << ": keypad mode while it reads keys";
      kill(job, SIGSTOP);
      ASSERT_TRUE(suite::waitForState(job, 'T')) << what;
      ASSERT_TRUE(shell.tmux().waitFor([](const std::string& s) {
        return s.find("Stopped") != std::string::npos || s.find("suspended") != std::string::npos;
      })) << what << ":\n" << shell.tmux().screen();
      if (way == Way::FromOutside) {
        kill(job, SIGTERM);
        kill(job, SIGCONT);
      } else {
        if (way == Way::BackgroundThenKill) {
          const long ran = suite::timesRun(job);
          shell.type("bg");
          // Continued, it stops again at its read, which needs the foreground.
          ASSERT_TRUE(suite::waitUntil([&] {
            return suite::timesRun(job) > ran && suite::processState(job) == 'T';
          })) << what;
          EXPECT_TRUE(shell.tmux().waitFor([&](const std::string&) { return keypad() == "00\n"; }))
              << what << ": continued in the background, keypad mode " << keypad();
        }
        shell.type("kill %1");
      }
      EXPECT_TRUE(suite::waitUntilGone(job)) << what;
      EXPECT_TRUE(shell.tmux().waitFor([&](const std::string&) { return keypad() == "00\n"; }))
          << what << ": keypad mode " << keypad() << " after the end:\n" << shell.tmux().screen();
      EXPECT_EQ(shell.settings(), before) << what;
    }
  }
}

}  // namespace
