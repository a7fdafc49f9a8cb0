// Programs of one's own on the layer, in what a learner's may do beyond
// the four programs: print while the program ends, read from two threads.
#include <gtest/gtest.h>

#include <string>

#include "testing/process.h"

namespace {

// Redirected, where output is held until the end: what is printed after
// the layer has ended its output still reaches the file.
TEST(OwnPrograms, PrintsFromExitHandlersAndStaticDestructorsReachRedirectedOutput) {
  const suite::RunResult r = suite::runWithInput(PRINTS_AT_EXIT_PATH, "");
  EXPECT_EQ(r.exitCode(), 0);
  EXPECT_EQ(r.output,
            "from main\r\nfrom a later exit handler\r\nfrom an exit handler\r\n"
            "from a destructor\r\n");
}

// Two threads reading one input take turns: every key read exactly once,
// and no crash, in any of 50 runs.
TEST(OwnPrograms, TwoThreadsReadingKeysTakeTurns) {
  const std::string keys(200000, 'a');
  for (int run = 0; run < 50; ++run) {
    const suite::RunResult r = suite::runWithInput(TWO_READERS_PATH, keys);
    ASSERT_TRUE(r.exited()) << "run " << run << ": wait status " << r.status;
    ASSERT_EQ(r.output, "200000 keys\r\n") << "run " << run;
  }
}

// print beside printf and std::cout, each written out before the next,
// keeps the order of the calls on a pipe, each with its own line ends.
TEST(OwnPrograms, PrintBesideStdioInTheOrderOfTheCallsWhenEachIsWrittenOut) {
  suite::RunResult r = suite::runWithInput(MIXED_OUTPUT_PATH, "");
  EXPECT_TRUE(r.exited() && r.exitCode() == 0);
  EXPECT_EQ(r.output, "1 print\r\n2 printf\n3 print\r\n4 cout\n5 print\r\n");
}

// --version of one's own program says what the program gives, and
// nothing of this project's.
TEST(OwnPrograms, VersionIsTheProgramsOwn) {
  const struct {
    const char* path;
    std::string shown;
  } kPrograms[] = {
      {UNVERSIONED_PATH, "hello\n"},
      {MIXED_READS_PATH, "mixed_reads 1.0\nWritten as an example, free to copy.\n"},
  };
  for (const auto& program : kPrograms) {
    suite::Run how;
    how.argv = {program.path, "--version"};
    suite::RunResult r = suite::run(how);
    EXPECT_TRUE(r.exited() && r.exitCode() == 0) << program.path;
    EXPECT_EQ(r.output, program.shown);
  }
}

}  // namespace
