// leadingZero over a heap that has nothing left.
#include <gtest/gtest.h>

#include "binstr/binstr.h"

namespace {

// Passes only if leadingZero returns before it asks for a buffer, as a refused one would end the
// test program.
TEST(LeadingZeroWithoutMemory, StringsThatNeedNoPaddingAllocateNothing) {
  char atWidth[kBinStrSize] = "01000001";
  leadingZero(atWidth, 8);
  EXPECT_STREQ(atWidth, "01000001");
  char longer[kBinStrSize] = "1000001000";
  leadingZero(longer, 8);
  EXPECT_STREQ(longer, "1000001000");
}

// EXPECT_EXIT runs the call in a child process, so the tests themselves go on.
TEST(LeadingZeroWithoutMemory, PaddingEndsTheProgramWithStatusOne) {
  char binStr[kBinStrSize] = "1";
  EXPECT_EXIT(leadingZero(binStr, 8), ::testing::ExitedWithCode(1), "");
}

}  // namespace
