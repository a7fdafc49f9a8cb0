// typeviews inside a real terminal (tmux): Ctrl+Z then Enter at a prompt.
#include <gtest/gtest.h>

#include <string>

#include "testing/job_shell.h"
#include "testing/shell_run.h"
#include "testing/text.h"

namespace {

TEST(TypeviewsInATerminal, CtrlZThenEnterEndsTheInputAndLeavesTheTerminalAsFound) {
  suite::ShellRun run(TYPEVIEWS_PATH);
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForText("Enter a char :"));
  tmux.sendKeys({"A", "Enter"});
  ASSERT_TRUE(tmux.waitForText("Enter a short integer :"));
  tmux.sendKeys({"C-z", "Enter"});
  ASSERT_TRUE(run.ended()) << "not suspended, and no further waits:\n" << tmux.screen();
  std::string screen = tmux.screen();
  EXPECT_EQ(suite::count(screen, "as short integer: 65"), 4u) << screen;
  EXPECT_NE(screen.find("Enter a long integer :"), std::string::npos);
  EXPECT_EQ(run.status(), "0\n");
  EXPECT_TRUE(run.settingsAsFound());
}

// Brought to the foreground from the background, Backspace corrects the
// line as in the terminal's own line mode.
TEST(TypeviewsAsAJob, BroughtToTheForegroundBackspaceCorrectsTheLine) {
  suite::JobShell shell(suite::JobShell::Kind::Bash);
  const std::string before = shell.settings();
  shell.type(std::string(TYPEVIEWS_PATH) + " &");
  int job = shell.job();
  ASSERT_GT(job, 0);
  ASSERT_TRUE(suite::waitForState(job, 'T')) << shell.tmux().screen();
  shell.type("fg");
  ASSERT_TRUE(shell.tmux().waitForText("Enter a char :"));
  shell.tmux().sendKeys({"A", "Enter"});
  ASSERT_TRUE(shell.tmux().waitForText("Enter a short integer :"));
  shell.tmux().sendKeys({"12", "BSpace", "3", "Enter"});
  ASSERT_TRUE(shell.tmux().waitForText("Enter an integer :")) << shell.tmux().screen();
  shell.tmux().sendKeys({"C-z", "Enter"});
  ASSERT_TRUE(suite::waitUntilGone(job)) << shell.tmux().screen();
  std::string screen = shell.tmux().screen();
  EXPECT_NE(screen.find("Enter a short integer : 13"), std::string::npos) << screen;
  EXPECT_NE(screen.find("as short integer: 13"), std::string::npos) << screen;
  EXPECT_EQ(shell.settings(), before);
}

// Enter alone at the char entry stores a line feed, which the "as char"
// reading prints as a line break, as every printed line feed.
TEST(TypeviewsInATerminal, ALineFeedReadAsACharBreaksTheLine) {
  suite::ShellRun run(TYPEVIEWS_PATH, {"LC_ALL=C.UTF-8"});
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForText("Enter a char :"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("Enter a short integer :"));
  std::string screen = tmux.screen();
  EXPECT_NE(screen.find("\n as char:\n\n as short integer: "), std::string::npos)
      << "the reading, a line break, the blank that ends its line:\n" << screen;
  EXPECT_EQ(screen.find("\xe2\x90\x8a"), std::string::npos) << "no picture of a line feed";
  tmux.sendKeys({"C-z", "Enter"});
  ASSERT_TRUE(run.ended());
  EXPECT_TRUE(run.settingsAsFound());
}

}  // namespace
