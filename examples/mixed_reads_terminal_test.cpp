// The example that mixes key reads and line reads, in a real terminal.
#include <gtest/gtest.h>

#include <string>

#include "testing/process.h"
#include "testing/shell_run.h"

namespace {

TEST(MixedReadsInATerminal, KeysGetKeyModeTheLineGetsTheTerminalsEditingAndAllIsRestored) {
  suite::ShellRun run(MIXED_READS_PATH, {"LC_ALL=C.UTF-8"});
  suite::Tmux& tmux = run.tmux();
  ASSERT_TRUE(tmux.waitForText("Press a key:"));
  ASSERT_TRUE(tmux.waitForKeyMode());
  tmux.sendKeys({"k"});
  ASSERT_TRUE(tmux.waitForText("Type a number and Enter:"));
  tmux.sendKeys({"12"});
  ASSERT_TRUE(tmux.waitForText("Enter: 12")) << "the terminal echoes the line:\n" << tmux.screen();
  tmux.sendKeys({"BSpace", "3", "Enter"});
  ASSERT_TRUE(tmux.waitForText("Press another key:")) << "Enter ended the line:\n" << tmux.screen();
  ASSERT_TRUE(tmux.waitForKeyMode());
  tmux.sendKeys({"z"});
  ASSERT_TRUE(tmux.waitForText("Press ESC to end."));
  tmux.sendKeys({"q", "Escape"});
  ASSERT_TRUE(run.ended()) << tmux.screen();
  const std::string shown =
      "Press a key: k\n"
      "Type a number and Enter: 13\n"
      "Press another key: z\n"
      "Press ESC to end.\n"
      "key 107, number 13, key 122\n";
  std::string screen = tmux.screen();
  EXPECT_EQ(screen.substr(0, shown.size()), shown)
      << "one echo per key, the corrected line as typed, the values read";
  EXPECT_EQ(screen.find_first_not_of('\n', shown.size()), std::string::npos) << screen;
  EXPECT_EQ(run.status(), "0\n");
  EXPECT_TRUE(run.settingsAsFound());
}

}  // namespace

namespace {

// From a pipe a key read takes its one byte and a line read its line:
// neither takes what the other is to have. (The echoes go to the screen,
// of which a pipe has none.)
TEST(MixedReadsOnAPipe, EachReadTakesItsOwnBytes) {
  const suite::RunResult r = suite::runWithInput(MIXED_READS_PATH, "k12\r\nzq\x1b");
  EXPECT_EQ(r.output,
            "Press a key: \r\nType a number and Enter: Press another key: \r\n"
            "Press ESC to end.\r\nkey 107, number 12, key 122\r\n");
}

}  // namespace
