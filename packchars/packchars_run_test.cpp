// The built packchars with its keys piped in, compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/process.h"
#include "testing/text.h"

namespace {

// Line ends are CR LF here, although the program's own strings say \n. On a pipe no echo is drawn,
// so the second prompt follows the first's trailing blank directly.
const std::string kPrompts =
    "\r\n Enter 1. character to be packed: \r\n Enter 2. character to be packed: ";

// Builds all that follows the second prompt. The digits are passed in as text, not worked out
// here, so that a wrong conversion in the program cannot be matched by the same one in the test.
std::string results(const std::string& first, int firstDec, const std::string& second,
                    int secondDec, const std::string& packed, int packedDec) {
  return "\r\n\r\n\r\n First character in binary : " + first + "........    (Dec: " +
         std::to_string(firstDec) + ")" + "\r\n\r\n Second character in binary: ........" +
         second + "    (Dec: " + std::to_string(secondDec) + ")" +
         "\r\n\r\n Packed integer in binary  : " + packed + "    (Dec: " +
         std::to_string(packedDec) + ")\r\n\r\n\r\n";
}

// The second parameter lets the memory tests below feed the same keys to another executable.
suite::RunResult packchars(const std::string& keys, const char* program = PACKCHARS_PATH) {
  return suite::runWithInput(program, keys);
}

TEST(PackcharsOnPipes, ShowsBothCodesAndThePackedNumber) {
  struct Row {
    const char* name;
    // A std::string because a key may be the zero byte: F1's row gives the length 2, without which
    // the literal would end at its leading NUL and hold no keys.
    std::string keys;
    std::string shown;
  } rows[] = {
      {"A B", "AB", results("01000001", 65, "01000010", 66, "0100000101000010", 16706)},
      {"codes 128 and 255", "\x80\xff",
       results("10000000", 128, "11111111", 255, "1000000011111111", 33023)},
      {"Enter counts as a key", "\rA",
       results("00001101", 13, "01000001", 65, "0000110101000001", 3393)},
      {"F1's two codes answer both prompts", std::string("\0\x3b", 2),
       results("00000000", 0, "00111011", 59, "0000000000111011", 59)},
      {"the same key twice", "aa",
       results("01100001", 97, "01100001", 97, "0110000101100001", 24929)},
      {"input ends after one key: ESC", "A",
       results("01000001", 65, "00011011", 27, "0100000100011011", 16667)},
      {"no input: ESC twice", "",
       results("00011011", 27, "00011011", 27, "0001101100011011", 6939)},
      {"bytes 0..255: the first two", suite::allBytes(),
       results("00000000", 0, "00000001", 1, "0000000000000001", 1)},
      {"Ctrl+Z is a key like any other", "\x1a\x1a",
       results("00011010", 26, "00011010", 26, "0001101000011010", 6682)},
      {"keys after the second are left unread", "ABC",
       results("01000001", 65, "01000010", 66, "0100000101000010", 16706)},
  };
  for (const Row& r : rows) {
    suite::RunResult result = packchars(r.keys);
    EXPECT_EQ(result.output, kPrompts + r.shown) << r.name;
    EXPECT_EQ(result.exitCode(), 0) << r.name;
    EXPECT_EQ(result.errors, "") << r.name;
  }
}

// The expected text is that of empty input: 27 x 256 + 27 = 6939.
TEST(PackcharsOnPipes, NoStandardInputReadsAsEscTwice) {
  suite::RunResult result = suite::runWithInput(PACKCHARS_PATH, "", true);
  EXPECT_EQ(result.output,
            kPrompts + results("00011011", 27, "00011011", 27, "0001101100011011", 6939));
  EXPECT_EQ(result.exitCode(), 0);
}

TEST(PackcharsOnPipes, ResultLinesAlignForEveryCode) {
  for (int code = 0; code < 256; ++code) {
    // Pairing each code with 255 minus itself puts every value on both lines in 256 runs: 0 goes
    // with 255, 1 with 254.
    std::string keys = {static_cast<char>(code), static_cast<char>(255 - code)};
    std::vector<std::string> lines =
        suite::printedLines(packchars(keys).output.substr(kPrompts.size()));
    ASSERT_EQ(lines.size(), 3u) << code;
    for (const std::string& line : lines) {
      // Each label is 29 characters long and holds no 0, 1 or dot, so the first of these begins
      // the digits. Sixteen digits or dots and four blanks then put the parenthesis at index 49.
      ASSERT_EQ(line.find_first_of("01."), 29u) << "digits from the 30th column: " << line;
      ASSERT_EQ(line.find('('), 49u) << "the parenthesis in the 50th: " << line;
    }
  }
}

// 65 is 1000001 in binary, seven digits, so the first padding to eight needs memory and fails
// before any result line. The prompts must still come out.
TEST(PackcharsWithoutMemory, SaysSoAfterAllEarlierOutputAndEndsWithStatusOne) {
  suite::RunResult result = packchars("AB", PACKCHARS_EXHAUSTED_PATH);
  EXPECT_EQ(result.output, kPrompts + "Not enough memory to allocate buffer\r\n");
  EXPECT_EQ(result.exitCode(), 1);
  EXPECT_EQ(result.errors, "");
}

// 128 and 255 have eight binary digits and 33023 has sixteen, so there is nothing to pad and the
// run ends normally.
TEST(PackcharsWithoutMemory, DigitStringsAlreadyAtWidthNeedNoMemory) {
  suite::RunResult result = packchars("\x80\xff", PACKCHARS_EXHAUSTED_PATH);
  EXPECT_EQ(result.output,
            kPrompts + results("10000000", 128, "11111111", 255, "1000000011111111", 33023));
  EXPECT_EQ(result.exitCode(), 0);
}

}  // namespace
