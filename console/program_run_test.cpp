// Every program when its output cannot be written: the dialogue runs to its
// end, and the exit status and standard error say that output was lost.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "testing/process.h"

namespace {

// `input` has to carry the dialogue to its end, since the tests expect an exit status from each
// run.
struct Program {
  const char* name;
  const char* path;
  std::string input;
};

// 16706 is 65 * 256 + 66, the codes of A and B in one integer.
const Program kPrograms[] = {
    {"dealhand", DEALHAND_PATH, "  \x1b"},
    {"packchars", PACKCHARS_PATH, "AB"},
    {"unpackchars", UNPACKCHARS_PATH, "16706\n"},
    {"typeviews", TYPEVIEWS_PATH, "A\n300\n-1\n65601\n"},
};

// Without a `readLimit` the reader takes all the output; 0 makes it take none.
suite::RunResult runWith(const Program& p, suite::Stdout out, std::size_t readLimit = std::string::npos) {
  suite::Run how;
  how.argv = {p.path};
  how.input = p.input;
  how.out = out;
  how.readLimit = readLimit;
  return run(how);
}

TEST(LostOutput, AFullDeviceIsReportedWithStatusOne) {
  for (const Program& p : kPrograms) {
    suite::RunResult result = runWith(p, suite::Stdout::DevFull);
    EXPECT_EQ(result.exitCode(), 1) << p.name;
    // The text is the system's own for ENOSPC, after the program's name.
    EXPECT_EQ(result.errors, std::string(p.name) + ": write error: No space left on device\n");
  }
}

TEST(LostOutput, AClosedStandardOutputIsReportedWithStatusOne) {
  for (const Program& p : kPrograms) {
    // With descriptor 1 closed the write fails with EBADF, hence the other message.
    suite::RunResult result = runWith(p, suite::Stdout::Closed);
    EXPECT_EQ(result.exitCode(), 1) << p.name;
    EXPECT_EQ(result.errors, std::string(p.name) + ": write error: Bad file descriptor\n");
  }
}

TEST(LostOutput, AReaderThatWentAwayEndsItWithStatusOneAndNoMessage) {
  for (const Program& p : kPrograms) {
    suite::RunResult result = runWith(p, suite::Stdout::Capture, 0);
    // Checked apart from the status, because a program ended by a signal has no exit status of its
    // own.
    EXPECT_TRUE(result.exited()) << p.name << ": SIGPIPE must not end it";
    EXPECT_EQ(result.exitCode(), 1) << p.name;
    EXPECT_EQ(result.errors, "") << p.name;
  }
}

TEST(LostOutput, DealhandIntoAReaderThatStopsEarlyStillDealsToTheEnd) {
  // As `dealhand < keys | head -c 100`, with more output than a pipe holds.
  suite::Run how;
  how.argv = {DEALHAND_PATH};
  how.input = std::string(1000, ' ');
  how.readLimit = 100;
  suite::RunResult result = run(how);
  // Exactly the limit arrived, so the reader did stop early; status 1 then shows that a later
  // write failed.
  EXPECT_EQ(result.output.size(), 100u);
  EXPECT_TRUE(result.exited());
  EXPECT_EQ(result.exitCode(), 1);
  EXPECT_EQ(result.errors, "");
}

// The counterpart to the tests above: the same inputs end with 0 when the output is accepted, so
// the 1 there comes from the lost output and not from the dialogue.
TEST(LostOutput, OutputThatArrivesGivesStatusZero) {
  for (const Program& p : kPrograms) {
    suite::RunResult result = runWith(p, suite::Stdout::DevNull);
    EXPECT_EQ(result.exitCode(), 0) << p.name;
    EXPECT_EQ(result.errors, "") << p.name;
  }
}

}  // namespace
