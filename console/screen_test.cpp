/*
 * Checks the bytes echoed for a code against a table, with and without UTF-8, and checks which
 * environment variable settles whether the locale is UTF-8. The echo test only compares return
 * values. The locale test changes the process's environment, so its fixture saves three variables
 * first and puts them back afterwards.
 */
#include "console/locale.h"
#include "console/screen.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

struct EchoCase {
  // An int, so that a failure message prints the number; a uint8_t would be streamed as a
  // character.
  int code;
  // Expected with the second argument true: 200, C8 in hex, becomes the two bytes C3 88 here and
  // stays the single byte C8 in `plain`.
  const char* utf8;
  const char* plain;
};

// The cursor moves for 7, 8, 10 and 13; everything else is one visible cell.
const EchoCase kEchoes[] = {
    {7, "\a", "\a"},
    {8, "\b", "\b"},
    {10, "\x1b" "D", "\x1b" "D"},
    {13, "\r", "\r"},
    {'A', "A", "A"},
    {' ', " ", " "},
    {0, "\xe2\x90\x80", "?"},     // U+2400
    {9, "\xe2\x90\x89", "?"},     // a tab takes one cell, not a tab stop
    {27, "\xe2\x90\x9b", "?"},    // ESC never reaches the terminal raw
    {127, "\xe2\x90\xa1", "?"},   // U+2421
    {150, "\xef\xbf\xbd", "?"},   // a C1 control
    {200, "\xc3\x88", "\xc8"},    // Latin-1 E grave
    {255, "\xc3\xbf", "\xff"},
};

TEST(Echo, EachCodeActsOrDrawsOneCell) {
  for (const EchoCase& c : kEchoes) {
    EXPECT_EQ(console::echoBytes(static_cast<uint8_t>(c.code), true).view(), c.utf8) << c.code;
    EXPECT_EQ(console::echoBytes(static_cast<uint8_t>(c.code), false).view(), c.plain) << c.code;
  }
  // The third argument turns the ESC D that the table expects for 10 into a bare line feed.
  EXPECT_EQ(console::echoBytes(10, true, true).view(), "\n") << "no escape on a dumb terminal";
}

class Locale : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* v = getenv(name);
      // Copied, since a later setenv may overwrite what getenv returned; nullopt keeps unset apart
      // from empty.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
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
    EXPECT_EQ(console::localeIsUtf8(), r.utf8)
        << (r.all ? r.all : "-") << " " << (r.ctype ? r.ctype : "-") << " "
        << (r.lang ? r.lang : "-");
  }
}

}  // namespace
