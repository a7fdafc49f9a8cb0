/*
 * Drives the formatted reads with scripted input and checks the result, the stored value, the
 * bytes left alone and the characters left over. Each table row gets its own source and stream,
 * and its steps run in order on that one stream, so a later step meets what an earlier one left
 * pending. After the last step the stream is drained and compared with the row's leftover text. A
 * second test stores through plain pointers instead of little-endian views.
 */
#include "console/input/scan.h"
#include "console/input/scripted_reads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using console::InputStream;
using console::LittleEndian;

using suite::Reads;

enum Conversion { C, HD, D, U, LD };

struct Step {
  Conversion conversion;
  int16_t result;
  std::optional<int32_t> stored;  // none: the target is left unchanged
};

// Each string in reads is one delivery by the device, so splitting text across strings tests a
// refill in mid-number; an empty list is end of input at once.
struct ScanCase {
  const char* name;
  std::vector<std::string> reads;
  std::vector<Step> steps;
  std::string pending;  // what is left for later reads
};

// Kept apart because a hex escape swallows the hex digits after it: "\x1a34" in one literal would
// not be Ctrl+Z and then 34.
const std::string kCtrlZ = "\x1a";
// Nine nines fit in 32 bits and the tenth overflows, so the eleventh stays pending and the next %d
// reads it as 9.
const std::string kElevenNines(11, '9');

// Narrow results are the low bits: 70000 - 65536 = 4464 and 40000 - 65536 = -25536. A magnitude up
// to 4294967295 wraps, so 3000000000 gives -1294967296; beyond that the value sticks at the 32-bit
// limit, whose low 16 bits give %hd -1 or, for INT32_MIN, 0.
const ScanCase kCases[] = {
    {"%u: -1", {"-1\n"}, {{U, 1, 65535}}, "\n"},
    {"%u: 70000 modulo 65536", {"70000\n"}, {{U, 1, 4464}}, "\n"},
    {"%u: 65536", {"65536\n"}, {{U, 1, 0}}, "\n"},
    {"%hd: 40000", {"40000\n"}, {{HD, 1, -25536}}, "\n"},
    {"%hd: 32768", {"32768\n"}, {{HD, 1, -32768}}, "\n"},
    {"%hd: -32769", {"-32769\n"}, {{HD, 1, 32767}}, "\n"},
    {"%d: a plus sign", {"+5\n"}, {{D, 1, 5}}, "\n"},
    {"%ld: 2147483648 wraps", {"2147483648\n"}, {{LD, 1, INT32_MIN}}, "\n"},
    {"%ld: 3000000000 wraps", {"3000000000\n"}, {{LD, 1, -1294967296}}, "\n"},
    {"%ld: 4294967295", {"4294967295\n"}, {{LD, 1, -1}}, "\n"},
    {"%ld: -4294967295", {"-4294967295\n"}, {{LD, 1, 1}}, "\n"},
    {"%ld: 4294967296 overflows", {"4294967296\n"}, {{LD, 1, INT32_MAX}}, "\n"},
    {"%ld: -4294967296 overflows", {"-4294967296\n"}, {{LD, 1, INT32_MIN}}, "\n"},
    {"overflow stops at its digit", {kElevenNines + "\n"}, {{HD, 1, -1}, {D, 1, 9}}, "\n"},
    {"a thousand digits", {"1" + std::string(999, '0') + "\n"}, {{LD, 1, INT32_MAX}},
     std::string(989, '0') + "\n"},
    {"refused text stays for every later number", {"abc\n", "7\n"},
     {{HD, 0, {}}, {D, 0, {}}, {LD, 0, {}}}, "abc\n7\n"},
    {"a sign without digits is lost", {"-abc\n"}, {{D, 0, {}}}, "abc\n"},
    {"a sign before a line end", {"+\n", "5\n"}, {{D, 0, {}}, {D, 1, 5}}, "\n"},
    {"0x1f", {"0x1f\n"}, {{D, 1, 0}}, "x1f\n"},
    {"two numbers on a line", {"12 34\n"}, {{HD, 1, 12}, {D, 1, 34}}, "\n"},
    {"leading zeros", {"007\n"}, {{D, 1, 7}}, "\n"},
    {"a number split across reads", {"12", "34\n"}, {{D, 1, 1234}}, "\n"},
    {"%c: Enter alone is 10", {"\n"}, {{C, 1, 10}}, ""},
    {"%c takes a blank", {" x\n"}, {{C, 1, 32}}, "x\n"},
    {"%c: a byte above 127", {"\xe9\n"}, {{C, 1, static_cast<int8_t>(0xe9)}}, "\n"},
    {"%c, then blank lines crossed", {"A\n", "  \n", "\n", "\t 7\n"}, {{C, 1, 65}, {HD, 1, 7}},
     "\n"},
    {"carriage returns are dropped", {"\r1\r2\r\n", "\r\n"}, {{D, 1, 12}, {C, 1, 10}}, "\n"},
    {"a read of carriage returns only", {"\r\r", "8\n"}, {{D, 1, 8}}, "\n"},
    {"Ctrl+Z at a line start ends input for good", {kCtrlZ + "\n", "5\n"},
     {{D, -1, {}}, {D, -1, {}}, {C, -1, {}}}, ""},
    {"Ctrl+Z after digits", {"12" + kCtrlZ + "34\n", "5\n"}, {{D, 1, 12}, {D, -1, {}}}, ""},
    {"a sign then Ctrl+Z", {"-" + kCtrlZ + "\n"}, {{D, -1, {}}}, ""},
    {"end of input among blanks", {"  \n", "\n"}, {{U, -1, {}}}, ""},
    {"end of input at %c", {}, {{C, -1, {}}}, ""},
    {"a number at the very end", {"42"}, {{D, 1, 42}, {D, -1, {}}}, ""},
};

// Runs one step into a 4-byte cell of 0xA5 and checks which bytes it wrote.
void runStep(InputStream& in, const Step& step, const char* name) {
  uint8_t cell[4] = {0xA5, 0xA5, 0xA5, 0xA5};
  int16_t result = 0;
  int32_t value = 0;
  std::size_t width = 0;
  // Formats are checked at compile time, so each needs its own literal and target type here; a
  // format string in the table could not be passed on.
  switch (step.conversion) {
    case C:
      result = console::scanFrom(in, "%c", LittleEndian<int8_t>(cell));
      value = LittleEndian<int8_t>(cell).get(), width = 1;
      break;
    case HD:
      result = console::scanFrom(in, "%hd", LittleEndian<int16_t>(cell));
      value = LittleEndian<int16_t>(cell).get(), width = 2;
      break;
    case D:
      result = console::scanFrom(in, "%d", LittleEndian<int16_t>(cell));
      value = LittleEndian<int16_t>(cell).get(), width = 2;
      break;
    case U:
      result = console::scanFrom(in, "%u", LittleEndian<uint16_t>(cell));
      value = LittleEndian<uint16_t>(cell).get(), width = 2;
      break;
    case LD:
      result = console::scanFrom(in, "%ld", LittleEndian<int32_t>(cell));
      value = LittleEndian<int32_t>(cell).get(), width = 4;
      break;
  }
  EXPECT_EQ(result, step.result) << name;
  // When nothing should be stored, value is only the 0xA5 filler read back, so the bytes are
  // checked instead.
  if (step.stored) {
    EXPECT_EQ(value, *step.stored) << name;
    for (std::size_t k = width; k < 4; ++k) EXPECT_EQ(cell[k], 0xA5) << name << ": byte " << k;
  } else {
    for (uint8_t b : cell) EXPECT_EQ(b, 0xA5) << name << ": the target is unchanged";
  }
}

TEST(Scan, ConversionsStoreTheirWidthAndLeaveTheRestPending) {
  for (const ScanCase& c : kCases) {
    Reads reads(c.reads);
    InputStream in(reads);
    for (const Step& step : c.steps) runStep(in, step, c.name);
    std::string pending;
    // An int keeps kEnd (-1) distinct from the character 255.
    for (int ch; (ch = in.get()) != InputStream::kEnd;) pending += static_cast<char>(ch);
    EXPECT_EQ(pending, c.pending) << c.name;
  }
}

TEST(Scan, StoresIntoPlainVariables) {
  // As %u, -1 becomes 65535; 65601 needs more than 16 bits, so a short store would show as 65; %c
  // then takes the blank, not the x.
  Reads reads(std::vector<std::string>{"-1 65601 x"});
  InputStream in(reads);
  uint16_t u = 0;
  int32_t l = 0;
  char ch = 0;
  EXPECT_EQ(console::scanFrom(in, "%u", &u), 1);
  EXPECT_EQ(console::scanFrom(in, "%ld", &l), 1);
  EXPECT_EQ(console::scanFrom(in, "%c", &ch), 1);
  EXPECT_EQ(u, 65535);
  EXPECT_EQ(l, 65601);
  EXPECT_EQ(ch, ' ');
}

}  // namespace
