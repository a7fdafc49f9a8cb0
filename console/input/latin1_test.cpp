// UTF-16 from the Windows console read as one byte a character.
#include "console/input/latin1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Carries one `before` through all the reads of a case, as a pair may be cut between them. A read
// in the table may hold 64 units at most, the size of `bytes`.
std::string latin1Of(const std::vector<std::vector<uint16_t>>& reads) {
  std::string text;
  uint16_t before = 0;
  for (const auto& units : reads) {
    uint8_t bytes[64];
    const std::size_t n = console::latin1Of(units.data(), units.size(), bytes, before);
    text.append(reinterpret_cast<const char*>(bytes), n);
  }
  return text;
}

TEST(Latin1, EachCharacterIsOneByte) {
  const struct {
    const char* name;
    std::vector<std::vector<uint16_t>> reads;
    std::string bytes;
  } kCases[] = {
      {"ASCII and a line end", {{'a', 'b', '\r', '\n'}}, "ab\r\n"},
      {"Latin-1", {{0xE9, 0xFF, 0xA0}}, "\xE9\xFF\xA0"},
      {"beyond U+00FF", {{0x20AC, 0x0100, 'x'}}, "??x"},
      {"a pair of halves, one character", {{0xD83D, 0xDE00, '\r', '\n'}}, "?\r\n"},
      {"a pair cut between two reads", {{'a', 0xD83D}, {0xDE00, 'b'}}, "a?b"},
      {"a second half alone", {{0xDE00, 'a'}}, "?a"},
      {"a first half alone", {{0xD83D, 'a'}}, "?a"},
      {"two first halves, then a second", {{0xD83D, 0xD83D, 0xDE00}}, "??"},
      {"two pairs", {{0xD83D, 0xDE00, 0xD83D, 0xDE01}}, "??"},
      {"Ctrl+Z, a character like any other", {{0x1A, '\r', '\n'}}, "\x1A\r\n"},
  };
  for (const auto& c : kCases) EXPECT_EQ(latin1Of(c.reads), c.bytes) << c.name;
}

}  // namespace
