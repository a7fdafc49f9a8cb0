// What the programs send to a terminal, read back byte for byte on the
// master side of a pseudo-terminal, and how tmux shows it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "testing/process.h"
#include "testing/pty.h"
#include "testing/text.h"
#include "testing/tmux.h"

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
      EXPECT_EQ(screen.rfind("\x1b[?1h\x1b=\x1b[H\x1b[2J", 0), 0u)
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
      {"C-h", 8, 3},    // already in the first column: stays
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

const std::string kKeypadOn = "\x1b[?1h\x1b=", kKeypadOff = "\x1b[?1l\x1b>";

// In key mode the terminal sends its editing keys as the sequences that
// name them (keypad-transmit mode); every way out undoes that mode, and a
// program that reads lines never sets it.
TEST(KeypadTransmit, IsOnForKeyReadsAndOffAgainAtEveryEnd) {
  for (bool signalled : {false, true}) {
    suite::Pty pty;
    pid_t pid = pty.start({PACKCHARS_PATH}, {"LC_ALL=C.UTF-8", "TERM=xterm"});
    std::string screen = pty.readUntil("packed: ");
    EXPECT_EQ(screen.rfind(kKeypadOn, 0), 0u) << "on before anything is shown:\n" << screen;
    if (signalled) {
      kill(pid, SIGTERM);
    } else {
      pty.type("AB");
    }
    int status = suite::statusOf(pid);
    EXPECT_EQ(WIFSIGNALED(status), signalled);
    screen += pty.readUntilNow();
    EXPECT_EQ(suite::count(screen, kKeypadOn), 1u) << screen;
    EXPECT_EQ(suite::count(screen, kKeypadOff), 1u) << screen;
    EXPECT_EQ(screen.size() - screen.rfind(kKeypadOff), kKeypadOff.size())
        << "off as the last thing sent:\n" << screen;
  }
  suite::Pty pty;
  pid_t pid = pty.start({UNPACKCHARS_PATH}, {"LC_ALL=C.UTF-8", "TERM=xterm"});
  std::string screen = pty.readUntil("integer: ");
  pty.type("1\n");
  suite::statusOf(pid);
  screen += pty.readUntilNow();
  EXPECT_EQ(screen.find("\x1b[?1"), std::string::npos) << "line reads only:\n" << screen;
}

}  // namespace
