// dealhand inside a real terminal (tmux): keys typed by name, the screen
// read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/shell_run.h"
#include "testing/text.h"

namespace {

const std::string kPrompt = "Press any key to continue, ESC to exit...";

// Puts text on the pane as if something else had written to the terminal,
// so a later clear can be seen to remove it.
void scribble(suite::Tmux& tmux, const std::string& text) {
  int fd = open(tmux.paneTty().c_str(), O_WRONLY | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
}

TEST(DealhandInATerminal, PromptsDealsAgainOnClearedScreensAndLeavesTheTerminalAsFound) {
  suite::ShellRun run(DEALHAND_PATH, {}, "echo MARKER");
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForText(kPrompt)) << tmux.screen();
  std::string first = tmux.screen();
  EXPECT_EQ(first.find("MARKER"), std::string::npos) << "the first cycle clears the screen";
  EXPECT_EQ(first.rfind("\n\nHearts", 0) == 0 || first.rfind("\n\nDiamonds", 0) == 0 ||
                first.rfind("\n\nClubs", 0) == 0 || first.rfind("\n\nSpades", 0) == 0,
            true)
      << "two blank rows, then the listing, from the top-left:\n" << first;
  ASSERT_TRUE(tmux.waitForKeyMode());

  for (const char* key : {"Space", "C-c"}) {
    scribble(tmux, "\r\nSTALE");
    ASSERT_TRUE(tmux.waitForText("STALE"));
    tmux.sendKeys({key});
    EXPECT_TRUE(tmux.waitFor([](const std::string& s) {
      return s.find("STALE") == std::string::npos && suite::count(s, kPrompt) == 1;
    })) << key << " deals again on a cleared screen:\n" << tmux.screen();
  }

  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(run.ended());
  EXPECT_EQ(run.status(), "0\n");
  EXPECT_TRUE(run.settingsAsFound());
}

TEST(DealhandInATerminal, RedirectedOutputGetsTheTextAndTheScreenOnlyTheClears) {
  suite::TempDir dir;
  suite::ShellRun run(std::string(DEALHAND_PATH) + " > " + dir.file("out"), {}, "echo MARKER");
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitFor([](const std::string& s) { return s.find("MARKER") == std::string::npos; }))
      << "the clear reaches the terminal although standard output is a file";
  ASSERT_TRUE(tmux.waitForKeyMode());
  tmux.sendKeys({"Up"});  // two codes: two more cycles
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(run.ended());
  EXPECT_EQ(run.status(), "0\n");

  std::string out = suite::readFile(dir.file("out"));
  EXPECT_EQ(suite::count(out, kPrompt), 3u) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << "no clear-screen bytes in the file";
  EXPECT_EQ(suite::count(out, "\n"), suite::count(out, "\r\n"));
  std::string screen = tmux.screen();
  EXPECT_EQ(screen.find("Card order"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Press any key"), std::string::npos) << screen;
}

}  // namespace

namespace {

// The processes `parent` has started, as the kernel lists them.
std::vector<int> childrenOf(int parent) {
  std::istringstream in(suite::readFile("/proc/" + std::to_string(parent) + "/task/" +
                                        std::to_string(parent) + "/children"));
  std::vector<int> pids;
  for (int pid; in >> pid;) pids.push_back(pid);
  return pids;
}

bool gone(int pid) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (kill(pid, 0) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return kill(pid, 0) != 0;
}

// In an interactive shell: stopped from outside, sent on in the
// background, then killed as a job. Its restore from the background must
// not stop it, so the job ends at once and the terminal is as found.
TEST(DealhandAsAJob, StoppedThenInTheBackgroundItStillEndsWhenKilled) {
  suite::TempDir dir;
  suite::Tmux tmux("PS1='$ ' exec bash --norc --noprofile -i");
  ASSERT_TRUE(tmux.waitForText("$"));
  tmux.sendKeys({"stty -g > " + dir.file("before"), "Enter", DEALHAND_PATH, "Enter"});
  ASSERT_TRUE(tmux.waitForKeyMode());
  int shell = std::stoi(tmux.tmux({"display-message", "-p", "-t", "0", "#{pane_pid}"}));
  std::vector<int> jobs = childrenOf(shell);
  ASSERT_EQ(jobs.size(), 1u);
  kill(jobs[0], SIGSTOP);
  ASSERT_TRUE(tmux.waitForText("Stopped")) << tmux.screen();
  tmux.sendKeys({"bg", "Enter"});
  tmux.sendKeys({"kill %1", "Enter"});
  EXPECT_TRUE(gone(jobs[0])) << "the job is still there:\n" << tmux.screen();
  tmux.sendKeys({"stty -g > " + dir.file("after.part") + "; mv " + dir.file("after.part") + " " +
                     dir.file("after"),
                 "Enter"});
  ASSERT_TRUE(suite::waitForFile(dir.file("after")));
  EXPECT_EQ(suite::readFile(dir.file("after")), suite::readFile(dir.file("before")));
}

}  // namespace
