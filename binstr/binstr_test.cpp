#include "binstr/binstr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct DigitCase {
  uint16_t value;
  int16_t width;
  const char* shortest;
  const char* padded;
};

const DigitCase kDigits[] = {
    {0, 16, "0", "0000000000000000"},
    {1, 8, "1", "00000001"},
    {2, 8, "10", "00000010"},
    {65, 8, "1000001", "01000001"},
    {200, 8, "11001000", "11001000"},  // already 8 digits: unchanged
    {16706, 16, "100000101000010", "0100000101000010"},
    {16706, 8, "100000101000010", "100000101000010"},  // never shortened
    {65535, 16, "1111111111111111", "1111111111111111"},
    {65535, 0, "1111111111111111", "1111111111111111"},
    {5, -1, "101", "101"},  // no buffer has a negative width
};

TEST(BinaryDigits, ShortestStringThenPaddedToWidth) {
  for (const DigitCase& c : kDigits) {
    char binStr[kBinStrSize + 8];
    std::string canary(8, '#');
    canary.copy(binStr + kBinStrSize, 8);
    uint16_t value = c.value;
    DecToBin(&value, binStr);
    EXPECT_STREQ(binStr, c.shortest) << c.value;
    EXPECT_EQ(value, c.value) << "the value is left unchanged";
    leadingZero(binStr, c.width);
    EXPECT_STREQ(binStr, c.padded) << c.value << " to width " << c.width;
    EXPECT_EQ(std::string(binStr + kBinStrSize, 8), canary) << "nothing past the 17 characters";
  }
}

// Every value pads to its full width and reads back as itself, so the
// digit fields of the programs' result lines never shift.
TEST(BinaryDigits, EveryValueFillsItsWidthExactly) {
  for (int16_t width : {int16_t{8}, int16_t{16}}) {
    uint32_t last = width == 8 ? 255 : 65535;
    for (uint32_t v = 0; v <= last; ++v) {
      uint16_t value = static_cast<uint16_t>(v);
      char binStr[kBinStrSize];
      DecToBin(&value, binStr);
      leadingZero(binStr, width);
      ASSERT_EQ(std::strlen(binStr), static_cast<std::size_t>(width)) << v;
      ASSERT_EQ(std::strtoul(binStr, nullptr, 2), v) << v;
    }
  }
}

}  // namespace
