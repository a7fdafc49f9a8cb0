/*
 * Drives the keyboard through real descriptors, since its reads depend on what kind of input they
 * meet. A pipe and /dev/null give the path where a byte is a code; a pseudo-terminal gives the
 * path that switches modes and decodes. The terminal tests type bytes at one end and read codes
 * from a Keyboard on the other, comparing saved settings where the mode matters.
 */
#include "console/keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "testing/pty.h"

namespace {

using console::Keyboard;

// `count` is of codes, not keys: Up takes two. On a live terminal, asking for more than was typed
// blocks.
std::vector<int16_t> readKeys(Keyboard& keys, int count) {
  std::vector<int16_t> codes;
  for (int i = 0; i < count; ++i) codes.push_back(keys.next());
  return codes;
}

TEST(KeyboardOnAPipe, EachByteIsOneCodeThenEscForever) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  // F1's codes as bytes, an escape sequence that is not decoded, and 255.
  const std::string bytes("\x00\x3b\x1b[A\xff", 6);
  ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), 6);
  // With the write end closed, reads past the sixth byte find the end of input instead of
  // blocking.
  close(fds[1]);
  Keyboard keys(fds[0]);
  // The first 27 is the ESC byte written above, the last three are the end of input. Byte 0xFF
  // must come as 255, not as a negative code.
  EXPECT_EQ(readKeys(keys, 9), (std::vector<int16_t>{0, 59, 27, 91, 65, 255, 27, 27, 27}));
  close(fds[0]);
}

TEST(KeyboardOnAPipe, EmptyInputReadsAsEsc) {
  int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  Keyboard keys(fd);
  EXPECT_EQ(keys.next(), 27);
  close(fd);
}

// A key the terminal swallows would leave a read waiting for ever: the
// alarm ends the test instead.
class KeyboardOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override { alarm(20); }
  // Cancels the pending alarm, which would otherwise end the process during a later test.
  void TearDown() override { alarm(0); }
  suite::Pty pty;
};

TEST_F(KeyboardOnATerminal, KeyModeLastsUntilTheKeyboardGoesAndIsThenUndone) {
  const std::string before = pty.settings();
  {
    // The inner scope destroys the Keyboard before the settings are compared again.
    Keyboard keys(pty.slave());
    EXPECT_EQ(pty.settings(), before) << "nothing changes before the first read";
    pty.type("k");
    EXPECT_EQ(keys.next(), 'k');
    termios mode{};
    tcgetattr(pty.slave(), &mode);
    EXPECT_FALSE(mode.c_lflag & ICANON) << "no line buffering";
    EXPECT_FALSE(mode.c_lflag & ECHO) << "the terminal echoes nothing";
    EXPECT_FALSE(mode.c_lflag & ISIG) << "Ctrl+C, Ctrl+\\ and Ctrl+Z are keys";
    EXPECT_FALSE(mode.c_iflag & IXON) << "Ctrl+S and Ctrl+Q are keys";
    EXPECT_FALSE(mode.c_iflag & ICRNL) << "Enter stays 13";
  }
  EXPECT_EQ(pty.settings(), before);
}

TEST_F(KeyboardOnATerminal, ReadsControlKeysEnterAndDecodedSequences) {
  Keyboard keys(pty.slave());
  pty.type("x");
  EXPECT_EQ(keys.next(), 'x');  // now in key mode
  pty.readScreen(20);           // the line mode before it may have echoed the x
  pty.type("\x03\x1c\x1a\x13\x11\r\x1b[A\x1bOP");
  // Six keys of one code and two sequences of two: 6 + 2 * 2 = 10.
  EXPECT_EQ(readKeys(keys, 10), (std::vector<int16_t>{3, 28, 26, 19, 17, 13, 0, 72, 0, 59}));
  EXPECT_EQ(pty.readScreen(20), "") << "no echo reached the terminal";
}

// What each kind of terminal sends, typed as one burst on a real terminal.
TEST_F(KeyboardOnATerminal, DecodesWhatEachKindOfTerminalSends) {
  struct Row {
    const char* terminal;
    std::string bytes;
    std::vector<int16_t> codes;
  } rows[] = {
      {"xterm: F1, F5, Ctrl+Left, Shift+F1, Alt+Delete",
       "\x1bOP\x1b[15~\x1b[1;5D\x1b[1;2P\x1b[3;3~", {0, 59, 0, 63, 0, 115, 0, 84, 0, 163}},
      {"rxvt: F1, Home, Shift+Up, Ctrl+Right, Ctrl+PgUp",
       "\x1b[11~\x1b[7~\x1b[a\x1bOc\x1b[5^", {0, 59, 0, 71, 0, 72, 0, 116, 0, 132}},
      {"Linux console: F1, F5, Home, End", "\x1b[[A\x1b[[E\x1b[1~\x1b[4~",
       {0, 59, 0, 63, 0, 71, 0, 79}},
      {"VT100 application mode: Up, F2, End", "\x1bOA\x1bOQ\x1bOF", {0, 72, 0, 60, 0, 79}},
      {"unknown sequences give nothing", "\x1b[25~\x1b[<0;1;1M\x1b[I" "k", {'k'}},
  };
  // One Keyboard serves every row, so a code left over from one row shows up in the next.
  Keyboard keys(pty.slave());
  for (const Row& r : rows) {
    pty.type(r.bytes);
    EXPECT_EQ(readKeys(keys, static_cast<int>(r.codes.size())), r.codes) << r.terminal;
  }
}

TEST_F(KeyboardOnATerminal, SequencesSplitAcrossReadsStillDecode) {
  // A wait long enough that the pause between the parts never ends it.
  Keyboard keys(pty.slave(), 5000);
  for (auto [first, second, scan] :
       {std::tuple{"\x1b", "[A", 72}, {"\x1b[1;", "5D", 115}, {"\x1b[2", "4~", 134}}) {
    pty.type(first);
    // The read runs on its own thread, so it can meet the first part alone while this one pauses.
    auto code = std::async(std::launch::async, [&] { return readKeys(keys, 2); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    pty.type(second);
    // get() waits for the reader to finish, so two threads never read from `keys` at once.
    EXPECT_EQ(code.get(), (std::vector<int16_t>{0, static_cast<int16_t>(scan)})) << first << second;
  }
}

TEST_F(KeyboardOnATerminal, LoneEscIsGivenAfterTheWait) {
  Keyboard keys(pty.slave());
  pty.type("\x1b");
  EXPECT_EQ(keys.next(), 27);
  // The second ESC could still open a sequence with Alt, so both are settled only by the wait.
  pty.type("\x1b\x1b");
  EXPECT_EQ(readKeys(keys, 2), (std::vector<int16_t>{27, 27}));
}

TEST_F(KeyboardOnATerminal, KeysTypedBeforeKeyModeAreKept) {
  pty.type("ab");
  // Made after the typing: a mode switch that discarded pending input would lose both keys.
  Keyboard keys(pty.slave());
  EXPECT_EQ(readKeys(keys, 2), (std::vector<int16_t>{'a', 'b'}));
}

TEST_F(KeyboardOnATerminal, HungUpTerminalReadsAsEscInsteadOfWaiting) {
  auto own = std::make_unique<suite::Pty>();
  // A descriptor of the test's own stays open after the Pty is gone, so the reads meet a hang-up,
  // not a closed descriptor.
  int slave = dup(own->slave());
  Keyboard keys(slave);
  // This read enters key mode while the terminal is still there.
  own->type("q");
  EXPECT_EQ(keys.next(), 'q');
  own.reset();  // the terminal goes away: its reads fail from now on
  EXPECT_EQ(readKeys(keys, 2), (std::vector<int16_t>{27, 27}));
  close(slave);
}

}  // namespace
