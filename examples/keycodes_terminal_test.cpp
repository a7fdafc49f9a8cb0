// A main of its own, with no runProgram, as a job of an interactive shell:
// the layer's rules on the foreground hold for it as for the four programs.
#include <gtest/gtest.h>

#include <string>

#include "testing/job_shell.h"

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
