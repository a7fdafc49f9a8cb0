/*
 * Checks the split alone, without console input or output, on values that include 0, 65535 and a
 * high byte of 128.
 */
#include "unpackchars/unpacker.h"

#include <gtest/gtest.h>

namespace {

TEST(UnpackCharacters, HighByteFirst) {
  struct Row {
    uint16_t packed;
    uint8_t first, second;
  } rows[] = {{16706, 65, 66}, {65535, 255, 255}, {33023, 128, 255},
              {0, 0, 0},       {65, 0, 65},       {4464, 17, 112}};
  for (const Row& r : rows) {
    // No row expects 1, so an output left unwritten fails.
    uint8_t ch1 = 1, ch2 = 1;
    unpackCharacters(&r.packed, &ch1, &ch2);
    EXPECT_EQ(ch1, r.first) << r.packed;
    EXPECT_EQ(ch2, r.second) << r.packed;
  }
}

}  // namespace
