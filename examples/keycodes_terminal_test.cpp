// A main of its own, with no runProgram, as a job of an interactive shell:
// the layer's rules on the foreground hold for it as for the four programs.
#include <gtest/gtest.h>

#include <string>

#include "testing/job_shell.h"
#include "testing/process.h"

namespace {

using suite::JobShell;

// Started in the background it clears nothing and changes nothing (what it
// prints follows the terminal's rule for background output, as any
// program's does), and waits stopped at its first read until it is
// brought to the foreground; then it reads keys and puts back the
// settings it found there.
TEST(KeycodesAsAJob, StartedInTheBackgroundWaitsForTheForeground) {
  JobShell shell(JobShell::Kind::Bash);
  const std::string before = shell.settings();
  shell.type(std::string(KEYCODES_PATH) + " &");
  int job = shell.job();
  ASSERT_GT(job, 0);
  ASSERT_TRUE(suite::waitForState(job, 'T')) << shell.tmux().screen();
  EXPECT_NE(shell.tmux().screen().find("keycodes &"), std::string::npos)
      << "the screen was cleared from the background:\n" << shell.tmux().screen();
  EXPECT_EQ(shell.settings(), before) << "nothing changed from the background";
  shell.type("fg");
  ASSERT_TRUE(shell.tmux().waitForKeyMode());
  shell.tmux().sendKeys({"F1"});
  ASSERT_TRUE(shell.tmux().waitForText("0 then 59")) << shell.tmux().screen();
  shell.tmux().sendKeys({"Escape"});
  EXPECT_TRUE(suite::waitUntilGone(job));
  EXPECT_EQ(shell.settings(), before);
}

}  // namespace

namespace {

// Output that cannot be written ends a main of its own with status 1, as
// runProgram ends a program: with one line naming it and the error, but
// for a pipe whose reader has gone, which chose to stop.
TEST(KeycodesOutput, AFailedWriteEndsItWithStatusOne) {
  struct Case {
    const char* name;
    suite::Stdout out;
    std::size_t readLimit;
    const char* errors;
  } cases[] = {
      {"a closed output", suite::Stdout::Closed, std::string::npos,
       "keycodes: write error: Bad file descriptor\n"},
      {"a full disk", suite::Stdout::DevFull, std::string::npos,
       "keycodes: write error: No space left on device\n"},
      {"a pipe's reader gone", suite::Stdout::Capture, 10, ""},
  };
  for (const Case& c : cases) {
    suite::Run how;
    how.argv = {KEYCODES_PATH};
    // More than a pipe holds, so that its reader's going is met.
    how.input = std::string(20000, 'a') + "\x1b";
    how.out = c.out;
    how.readLimit = c.readLimit;
    const suite::RunResult r = suite::run(how);
    EXPECT_EQ(r.exitCode(), 1) << c.name;
    EXPECT_EQ(r.errors, c.errors) << c.name;
  }
  const suite::RunResult fine = suite::runWithInput(KEYCODES_PATH, "a\x1b");
  EXPECT_EQ(fine.exitCode(), 0);
  EXPECT_EQ(fine.output, "Press keys; ESC ends.\r\n97\r\n");
}

}  // namespace
