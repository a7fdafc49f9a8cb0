// typeviews inside a real terminal (tmux): Ctrl+Z then Enter at a prompt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "testing/tmux.h"

namespace {

bool waitForFile(const std::string& path) {
  for (int i = 0; i < 500 && access(path.c_str(), F_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return access(path.c_str(), F_OK) == 0;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

TEST(TypeviewsInATerminal, CtrlZThenEnterEndsTheInputAndLeavesTheTerminalAsFound) {
  suite::TempDir dir;
  suite::Tmux tmux("stty -g > " + dir.file("before") + "; " + TYPEVIEWS_PATH + "; echo $? > " +
                   dir.file("status") + "; stty -g > " + dir.file("after") + "; exec sleep 60");
  ASSERT_TRUE(tmux.waitForText("Enter a char :"));
  tmux.sendKeys({"A", "Enter"});
  ASSERT_TRUE(tmux.waitForText("Enter a short integer :"));
  tmux.sendKeys({"C-z", "Enter"});
  ASSERT_TRUE(waitForFile(dir.file("after"))) << "not suspended, and no further waits:\n"
                                              << tmux.screen();
  std::string screen = tmux.screen();
  EXPECT_EQ(count(screen, "as short integer: 65"), 4u) << screen;
  EXPECT_NE(screen.find("Enter a long integer :"), std::string::npos);
  EXPECT_EQ(suite::readFile(dir.file("status")), "0\n");
  EXPECT_EQ(suite::readFile(dir.file("after")), suite::readFile(dir.file("before")));
}

}  // namespace
