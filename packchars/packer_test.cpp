/*
 * Checks the byte order of packCharacters, with zero on either side: 0 and 59 give 59, while 255
 * and 0 give 65280.
 */
#include "packchars/packer.h"

#include <gtest/gtest.h>

namespace {

TEST(PackCharacters, FirstCodeHighByteSecondLow) {
  struct Row {
    uint8_t first, second;
    uint16_t packed;
  } rows[] = {{65, 66, 16706}, {128, 255, 33023}, {97, 97, 24929},
              {0, 59, 59},     {255, 0, 65280},   {0, 0, 0}};
  // The unary plus in the message prints the codes as numbers instead of characters.
  for (const Row& r : rows)
    EXPECT_EQ(packCharacters(&r.first, &r.second), r.packed) << +r.first << " " << +r.second;
}

}  // namespace
