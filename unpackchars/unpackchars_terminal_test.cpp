// unpackchars inside a real terminal (tmux): the line is typed, edited and
// echoed by the terminal itself.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
