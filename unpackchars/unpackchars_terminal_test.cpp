// unpackchars inside a real terminal (tmux): the line is typed, edited and
// echoed by the terminal itself.
#include <gtest/gtest.h>

#include <string>

#include "testing/job_shell.h"
#include "testing/shell_run.h"

namespace {

const std::string kPromptShown = " Enter the packed (unsiged) integer:";

TEST(UnpackcharsInATerminal, PromptShowsAndACorrectedLineCountsAsTypedLast) {
  suite::ShellRun run(UNPACKCHARS_PATH);
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForText(kPromptShown)) << "the prompt is visible before the read waits";
  tmux.sendKeys({"99"});
  ASSERT_TRUE(tmux.waitForText(kPromptShown + " 99")) << "the terminal echoes what is typed";
  tmux.sendKeys({"BSpace", "BSpace", "16706", "Enter"});
  ASSERT_TRUE(run.ended());
  std::string screen = tmux.screen();
  EXPECT_NE(screen.find(kPromptShown + " 16706"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Packed unsigned integer in binary      : 0100000101000010"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\"A\" in binary: 01000001........  (Dec: 65)"), std::string::npos);
  EXPECT_EQ(run.status(), "0\n");
  EXPECT_TRUE(run.settingsAsFound());
}

// Started in the background, it waits stopped; brought to the foreground
// it reads its line in the terminal's own line mode, echoed and corrected
// as typed, and puts back the settings the shell had.
TEST(UnpackcharsAsAJob, BroughtToTheForegroundReadsItsLineAsTyped) {
  for (auto kind : {suite::JobShell::Kind::Bash, suite::JobShell::Kind::Zsh}) {
    const char* shellName = suite::JobShell::nameOf(kind);
    suite::JobShell shell(kind);
    const std::string before = shell.settings();
    shell.type(std::string(UNPACKCHARS_PATH) + " &");
    int job = shell.job();
    ASSERT_GT(job, 0) << shellName;
    ASSERT_TRUE(suite::waitForState(job, 'T')) << shellName << ":\n" << shell.tmux().screen();
    shell.type("fg");
    ASSERT_TRUE(shell.tmux().waitForText(kPromptShown)) << shellName;
    shell.tmux().sendKeys({"167066"});
    ASSERT_TRUE(shell.tmux().waitForText(kPromptShown + " 167066"))
        << shellName << ": the terminal echoes what is typed:\n" << shell.tmux().screen();
    shell.tmux().sendKeys({"BSpace", "Enter"});
    ASSERT_TRUE(suite::waitUntilGone(job)) << shellName << ": Enter ends the line:\n"
                                           << shell.tmux().screen();
    std::string screen = shell.tmux().screen();
    EXPECT_NE(screen.find("\"A\" in binary: 01000001........  (Dec: 65)"), std::string::npos)
        << shellName << ":\n" << screen;
    EXPECT_EQ(shell.settings(), before) << shellName;
  }
}

}  // namespace
