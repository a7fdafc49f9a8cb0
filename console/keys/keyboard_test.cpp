/*
 * Runs Keyboard over two kinds of input: scripted reads, which fix where the bytes are split and
 * where a quiet spell or a hang-up falls, and a pseudo-terminal, which shows the real waits and
 * terminal settings. Each test builds the source, then the InputStream over it, then the Keyboard,
 * which holds the stream by reference, so the order of declaration matters. The scripted reads
 * also record the mode of each wait or read, by which the tests see how often the keyboard went to
 * its source. The terminal tests follow the settings before, during and after key mode.
 */
#include "console/keys/keyboard.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "console/input/fd_source.h"
#include "console/terminal/scoped_terminal.h"
#include "testing/pty.h"
#include "console/input/scripted_reads.h"

namespace {

using console::InputMode;
using console::Keyboard;
using suite::Reads;

// Calls next() exactly `count` times, and a key without a character takes two of them: Up is 0,
// then 72. Past the end each call gives 27, so `count` may exceed what was sent; on a live
// terminal with too little typed it would wait.
std::vector<int16_t> readKeys(Keyboard& keys, std::size_t count) {
  std::vector<int16_t> codes;
  for (std::size_t i = 0; i < count; ++i) codes.push_back(keys.next());
  return codes;
}

// One script and what it must give. The length of `codes` also sets how often next() is called, so
// a case that checks the end lists the 27s it expects there.
struct KeyCase {
  const char* name;
  std::vector<suite::Read> reads;
  std::vector<int16_t> codes;
  bool terminal = true;  // decoded, as from a terminal
  bool utf8 = false;
};

// The first case gives its length, 6, because a plain literal would end at its leading NUL. Some
// of the codes traced: in ESC [ 1 ; 5 D the 5 is 1 + 4, Ctrl, so Left gives 0 and 115; rxvt's ESC
// [ 5 ^ marks Ctrl by its final byte and gives PgUp's 132; the UTF-8 bytes C3 A9 make 3 * 64 + 41
// = 233.
const KeyCase kCases[] = {
    {"a pipe: each byte one code, then ESC for ever", {std::string("\x00\x3b\x1b[A\xff", 6)},
     {0, 59, 27, 91, 65, 255, 27, 27, 27}, false},
    {"an empty pipe reads as ESC", {}, {27, 27}, false},
    {"control keys, Enter and sequences in one read", {"\x03\x1c\x1a\x13\x11\r\x1b[A\x1bOP"},
     {3, 28, 26, 19, 17, 13, 0, 72, 0, 59}},
    {"xterm: F1, F5, Ctrl+Left, Shift+F1, Alt+Delete",
     {"\x1bOP\x1b[15~\x1b[1;5D\x1b[1;2P\x1b[3;3~"}, {0, 59, 0, 63, 0, 115, 0, 84, 0, 163}},
    {"rxvt: F1, Home, Shift+Up, Ctrl+Right, Ctrl+PgUp", {"\x1b[11~\x1b[7~\x1b[a\x1bOc\x1b[5^"},
     {0, 59, 0, 71, 0, 72, 0, 116, 0, 132}},
    {"Linux console: F1, F5, Home, End", {"\x1b[[A\x1b[[E\x1b[1~\x1b[4~"},
     {0, 59, 0, 63, 0, 71, 0, 79}},
    {"VT100 application mode: Up, F2, End", {"\x1bOA\x1bOQ\x1bOF"}, {0, 72, 0, 60, 0, 79}},
    {"unknown sequences give nothing", {"\x1b[25~\x1b[<0;1;1M\x1b[I" "k"}, {'k'}},
    {"a sequence split after its ESC", {"\x1b", "[A"}, {0, 72}},
    {"a sequence split inside its parameters", {"\x1b[1;", "5D"}, {0, 115}},
    {"a sequence split byte by byte", {"\x1b", "[", "2", "4", "~"}, {0, 134}},
    {"a character split across reads", {"\xc3", "\xa9"}, {233}, true, true},
    {"a lone ESC, given once the wait runs out", {"\x1b", Reads::kQuiet, "a"}, {27, 'a'}},
    {"ESC twice, then quiet", {"\x1b\x1b", Reads::kQuiet}, {27, 27}},
    {"a sequence cut short by the wait is typed as it stands", {"\x1b[", Reads::kQuiet, "A"},
     {27, 91, 65}},
    {"a quiet spell with nothing held changes nothing", {"a", Reads::kQuiet, "b"}, {'a', 'b'}},
    {"a hang-up reads as ESC for ever", {"q", Reads::kHangUp}, {'q', 27, 27}},
    {"a hang-up types what was held, then ESC", {"\x1b[", Reads::kHangUp}, {27, 91, 27, 27}},
    {"the end of a terminal's input reads as ESC", {"k"}, {'k', 27}},
};

TEST(Keyboard, GivesTheCodesOfEachSplitOfTheInput) {
  for (const KeyCase& c : kCases) {
    Reads reads(c.reads);
    console::InputStream input(reads);
    Keyboard keys(input, c.terminal, console::KeyDecoder(c.utf8));
    EXPECT_EQ(readKeys(keys, c.codes.size()), c.codes) << c.name;
    // Waits and reads alike must ask for key mode, from a pipe too.
    for (InputMode mode : reads.modes) EXPECT_EQ(mode, InputMode::Keys) << c.name;
  }
}

// Keys and lines read from one input: a key read takes its key alone, and
// the line after it is the formatted read's, on a pipe as on a terminal.
TEST(Keyboard, LeavesTheRestOfTheInputToTheLineReads) {
  for (bool terminal : {false, true}) {
    // All of it comes in one read, so the bytes after the 'a' must stay in the shared stream: held
    // in the keyboard, they would be lost to the line read.
    Reads reads(std::vector<suite::Read>{"a12\r\nb"});
    console::InputStream input(reads);
    Keyboard keys(input, terminal);
    EXPECT_EQ(keys.next(), 'a');
    std::string line;
    // Takes the newline as well, which leaves 'b' as the next key.
    for (int c; (c = input.get()) != '\n';) line += static_cast<char>(c);
    EXPECT_EQ(line, "12") << "carriage returns are the text's to drop";
    EXPECT_EQ(keys.next(), 'b');
    EXPECT_EQ(keys.next(), 27) << "then the end";
  }
}

TEST(Keyboard, WaitsForTheRestOfASequenceOnlyAfterAnEsc) {
  // The ESC comes in the same read as the 'a', so the first next() could go on to wait for its
  // sequence, but must return once the 'a' is decoded.
  Reads reads(std::vector<suite::Read>{"a\x1b", "[A"});
  console::InputStream input(reads);
  Keyboard keys(input, true);
  EXPECT_EQ(keys.next(), 'a');
  EXPECT_EQ(reads.modes.size(), 1u) << "one read, no wait: the 'a' needs none";
  EXPECT_EQ(readKeys(keys, 2), (std::vector<int16_t>{0, 72}));
  EXPECT_EQ(reads.modes.size(), 3u) << "after the ESC: one wait, then one read";
}

// The real descriptor path: a pseudo-terminal, with a read that would
// wait for ever ended by the alarm instead.
class KeyboardOnATerminal : public ::testing::Test {
 protected:
  // SIGALRM ends the whole test program if a read hangs for 20 seconds; TearDown cancels it so
  // that it cannot strike a later test.
  void SetUp() override { alarm(20); }
  void TearDown() override { alarm(0); }
};

TEST_F(KeyboardOnATerminal, KeyModeLastsUntilTheTerminalGoesAndIsThenUndone) {
  suite::Pty pty;
  const std::string before = pty.settings();
  {
    // Lives in the inner block so that its destructor has run, and put the settings back, before
    // the last comparison.
    console::ScopedTerminal terminal(pty.slave(), -1);
    console::FdSource source(pty.slave());
    console::InputStream input(source, &terminal);
    Keyboard keys(input, true);
    EXPECT_EQ(pty.settings(), before) << "nothing changes before the first read";
    pty.type("k");
    EXPECT_EQ(keys.next(), 'k');
    pty.readUntilNow();  // typed before key mode, the k may have been echoed
    termios mode{};
    // Asked for between two reads: key mode must hold on after next() has returned.
    tcgetattr(pty.slave(), &mode);
    EXPECT_FALSE(mode.c_lflag & ICANON) << "no line buffering";
    EXPECT_FALSE(mode.c_lflag & ECHO) << "the terminal echoes nothing";
    EXPECT_FALSE(mode.c_lflag & ISIG) << "Ctrl+C, Ctrl+\\ and Ctrl+Z are keys";
    EXPECT_FALSE(mode.c_iflag & IXON) << "Ctrl+S and Ctrl+Q are keys";
    EXPECT_FALSE(mode.c_iflag & ICRNL) << "Enter stays 13";
    pty.type("\x1b");
    EXPECT_EQ(keys.next(), 27) << "a lone ESC, after the wait";
    pty.type("\r\x03");
    EXPECT_EQ(readKeys(keys, 2), (std::vector<int16_t>{13, 3}));
    EXPECT_EQ(pty.readUntilNow(), "") << "no echo reached the terminal";
  }
  EXPECT_EQ(pty.settings(), before);
}

TEST_F(KeyboardOnATerminal, KeysTypedBeforeKeyModeAreKept) {
  suite::Pty pty;
  // Typed without a newline, so in line mode no read would give them yet. The switch to key mode
  // must make them readable and not discard them.
  pty.type("ab");
  console::ScopedTerminal terminal(pty.slave(), -1);
  console::FdSource source(pty.slave());
  console::InputStream input(source, &terminal);
  Keyboard keys(input, true);
  EXPECT_EQ(readKeys(keys, 2), (std::vector<int16_t>{'a', 'b'}));
}

TEST_F(KeyboardOnATerminal, AKeyWithinATimeIsToldThenGivenAndTheEndIsSeen) {
  // On the heap, so that the test can make the terminal go away before its own end.
  auto pty = std::make_unique<suite::Pty>();
  // A descriptor of the test's own stays open after pty.reset(), so the keyboard meets a hang-up
  // and not a closed descriptor.
  int slave = dup(pty->slave());
  console::ScopedTerminal terminal(slave, -1);
  console::FdSource source(slave);
  console::InputStream input(source, &terminal);
  Keyboard keys(input, true, console::KeyDecoder(false, console::TerminalFamily::Other));
  EXPECT_FALSE(keys.keyWithin(0)) << "no key waiting";
  EXPECT_FALSE(keys.keyWithin(20)) << "none came";
  pty->type("\x1b[I");  // a focus report: no key
  // The report's bytes are fed to the decoder and give nothing; the wait then goes on for what is
  // left of the 200 ms.
  EXPECT_FALSE(keys.keyWithin(200)) << "bytes that make no key are no key";
  pty->type("\x1b[A");
  ASSERT_TRUE(keys.keyWithin(10'000));
  EXPECT_EQ(readKeys(keys, 2), (std::vector<int16_t>{0, 72}));
  pty->type("\x1b");
  // The ESC is held for the 50 ms of kEscapeWaitMs and then settled as a key, far within the
  // limit.
  ASSERT_TRUE(keys.keyWithin(10'000)) << "a lone ESC, after its wait";
  EXPECT_EQ(keys.next(), 27);
  pty->type("z");
  // ended() waits for a key or the end, so the 'z' has to be typed first; it decodes the key
  // without taking it.
  EXPECT_FALSE(keys.ended()) << "a key is there";
  EXPECT_EQ(keys.next(), 'z');
  pty.reset();  // the terminal goes away
  // The end counts as a code at hand, since next() would give 27 without waiting.
  EXPECT_TRUE(keys.keyWithin(10'000)) << "the end, at once";
  EXPECT_TRUE(keys.ended());
  EXPECT_EQ(keys.next(), 27);
  close(slave);
}

TEST_F(KeyboardOnATerminal, AHungUpTerminalReadsAsEscInsteadOfWaiting) {
  auto pty = std::make_unique<suite::Pty>();
  int slave = dup(pty->slave());
  console::ScopedTerminal terminal(slave, -1);
  console::FdSource source(slave);
  console::InputStream input(source, &terminal);
  Keyboard keys(input, true);
  pty->type("q");
  EXPECT_EQ(keys.next(), 'q');
  pty.reset();  // the terminal goes away: its reads fail from now on
  // The first 27 comes from the read that finds the terminal gone, the second from the end
  // remembered, without another read.
  EXPECT_EQ(readKeys(keys, 2), (std::vector<int16_t>{27, 27}));
  close(slave);
}

}  // namespace
