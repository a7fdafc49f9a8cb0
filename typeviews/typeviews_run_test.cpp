// The built typeviews with its entries piped in, compared byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "testing/process.h"
#include "testing/text.h"

namespace {

// The readings end without a line break, so each prompt brings its own before it.
const std::string kChar = "\r\n\r\nEnter a char : ";
const std::string kShort = "\r\n\r\nEnter a short integer : ";
const std::string kInt = "\r\n\r\nEnter an integer : ";
const std::string kLong = "\r\n\r\nEnter a long integer : ";

// The four readings of the cell: the char as its one byte (a line feed
// printed goes out as CR LF), then the three numbers.
std::string readings(const std::string& asChar, const std::string& s, const std::string& i,
                     const std::string& l) {
  // The blank before CR LF follows the char and the integer but not the short; the comparison is
  // exact, so it counts.
  return "\r\n as char: " + asChar + " \r\n as short integer: " + s + "\r\n as integer: " + i +
         " \r\n as long integer: " + l;
}

// What one state of the cell prints as. The short and the integer view the same two bytes, so s
// and i agree in every row below.
struct Cell {
  std::string asChar, s, i, l;
};

// The full output of one run: each prompt, then the cell as it stands after that entry. The cell
// is carried over, so an entry that is refused or missing shows up as the previous Cell repeated.
std::string dialogue(const Cell& a, const Cell& b, const Cell& c, const Cell& d) {
  return kChar + readings(a.asChar, a.s, a.i, a.l) + kShort + readings(b.asChar, b.s, b.i, b.l) +
         kInt + readings(c.asChar, c.s, c.i, c.l) + kLong + readings(d.asChar, d.s, d.i, d.l) +
         " \r\n\r\n";
}

const Cell kA = {"A", "65", "65", "65"};
// The cleared char is printed as a real NUL byte. The count form keeps it; a plain "\0" literal
// would convert to an empty string.
const Cell kZero = {std::string(1, '\0'), "0", "0", "0"};

suite::RunResult typeviews(const std::string& input, bool closeStdin = false) {
  return suite::runWithInput(TYPEVIEWS_PATH, input, closeStdin);
}

// The rows turn on which bytes an entry leaves alone. An integer of -1 sets the low two bytes to
// FF over a zero upper half, so the long reads 65535. 40000 is 0x9C40: as 16 bits it is 40000 -
// 65536 = -25536, its low byte is '@', and the long still reads 40000. 65601 is 0x10041, so the
// smaller views see only 0x41, which is 'A' or 65.
TEST(TypeviewsOnPipes, EachEntryWritesItsBytesAndAllFourReadingsFollow) {
  struct Row {
    const char* name;
    std::string input;
    std::string output;
  } rows[] = {
      {"A, 300, -1, 65601", "A\n300\n-1\n65601\n",
       dialogue(kA, {",", "300", "300", "300"}, {"\xff", "-1", "-1", "65535"},
                {"A", "65", "65", "65601"})},
      {"-1 as the long sets all four bytes", "A\n1\n2\n-1\n",
       dialogue(kA, {"\x01", "1", "1", "1"}, {"\x02", "2", "2", "2"}, {"\xff", "-1", "-1", "-1"})},
      {"AB: the pending B is refused by every number", "AB\n", dialogue(kA, kA, kA, kA)},
      {"12: the pending 2 is the short", "12\n",
       dialogue({"1", "49", "49", "49"}, {"\x02", "2", "2", "2"}, {"\x02", "2", "2", "2"},
                {"\x02", "2", "2", "2"})},
      {"Enter alone stores the line feed", "\n7\n8\n9\n",
       dialogue({"\r\n", "10", "10", "10"}, {"\x07", "7", "7", "7"}, {"\x08", "8", "8", "8"},
                {"\x09", "9", "9", "9"})},
      {"40000 as the short and the integer", "A\n40000\n40000\n-1\n",
       dialogue(kA, {"@", "-25536", "-25536", "40000"}, {"@", "-25536", "-25536", "40000"},
                {"\xff", "-1", "-1", "-1"})},
      {"blank lines before the numbers", "A\n\n  \n300\n\n\n-1\n \t\n65601\n",
       dialogue(kA, {",", "300", "300", "300"}, {"\xff", "-1", "-1", "65535"},
                {"A", "65", "65", "65601"})},
      {"no input: the cleared cell throughout", "", dialogue(kZero, kZero, kZero, kZero)},
      {"Ctrl+Z ends the input", "\x1a\n5\n", dialogue(kZero, kZero, kZero, kZero)},
      {"text instead of numbers", "A\nxyz\n", dialogue(kA, kA, kA, kA)},
  };
  // Refused or missing entries still end with status 0 and nothing on standard error.
  for (const Row& r : rows) {
    suite::RunResult result = typeviews(r.input);
    EXPECT_EQ(result.output, r.output) << r.name;
    EXPECT_EQ(result.exitCode(), 0) << r.name;
    EXPECT_EQ(result.errors, "") << r.name;
  }
}

// A NUL stored as the char leaves the cell all zero, so the first row looks just like no input. In
// the second, one x is taken and the rest is no number, so 120 stays throughout. The last row ends
// without a line feed, and its final number still has to be read.
TEST(TypeviewsOnPipes, InputThatIsNotWhatItExpects) {
  const Cell x = {"x", "120", "120", "120"};
  struct Row {
    const char* name;
    std::string input;
    std::string output;
  } rows[] = {
      {"every byte 0..255: the NUL is the char, then input ends at Ctrl+Z", suite::allBytes(),
       dialogue(kZero, kZero, kZero, kZero)},
      {"a 10 MiB line with no line feed", std::string(10 << 20, 'x'), dialogue(x, x, x, x)},
      {"a million blank lines before each number",
       "A" + std::string(1000000, '\n') + "300" + std::string(1000000, '\n') + "-1\n65601",
       dialogue(kA, {",", "300", "300", "300"}, {"\xff", "-1", "-1", "65535"},
                {"A", "65", "65", "65601"})},
  };
  for (const Row& r : rows) {
    suite::RunResult result = typeviews(r.input);
    EXPECT_EQ(result.output, r.output) << r.name;
    EXPECT_EQ(result.exitCode(), 0) << r.name;
  }
  // Standard input is closed here, not merely empty, and the run has to come out the same.
  suite::RunResult closed = typeviews("", true);
  EXPECT_EQ(closed.output, dialogue(kZero, kZero, kZero, kZero)) << "no standard input at all";
  EXPECT_EQ(closed.exitCode(), 0);
}

TEST(TypeviewsOnPipes, CtrlZAnywhereEndsTheInputThere) {
  // Everything arrives in one read, so all after the Ctrl+Z is dropped:
  // the run is the run of what came before it.
  const std::string input = "A\n300\n-1\n65601\n";
  // Runs up to and including size(), so the Ctrl+Z also comes first of all and after the last
  // byte. In between it splits numbers: at 4 what remains is "A\n30", and both runs get 30 for the
  // short.
  for (std::size_t at = 0; at <= input.size(); ++at) {
    std::string cut = input.substr(0, at);
    EXPECT_EQ(typeviews(cut + "\x1a" + input.substr(at)).output, typeviews(cut).output)
        << "Ctrl+Z at " << at;
  }
}

// The small run gives the program's own footprint, so only the growth is judged. Holding the 100
// MiB would add about 102,400 KiB, far over the 1,024 allowed.
TEST(TypeviewsOnPipes, PeakMemoryDoesNotGrowWithTheInput) {
  suite::Run how;
  how.argv = {TYPEVIEWS_PATH};
  how.input = "A\n1\n2\n3\n";
  long small = suite::peakKiB(how);
  // The blanks stand between the char and the first number, so they have to be skipped while the
  // short is being read.
  how.input = "A" + std::string(100 << 20, ' ') + "1\n2\n3\n";
  long large = suite::peakKiB(how);
  EXPECT_LT(large - small, 1024) << small << " KiB, then " << large << " KiB for 100 MiB";
}

}  // namespace
