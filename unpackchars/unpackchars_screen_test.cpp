// What unpackchars sends to a terminal, read back byte for byte on the
// master side of a pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "testing/process.h"
#include "testing/pty.h"

namespace {

// unpackchars on a terminal, given `entry`: all that reached the screen.
std::string unpackOnATerminal(const std::string& entry, const std::string& locale) {
  suite::Pty pty;
  pid_t pid = pty.start({UNPACKCHARS_PATH}, {"LC_ALL=" + locale, "TERM=xterm"});
  std::string screen = pty.readUntil("integer: ");
  pty.type(entry + "\n");
  suite::statusOf(pid);
  return screen + pty.readScreen(100);
}

// A value printed to a terminal is handed on as it is, a line feed as
// CR LF; only a byte that would drive the terminal (start a control
// sequence, make it answer, switch its character set) is drawn in one
// cell instead, and 128..255 as the Latin-1 it stands for.
TEST(PrintedValuesOnATerminal, AreHandedOnButForWhatWouldDriveTheTerminal) {
  const std::string nul(1, '\0');
  struct Row {
    const char* entry;
    const char* locale;
    std::string first, second;  // what stands between the quotes
  } rows[] = {
      {"7011", "C.UTF-8", "\xe2\x90\x9b", "c"},  // ESC, as its picture
      {"7011", "C", "?", "c"},
      {"1797", "C.UTF-8", "\a", "\xe2\x90\x85"},  // the bell rings; ENQ would ask for an answer
      {"3599", "C.UTF-8", "\xe2\x90\x8e", "\xe2\x90\x8f"},  // SO and SI, the character sets
      {"3140", "C.UTF-8", "\f", "D"},               // form feed
      // Line feed, carriage return; the terminal's own output processing
      // puts one more CR before each line feed.
      {"2573", "C.UTF-8", "\r\r\n", "\r"},
      {"0", "C.UTF-8", nul, nul},
      {"127", "C.UTF-8", nul, "\x7f"},
      {"65535", "C.UTF-8", "\xc3\xbf", "\xc3\xbf"},  // 255, as a Latin-1 letter
      {"65535", "C", "\xff", "\xff"},
      {"39745", "C.UTF-8", "\xef\xbf\xbd", "A"},  // 155, a C1 control
      {"39745", "C", "?", "A"},
  };
  for (const Row& r : rows) {
    std::string screen = unpackOnATerminal(r.entry, r.locale);
    const std::string name = std::string(r.entry) + " in " + r.locale;
    EXPECT_NE(screen.find("Unpacked first  character \"" + r.first + "\" in binary: "),
              std::string::npos)
        << name << ":\n" << screen;
    EXPECT_NE(screen.find("Unpacked second character \"" + r.second + "\" in binary: "),
              std::string::npos)
        << name << ":\n" << screen;
  }
}

// A program that reads lines never puts the terminal in keypad-transmit
// mode, which only key reads want.
TEST(KeypadTransmit, IsNeverSetForLineReads) {
  suite::Pty pty;
  pid_t pid = pty.start({UNPACKCHARS_PATH}, {"LC_ALL=C.UTF-8", "TERM=xterm"});
  std::string screen = pty.readUntil("integer: ");
  pty.type("1\n");
  suite::statusOf(pid);
  screen += pty.readUntilNow();
  EXPECT_EQ(screen.find("\x1b[?1"), std::string::npos) << "line reads only:\n" << screen;
}

}  // namespace
