// typeviews inside a real terminal (tmux): Ctrl+Z then Enter at a prompt.
#include <gtest/gtest.h>

#include <string>

#include "testing/text.h"
#include "testing/tmux.h"

namespace {

TEST(TypeviewsInATerminal, CtrlZThenEnterEndsTheInputAndLeavesTheTerminalAsFound) {
  suite::TempDir dir;
  suite::Tmux tmux("stty -g > " + dir.file("before") + "; " + TYPEVIEWS_PATH + "; echo $? > " +
                   dir.file("status") + "; stty -g > " + dir.file("after") + "; exec sleep 60");
  ASSERT_TRUE(tmux.waitForText("Enter a char :"));
  tmux.sendKeys({"A", "Enter"});
  ASSERT_TRUE(tmux.waitForText("Enter a short integer :"));
  tmux.sendKeys({"C-z", "Enter"});
  ASSERT_TRUE(suite::waitForFile(dir.file("after"))) << "not suspended, and no further waits:\n"
                                              << tmux.screen();
  std::string screen = tmux.screen();
  EXPECT_EQ(suite::count(screen, "as short integer: 65"), 4u) << screen;
  EXPECT_NE(screen.find("Enter a long integer :"), std::string::npos);
  EXPECT_EQ(suite::readFile(dir.file("status")), "0\n");
  EXPECT_EQ(suite::readFile(dir.file("after")), suite::readFile(dir.file("before")));
}

}  // namespace
