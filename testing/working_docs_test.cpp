// docs/working-on-the-code.md names every build and every stage of the
// test command, so that a new contributor finds each one there.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "files.h"

namespace {

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m)
    found.insert((*m)[1]);
  return found;
}

TEST(WorkingOnTheCode, NamesEveryPresetAndEveryStage) {
  const std::string page = suite::readFile(WORKING_PAGE_PATH);
  const std::string presets = suite::readFile(PRESETS_PATH);
  const std::string stagesFile = suite::readFile(STAGES_PATH);
  const auto names = matches(presets, std::regex(R"re("name": "([^"]+)")re"));
  ASSERT_FALSE(names.empty());
  for (const std::string& preset : names)
    EXPECT_NE(page.find("`" + preset + "`"), std::string::npos) << "the preset " << preset;
  // The stages, each a script of tools/: suite_stage(TEST LABEL SCRIPT).
  const auto stages = matches(stagesFile, std::regex(R"re(suite_stage\(\w+ \w+ ([a-z-]+)\))re"));
  ASSERT_FALSE(stages.empty());
  for (const std::string& stage : stages)
    EXPECT_NE(page.find("`tools/" + stage + "`"), std::string::npos) << "the stage " << stage;
}

}  // namespace
