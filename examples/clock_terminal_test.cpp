// A program of one's own that does something while no key is pressed:
// the clock redraws each second until a key, and ends at once where its
// input has ended. A key loop asks whether the input has ended, and ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include <string>

#include "testing/process.h"
#include "testing/pty.h"

namespace {

const std::string kClear = "\x1b[H\x1b[2J";

int timesShown(const std::string& text, const std::string& part) {
  int times = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++times;
  return times;
}

TEST(Clock, RedrawsEachSecondUntilAKey) {
  suite::Pty pty;
  const std::string before = pty.settings();
  pid_t pid = pty.start({CLOCK_PATH}, {"LC_ALL=C.UTF-8", "TERM=xterm"});
  std::string screen;
  ASSERT_TRUE(suite::waitUntil([&] {
    screen += pty.readSome(100);
    return timesShown(screen, kClear) >= 3;
  })) << "not redrawn:\n" << screen;
  EXPECT_NE(screen.find("The time (UTC): "), std::string::npos) << screen;
  pty.type("q");
  int status = -1;
  ASSERT_TRUE(suite::waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }))
      << "a key did not end it";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(pty.settings(), before);
}

TEST(Clock, EndsAtOnceWhereTheInputHasEnded) {
  suite::RunResult r = suite::runWithInput(CLOCK_PATH, "");
  EXPECT_TRUE(r.exited() && r.exitCode() == 0);
  EXPECT_EQ(timesShown(r.output, "A key ends it."), 1) << r.output;
}

TEST(EchoKeys, EndsWhereTheInputEndsReadOrNot) {
  EXPECT_EQ(suite::runWithInput(ECHO_KEYS_PATH, "").output, "");
  suite::RunResult r = suite::runWithInput(ECHO_KEYS_PATH, "ab\x1b");
  EXPECT_TRUE(r.exited() && r.exitCode() == 0);
  EXPECT_EQ(r.output, "97\r\n98\r\n27\r\n") << "ESC is a key like any other";
  suite::Run open;  // the writer keeps the pipe open past its last key
  open.argv = {ECHO_KEYS_PATH};
  open.input = "ab";
  open.signalWhenWaiting = SIGCONT;  // then the input ends
  r = suite::run(open);
  EXPECT_EQ(r.output, "97\r\n98\r\n") << "a writer still writing is no end of the input";
  suite::Run head;
  head.argv = {ECHO_KEYS_PATH};
  head.input = std::string(10000, 'k');
  head.readLimit = 8;
  r = suite::run(head);
  EXPECT_TRUE(r.exited()) << "a reader that stops after two lines ends it all the same";
}

}  // namespace
