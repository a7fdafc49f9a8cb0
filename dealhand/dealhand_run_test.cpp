// The built dealhand on pipes, with its clock frozen, compared byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "testing/process.h"
#include "testing/text.h"

namespace {

// The transcripts below are written with plain line feeds; the program
// sends each as carriage return and line feed.
std::string crlf(const std::string& text) {
  // Each line feed gains a carriage return before it, so two in a row become four bytes.
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Ends without a line feed, so the next cycle's text follows straight on. It stands above the
// transcripts because they are built from it, and constants in one file are initialized in order.
const std::string kPrompt = "\n\nPress any key to continue, ESC to exit...";

const std::string kSeed1 =
    "\n\n"
    "Diamonds    Deuce             (Card order in deck: 50)\n"
    "Hearts      King              (Card order in deck: 13)\n"
    "Clubs       King              (Card order in deck: 46)\n"
    "Diamonds    Ten               (Card order in deck: 27)\n"
    "Diamonds    Jack              (Card order in deck: 38)\n"
    "\n\n"
    "The hand contains a pair\n"
    "The hand doesn't contain two pair\n"
    "The hand doesn't contain three kind\n"
    "The hand doesn't contain four kind\n"
    "The hand is not flush\n"
    "The hand is not straight\n" +
    kPrompt;

// Two Tens and two Fives: a hand with two pair is not also reported as holding a pair.
const std::string kSeed42 =
    "\n\n"
    "Hearts      Ten               (Card order in deck: 20)\n"
    "Diamonds    Ten               (Card order in deck: 44)\n"
    "Spades      Five              (Card order in deck: 23)\n"
    "Spades      Four              (Card order in deck: 42)\n"
    "Diamonds    Five              (Card order in deck: 45)\n"
    "\n\n"
    "The hand doesn't contain a pair\n"
    "The hand contains two pair\n"
    "The hand doesn't contain three kind\n"
    "The hand doesn't contain four kind\n"
    "The hand is not flush\n"
    "The hand is not straight\n" +
    kPrompt;

// Deuce to Six, all Diamonds, dealt out of order: the straight does not depend on the order of the
// cards, and flush and straight are reported on separate lines.
const std::string kSeed10507 =
    "\n\n"
    "Diamonds    Five              (Card order in deck: 45)\n"
    "Diamonds    Deuce             (Card order in deck: 11)\n"
    "Diamonds    Three             (Card order in deck: 50)\n"
    "Diamonds    Six               (Card order in deck: 20)\n"
    "Diamonds    Four              (Card order in deck: 23)\n"
    "\n\n"
    "The hand doesn't contain a pair\n"
    "The hand doesn't contain two pair\n"
    "The hand doesn't contain three kind\n"
    "The hand doesn't contain four kind\n"
    "The hand is flush\n"
    "The hand is straight\n" +
    kPrompt;

// With the clock held still, each cycle of a run takes the same seed and prints the same hand.
suite::RunResult dealhand(long clock, const std::string& keys) {
  suite::Run how;
  how.argv = {DEALHAND_PATH};
  how.input = keys;
  how.env = suite::frozenClock(clock);
  return run(how);
}

// Repeating one transcript is enough because the frozen clock makes the cycles identical.
std::string times(const std::string& cycle, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += cycle;
  return out;
}

TEST(DealhandOnPipes, TheClockSecondPicksTheDeal) {
  // 65537 is 65536 + 1, so it seeds as 1. 1769472000 is 27000 times 65536, so adding 10507 leaves
  // 10507 in the low 16 bits.
  struct Row {
    long clock;
    const std::string& cycle;
  } rows[] = {
      {1, kSeed1},
      {65537, kSeed1},  // only the low 16 bits seed the generator
      {42, kSeed42},
      {1769472000L + 10507, kSeed10507},
  };
  for (const Row& r : rows) {
    suite::RunResult result = dealhand(r.clock, "\x1b");
    EXPECT_EQ(result.output, crlf(r.cycle)) << "clock " << r.clock;
    EXPECT_EQ(result.exitCode(), 0);
    EXPECT_EQ(result.errors, "");
  }
}

TEST(DealhandOnPipes, EveryKeyButEscDealsAgain) {
  // The count is the number of prompts answered, the ending one included: "xy" answers two and the
  // end of input the third. The cursor key's string is given its length, as its first byte is a
  // zero that would otherwise end it. On a pipe Ctrl+C is just byte 3, a key like the others.
  struct Row {
    const char* name;
    std::string keys;
    int cycles;
  } rows[] = {
      {"ESC at once", "\x1b", 1},
      {"space, Enter, Ctrl+C, then ESC", " \r\x03\x1b", 4},
      {"a cursor key's two codes answer two prompts", std::string("\0\x48\x1b", 3), 3},
      {"end of input ends it as ESC does", "xy", 3},
      {"no input at all", "", 1},
      {"keys after ESC are never read", "\x1b\x20\x20", 1},
      {"bytes 0..255: the 28th, 27, is ESC", suite::allBytes(), 28},
  };
  for (const Row& r : rows) {
    suite::RunResult result = dealhand(65537, r.keys);
    EXPECT_EQ(result.output, crlf(times(kSeed1, r.cycles))) << r.name;
    EXPECT_EQ(result.exitCode(), 0) << r.name;
  }
}

TEST(DealhandOnPipes, NoStandardInputEndsAfterOneCycle) {
  // The clock is left alone: its library would open a file on the free
  // descriptor 0 before the program starts.
  suite::RunResult result = suite::runWithInput(DEALHAND_PATH, "", true);
  // Only the prompt is counted, since the real clock makes the hand unpredictable.
  EXPECT_EQ(suite::count(result.output, "Press any key"), 1u);
  EXPECT_EQ(result.exitCode(), 0);
}

TEST(DealhandOnPipes, PeakMemoryDoesNotGrowWithTheKeys) {
  // The output is discarded, as a million cycles of text are of no use here. Neither input holds
  // an ESC, so each run ends at the end of its input.
  auto peak = [](const std::string& keys) {
    suite::Run how;
    how.argv = {DEALHAND_PATH};
    how.input = keys;
    how.out = suite::Stdout::DevNull;
    return suite::peakKiB(how);
  };
  long small = peak(" ");
  long large = peak(std::string(1000000, ' '));
  // 1024 KiB over a million keys is about one byte a key, so keeping the text of each cycle would
  // go far beyond it.
  EXPECT_LT(large - small, 1024) << small << " KiB, then " << large << " KiB for a million keys";
}

TEST(DealhandOnPipes, ListingKeepsItsColumns) {
  suite::RunResult result = dealhand(42, "\x1b");
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = result.output.find("(Card order", at)) != std::string::npos;
       ++at, ++lines) {
    // The search back finds the line feed before the match, and one past it is the line's first
    // character. The columns add up as 10 for the suit, 2 spaces, 8 for the face and 10 spaces:
    // 30.
    std::size_t lineStart = result.output.rfind('\n', at) + 1;
    EXPECT_EQ(at - lineStart, 30u) << "the parenthesis is the 31st character";
  }
  // Without this count, a listing with no match would pass, as the loop would check nothing.
  EXPECT_EQ(lines, 5u);
}

}  // namespace
