/*
 * Tries localeIsUtf8 on rows of values for LC_ALL, LC_CTYPE and LANG. The function reads the
 * environment afresh on each call, so one process can run through all the rows. The fixture puts
 * the variables back afterwards, so later tests see them as they were.
 */
#include "console/terminal/locale.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class Locale : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* v = getenv(name);
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    // Null makes `set` remove a variable that was unset at the start, rather than leave it empty.
    for (int i = 0; i < 3; ++i) set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  static void set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(Locale, FirstSetVariableDecides) {
  struct Row {
    const char *all, *ctype, *lang;
    bool utf8;
  } rows[] = {
      {nullptr, nullptr, "en_US.UTF-8", true},
      {nullptr, nullptr, "de_DE.utf8", true},
      {nullptr, "C", "en_US.UTF-8", false},
      {"C.UTF-8", "C", "C", true},
      {"", "C.utf8", "C", true},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const Row& r : rows) {
    set("LC_ALL", r.all);
    set("LC_CTYPE", r.ctype);
    set("LANG", r.lang);
    // An empty LC_ALL is passed over, so "C.utf8" in LC_CTYPE gives true; "C" in LC_CTYPE gives
    // false although LANG names UTF-8.
    EXPECT_EQ(console::localeIsUtf8(), r.utf8)
        << (r.all ? r.all : "-") << " " << (r.ctype ? r.ctype : "-") << " "
        << (r.lang ? r.lang : "-");
  }
}

}  // namespace
