// The examples of the README and of the programs' page are the programs'
// screens, byte for byte, trailing blanks included: each block is compared
// with what tmux shows when the program runs with the input the page
// states. The programs' page shows each screen whole, the README a part
// of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/files.h"
#include "testing/process.h"
#include "testing/shell_run.h"

namespace {

// The first fenced block after the heading `name`, at any level.
std::string exampleOf(const std::string& page, const std::string& name) {
  std::size_t section = std::string::npos;
  for (const char* level : {"\n## ", "\n### "})
    section = std::min(section, page.find(level + name + "\n"));
  if (section == std::string::npos) return "";
  std::size_t open = page.find("\n```\n", section);
  std::size_t close = page.find("\n```\n", open + 1);
  if (open == std::string::npos || close == std::string::npos) return "";
  return page.substr(open + 5, close - open - 4);
}

std::string withoutTrailingBlankLines(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text + "\n";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Whether `part` is a run of whole lines of `whole`.
bool isPartOf(const std::string& part, const std::string& whole) {
  const std::vector<std::string> partLines = linesOf(part), wholeLines = linesOf(whole);
  if (partLines.empty()) return false;
  for (std::size_t from = 0; from + partLines.size() <= wholeLines.size(); ++from)
    if (std::equal(partLines.begin(), partLines.end(), wholeLines.begin() + from)) return true;
  return false;
}

// Keys typed once the screen shows `prompt`.
struct Step {
  const char* prompt;
  std::vector<std::string> keys;
};

struct Example {
  const char* name;
  const char* path;
  std::vector<Step> steps;
  const char* shownLast;  // on the screen once it is all there
  std::vector<std::string> env;
};

TEST(Examples, AreTheScreensOfTheStatedInput) {
  const std::string readme = suite::readFile(README_PATH);
  const std::string programsPage = suite::readFile(PROGRAMS_PAGE_PATH);
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(programsPage.empty());
  const std::vector<std::string> utf8 = {"LC_ALL=C.UTF-8", "TERM=xterm"};
  std::vector<std::string> clock = suite::frozenClock(1769472001);  // 2026-01-27 00:00:01 UTC
  clock.insert(clock.end(), utf8.begin(), utf8.end());
  const Example examples[] = {
      {"dealhand", DEALHAND_PATH, {}, "ESC to exit...", clock},
      {"packchars", PACKCHARS_PATH, {{"1. character", {"A"}}, {"2. character", {"B"}}},
       "(Dec: 16706)", utf8},
      {"unpackchars", UNPACKCHARS_PATH, {{"integer:", {"16706", "Enter"}}}, "(Dec: 66)", utf8},
      {"typeviews", TYPEVIEWS_PATH,
       {{"Enter a char :", {"A", "Enter"}},
        {"Enter a short integer :", {"300", "Enter"}},
        {"Enter an integer :", {"-1", "Enter"}},
        {"Enter a long integer :", {"65601", "Enter"}}},
       "long integer: 65601", utf8},
  };
  for (const Example& e : examples) {
    const std::string whole = exampleOf(programsPage, e.name);
    const std::string part = exampleOf(readme, e.name);
    ASSERT_FALSE(whole.empty()) << "no example under ## " << e.name << " in the programs' page";
    ASSERT_FALSE(part.empty()) << "no example under ### " << e.name << " in the README";
    suite::ShellRun run(e.path, e.env);
    suite::Tmux& tmux = run.tmux();
    for (const Step& step : e.steps) {
      ASSERT_TRUE(tmux.waitForText(step.prompt)) << e.name << ":\n" << tmux.screen();
      tmux.sendKeys(step.keys);
    }
    ASSERT_TRUE(tmux.waitForText(e.shownLast)) << e.name << ":\n" << tmux.screen();
    std::string screen = tmux.tmux({"capture-pane", "-p", "-N", "-S", "-", "-t", "0"});
    EXPECT_EQ(withoutTrailingBlankLines(screen), withoutTrailingBlankLines(whole)) << e.name;
    EXPECT_TRUE(isPartOf(part, screen)) << e.name << ": the README shows\n" << part
                                        << "which is not a part of\n" << screen;
    // Ended by its own way out, not by the end of the session, so that
    // nothing it started is left behind.
    tmux.sendKeys({"Escape"});
    EXPECT_TRUE(run.ended()) << e.name;
  }
}

}  // namespace
