#include "console/screen/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EchoCase {
  int code;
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
  EXPECT_EQ(console::echoBytes(10, true, true).view(), "\n") << "no escape on a dumb terminal";
}

}  // namespace
