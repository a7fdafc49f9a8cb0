// The built unpackchars with its entry piped in, compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/process.h"
#include "testing/text.h"

namespace {

// Must match the prompt in runUnpacker letter for letter. The program prints a plain line feed,
// which arrives as CR LF even on a pipe.
const std::string kPrompt = "\r\n Enter the packed (unsiged) integer: ";

// Builds all the output that follows one entry, prompt included. The eight dots stand where the
// other byte's digits would be, so each half lines up under its place in the packed number. The
// characters are strings, so that a NUL or a byte above 127 can be given as it is.
std::string shown(const std::string& packed, const std::string& first, const std::string& firstDigits,
                  int firstDec, const std::string& second, const std::string& secondDigits,
                  int secondDec) {
  return kPrompt + "\r\n\r\n\r\n Packed unsigned integer in binary      : " + packed +
         "\r\n\r\n Unpacked first  character \"" + first + "\" in binary: " + firstDigits +
         "........  (Dec: " + std::to_string(firstDec) + ")" +
         "\r\n\r\n Unpacked second character \"" + second + "\" in binary: ........" +
         secondDigits + "  (Dec: " + std::to_string(secondDec) + ")";
}

// 16706 is 65 * 256 + 66.
const std::string kAB = shown("0100000101000010", "A", "01000001", 65, "B", "01000010", 66);
const std::string kAllOnes =
    shown("1111111111111111", "\xff", "11111111", 255, "\xff", "11111111", 255);
// The length is given because a "\0" literal would convert to an empty string.
const std::string kZero = shown("0000000000000000", std::string(1, '\0'), "00000000", 0,
                                std::string(1, '\0'), "00000000", 0);
// 4464 is 17 * 256 + 112, and also what is left of 70000 once 65536 is taken off.
const std::string k4464 = shown("0001000101110000", "\x11", "00010001", 17, "p", "01110000", 112);

suite::RunResult unpackchars(const std::string& input, bool closeStdin = false) {
  return suite::runWithInput(UNPACKCHARS_PATH, input, closeStdin);
}


// Only the low 16 bits of an entry count, so -1 shows as 65535. Where no number can be read, the 0
// that runUnpacker starts with is shown and the exit status is still 0. Ctrl+Z ends the input, so
// the 16706 on the line after it is not read.
TEST(UnpackcharsOnPipes, ShowsTheNumberAndItsTwoCharacters) {
  struct Row {
    const char* name;
    std::string input;
    std::string output;
  } rows[] = {
      {"16706", "16706\n", kAB},
      {"65535", "65535\n", kAllOnes},
      {"33023", "33023\n",
       shown("1000000011111111", "\x80", "10000000", 128, "\xff", "11111111", 255)},
      {"0: both characters are the byte 0", "0\n", kZero},
      {"65", "65\n", shown("0000000001000001", std::string(1, '\0'), "00000000", 0, "A", "01000001", 65)},
      {"-1 reads as 65535", "-1\n", kAllOnes},
      {"70000 reads as 4464", "70000\n", k4464},
      {"4464", "4464\n", k4464},
      {"blank lines first", "\n\n   \n\t16706\n", kAB},
      {"carriage return line ends", "16706\r\n", kAB},
      {"not a number: 0 is shown", "hello\n", kZero},
      {"no input: 0 is shown", "", kZero},
      {"Ctrl+Z: 0 is shown", "\x1a\n16706\n", kZero},
  };
  for (const Row& r : rows) {
    suite::RunResult result = unpackchars(r.input);
    EXPECT_EQ(result.output, r.output) << r.name;
    EXPECT_EQ(result.exitCode(), 0) << r.name;
    EXPECT_EQ(result.errors, "") << r.name;
  }
}

TEST(UnpackcharsOnPipes, DigitFieldsStartInTheSameColumn) {
  for (const char* entry : {"16706", "0", "65535", "4464", "32", "255"}) {
    // Cutting off the prompt leaves the three result lines: the packed number, then the two
    // characters.
    std::vector<std::string> lines =
        suite::printedLines(unpackchars(std::string(entry) + "\n").output.substr(kPrompt.size()));
    EXPECT_EQ(lines.size(), 3u) << entry;
    // The text before the digits is 42 characters long on all three lines. The search starts at 40
    // to pass over the quoted character, which could itself be a digit or a dot.
    for (const std::string& line : lines)
      EXPECT_EQ(line.find_first_of("01.", 40), 42u) << "the 43rd column: " << line;
  }
}

// A run of digits too long for the number gives all ones, unlike 70000, which keeps its low 16
// bits. The row with a NUL passes its length, 9, since the string would otherwise stop at the NUL.
TEST(UnpackcharsOnPipes, InputThatIsNotWhatItExpects) {
  const std::string tenMiB(10 << 20, ' ');
  struct Row {
    const char* name;
    std::string input;
    std::string output;
  } rows[] = {
      {"every byte 0..255: the NUL is refused", suite::allBytes(), kZero},
      {"a 10 MiB line of blanks, then the number", tenMiB + "16706", kAB},
      {"a 10 MiB line of digits with no line feed", std::string(10 << 20, '7'), kAllOnes},
      {"a million blank lines first", std::string(1000000, '\n') + "16706\n", kAB},
      {"a thousand digits", std::string(1000, '9') + "\n", kAllOnes},
      {"a NUL after the digits ends the number", std::string("16706\0" "99\n", 9), kAB},
  };
  for (const Row& r : rows) {
    suite::RunResult result = unpackchars(r.input);
    EXPECT_EQ(result.output, r.output) << r.name;
    EXPECT_EQ(result.exitCode(), 0) << r.name;
  }
  // Standard input is closed here rather than empty, and the result has to be the same as for no
  // input.
  suite::RunResult closed = unpackchars("", true);
  EXPECT_EQ(closed.output, kZero) << "no standard input at all";
  EXPECT_EQ(closed.exitCode(), 0);
}

TEST(UnpackcharsOnPipes, PeakMemoryDoesNotGrowWithTheInput) {
  suite::Run how;
  how.argv = {UNPACKCHARS_PATH};
  how.input = "16706\n";
  // The short run is the baseline, so the program's own size drops out of the comparison.
  long small = suite::peakKiB(how);
  // The number comes last, so the program has to read through all 100 MiB to show it.
  how.input = std::string(100 << 20, '\n') + "16706\n";
  long large = suite::peakKiB(how);
  // Growth must stay under 1 MiB, a hundredth of the added input, so holding the input in memory
  // would fail.
  EXPECT_LT(large - small, 1024) << small << " KiB, then " << large << " KiB for 100 MiB";
}

}  // namespace
