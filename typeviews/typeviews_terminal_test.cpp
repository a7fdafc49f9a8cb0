// typeviews inside a real terminal (tmux): Ctrl+Z then Enter at a prompt.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
