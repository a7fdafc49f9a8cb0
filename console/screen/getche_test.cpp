// getche in a child process whose controlling terminal is a pseudo-terminal
// and whose standard output is a pipe: the echo must reach the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "console/console.h"
#include "testing/key_mode.h"
#include "testing/pty.h"

namespace {

TEST(Getche, EchoesOnTheTerminalAndNeverOnStandardOutput) {
  suite::Pty pty;
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    ioctl(pty.slave(), TIOCSCTTY, 0);
    dup2(pty.slave(), STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("TERM", "xterm", 1);
    int16_t codes[3] = {getche(), getche(), getche()};
    print("%d %d %d", codes[0], codes[1], codes[2]);
    std::exit(0);
  }
  close(out[1]);
  ASSERT_TRUE(pty.waitForKeyMode());
  pty.type("A\x1b");
  // Enter only once ESC has shown as a key of its own, not as the start
  // of an Alt+Enter.
  std::string screen = pty.readUntil("A\xe2\x90\x9b");
  pty.type("\r");
  waitpid(pid, nullptr, 0);
  screen += pty.readScreen(100);

  std::string printed;
  char buf[256];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) printed.append(buf, static_cast<size_t>(n));
  close(out[0]);
  EXPECT_EQ(printed, "65 27 13") << "standard output has the print only";
  EXPECT_EQ(screen, suite::kKeyModeOn + "A\xe2\x90\x9b\r" + suite::kKeyModeOff)
      << "A, a picture of ESC, and Enter's return to column one, inside keypad-transmit mode";
}

}  // namespace
