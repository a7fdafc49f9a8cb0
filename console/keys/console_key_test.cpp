// A console's key events, as the Windows console reports them, turned into
// getch's codes: one table of {event, codes} rows.
#include "console/keys/console_key.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using console::ConsoleKey;

constexpr uint32_t kShift = ConsoleKey::kShift, kLeftCtrl = ConsoleKey::kLeftCtrl,
                   kRightCtrl = ConsoleKey::kRightCtrl, kLeftAlt = ConsoleKey::kLeftAlt,
                   kRightAlt = ConsoleKey::kRightAlt;

// One event and what codesOfConsoleKey must give for it alone, with no event before or after it.
struct Row {
  const char* name;
  ConsoleKey key;  // virtual key, scan code, character, modifiers
  // Empty for a key that gives nothing.
  std::vector<int16_t> codes;
};

// Neighbouring rows often differ in one field, to pin down which check decides. Q with left Alt
// carries 'q' and gives 0, 16; with right Alt and left Ctrl it is AltGr, so its '@' comes through
// as typed. Enter with Alt gives 28, but 166 once kEnhanced marks it as the keypad's. Ctrl+2
// carries no character and gives 0, 3, while Ctrl+6 carries 30 and gives just that. Ctrl+Tab gives
// 148 with or without a character, because Tab is tested before the character is.
const Row kRows[] = {
    {"a letter", {0x41, 0x1E, 'a', 0}, {'a'}},
    {"a shifted letter", {0x41, 0x1E, 'A', kShift}, {'A'}},
    {"Enter", {0x0D, 0x1C, '\r', 0}, {13}},
    {"ESC, at once", {0x1B, 0x01, 27, 0}, {27}},
    {"Ctrl+C, a key like any other", {0x43, 0x2E, 3, kLeftCtrl}, {3}},
    {"Ctrl+Z", {0x5A, 0x2C, 26, kRightCtrl}, {26}},
    {"Tab", {0x09, 0x0F, 9, 0}, {9}},
    {"Shift+Tab", {0x09, 0x0F, 9, kShift}, {0, 15}},
    {"a Latin-1 letter", {0xDE, 0x28, 0xE9, 0}, {233}},
    {"beyond U+00FF", {0xDE, 0x28, 0x20AC, 0}, {'?'}},
    {"AltGr types its character", {0x45, 0x12, 0x20AC, kRightAlt | kLeftCtrl}, {'?'}},
    {"AltGr+Q types @", {0x51, 0x10, '@', kRightAlt | kLeftCtrl}, {'@'}},
    {"Alt+Q", {0x51, 0x10, 'q', kLeftAlt}, {0, 16}},
    {"Alt+M", {0x4D, 0x32, 'm', kLeftAlt}, {0, 50}},
    {"right Alt alone is Alt", {0x41, 0x1E, 'a', kRightAlt}, {0, 30}},
    {"Alt+1", {0x31, 0x02, '1', kLeftAlt}, {0, 120}},
    {"Alt+=", {0xBB, 0x0D, '=', kLeftAlt}, {0, 131}},
    {"F1", {0x70, 0x3B, 0, 0}, {0, 59}},
    {"Shift+F1", {0x70, 0x3B, 0, kShift}, {0, 84}},
    {"Ctrl+F1", {0x70, 0x3B, 0, kLeftCtrl}, {0, 94}},
    {"Alt+F1", {0x70, 0x3B, 0, kLeftAlt}, {0, 104}},
    {"F10", {0x79, 0x44, 0, 0}, {0, 68}},
    {"F11", {0x7A, 0x57, 0, 0}, {0, 133}},
    {"Shift+F12", {0x7B, 0x58, 0, kShift}, {0, 136}},
    {"Alt+F12", {0x7B, 0x58, 0, kRightAlt}, {0, 140}},
    {"Home", {0x24, 0x47, 0, 0}, {0, 71}},
    {"Up", {0x26, 0x48, 0, 0}, {0, 72}},
    {"Shift+Up, as plain", {0x26, 0x48, 0, kShift}, {0, 72}},
    {"Ctrl+Up", {0x26, 0x48, 0, kRightCtrl}, {0, 141}},
    {"Alt+Up", {0x26, 0x48, 0, kLeftAlt}, {0, 152}},
    {"Page Up", {0x21, 0x49, 0, 0}, {0, 73}},
    {"Ctrl+Page Up", {0x21, 0x49, 0, kLeftCtrl}, {0, 132}},
    {"Left", {0x25, 0x4B, 0, 0}, {0, 75}},
    {"Ctrl+Left", {0x25, 0x4B, 0, kLeftCtrl}, {0, 115}},
    {"the keypad's 5 without Num Lock", {0x0C, 0x4C, 0, 0}, {0, 76}},
    {"Right", {0x27, 0x4D, 0, 0}, {0, 77}},
    {"End", {0x23, 0x4F, 0, 0}, {0, 79}},
    {"Ctrl+End", {0x23, 0x4F, 0, kLeftCtrl}, {0, 117}},
    {"Down", {0x28, 0x50, 0, 0}, {0, 80}},
    {"Alt+Down", {0x28, 0x50, 0, kLeftAlt}, {0, 160}},
    {"Page Down", {0x22, 0x51, 0, 0}, {0, 81}},
    {"Insert", {0x2D, 0x52, 0, 0}, {0, 82}},
    {"Ctrl+Insert", {0x2D, 0x52, 0, kLeftCtrl}, {0, 146}},
    {"Delete", {0x2E, 0x53, 0, 0}, {0, 83}},
    {"Alt+Delete", {0x2E, 0x53, 0, kLeftAlt}, {0, 163}},
    {"the keypad's 7 with Num Lock", {0x67, 0x47, '7', 0}, {'7'}},
    {"Backspace", {0x08, 0x0E, 8, 0}, {8}},
    {"Ctrl+Backspace", {0x08, 0x0E, 127, kLeftCtrl}, {127}},
    {"Alt+Backspace", {0x08, 0x0E, 8, kLeftAlt}, {0, 14}},
    {"Alt+ESC", {0x1B, 0x01, 27, kLeftAlt}, {0, 1}},
    {"Ctrl+Tab", {0x09, 0x0F, 9, kLeftCtrl}, {0, 148}},
    {"Ctrl+Tab, no character", {0x09, 0x0F, 0, kRightCtrl}, {0, 148}},
    {"Alt+Tab", {0x09, 0x0F, 9, kLeftAlt}, {0, 165}},
    {"Ctrl+Enter", {0x0D, 0x1C, 10, kLeftCtrl}, {10}},
    {"Alt+Enter", {0x0D, 0x1C, 13, kLeftAlt}, {0, 28}},
    {"Alt+[", {0xDB, 0x1A, '[', kLeftAlt}, {0, 26}},
    {"Alt+;", {0xBA, 0x27, ';', kLeftAlt}, {0, 39}},
    {"Alt+backquote", {0xC0, 0x29, '`', kLeftAlt}, {0, 41}},
    {"Alt+\\", {0xDC, 0x2B, '\\', kLeftAlt}, {0, 43}},
    {"Alt+/", {0xBF, 0x35, '/', kLeftAlt}, {0, 53}},
    {"Ctrl+2", {0x32, 0x03, 0, kLeftCtrl}, {0, 3}},
    {"Ctrl+6", {0x36, 0x07, 30, kLeftCtrl}, {30}},
    {"Ctrl+-", {0xBD, 0x0C, 31, kLeftCtrl}, {31}},
    {"Ctrl+Space", {0x20, 0x39, ' ', kLeftCtrl}, {32}},
    {"Ctrl+]", {0xDD, 0x1B, 29, kLeftCtrl}, {29}},
    {"Ctrl with keypad /", {0x6F, 0x35, '/', kLeftCtrl | ConsoleKey::kEnhanced}, {0, 149}},
    {"Ctrl with keypad *", {0x6A, 0x37, '*', kLeftCtrl}, {0, 150}},
    {"Ctrl with keypad -", {0x6D, 0x4A, '-', kRightCtrl}, {0, 142}},
    {"Ctrl with keypad +", {0x6B, 0x4E, '+', kLeftCtrl}, {0, 144}},
    {"Ctrl with keypad 5, Num Lock on", {0x65, 0x4C, '5', kLeftCtrl}, {0, 143}},
    {"Ctrl with keypad 5, Num Lock off", {0x0C, 0x4C, 0, kLeftCtrl}, {0, 143}},
    {"Alt with keypad /", {0x6F, 0x35, '/', kLeftAlt | ConsoleKey::kEnhanced}, {0, 164}},
    {"Alt with keypad *", {0x6A, 0x37, '*', kLeftAlt}, {0, 55}},
    {"Alt with keypad -", {0x6D, 0x4A, '-', kLeftAlt}, {0, 74}},
    {"Alt with keypad +", {0x6B, 0x4E, '+', kLeftAlt}, {0, 78}},
    {"Alt with keypad Enter", {0x0D, 0x1C, 13, kLeftAlt | ConsoleKey::kEnhanced}, {0, 166}},
    {"keypad / alone types it", {0x6F, 0x35, '/', ConsoleKey::kEnhanced}, {'/'}},
    {"Shift alone", {0x10, 0x2A, 0, kShift}, {}},
    {"Ctrl alone", {0x11, 0x1D, 0, kLeftCtrl}, {}},
    {"Alt alone", {0x12, 0x38, 0, kLeftAlt}, {}},
    {"Caps Lock", {0x14, 0x3A, 0, 0}, {}},
    {"a key that names nothing", {0x2C, 0x37, 0, 0}, {}},
};

TEST(ConsoleKeys, EachEventGivesItsCodes) {
  for (const Row& row : kRows) {
    // No row expects -1, so a code that is counted but never written fails the comparison.
    int16_t codes[2] = {-1, -1};
    int n = console::codesOfConsoleKey(row.key, codes);
    // Only the first `n` codes are compared; with 0 the vector is empty, as the rows for modifier
    // keys expect.
    EXPECT_EQ(std::vector<int16_t>(codes, codes + n), row.codes) << row.name;
  }
}

// A character beyond U+FFFF comes as two events: the second half of a
// pair gives nothing, as its first gave the one code ('?'); a half alone
// is a character, one '?'.
TEST(ConsoleKey, ACharacterOfTwoHalvesIsOneCharacter) {
  // Only a first half followed by a second half makes a pair; each other row breaks one side of
  // that or swaps in an ordinary character.
  const struct {
    uint16_t before, character;
    bool secondHalf;
  } kCases[] = {
      {0xD83D, 0xDE00, true},   // U+1F600, its two halves
      {0, 0xDE00, false},       // a second half alone
      {'a', 0xDE00, false},
      {0xDE00, 0xDE00, false},  // two second halves
      {0xD83D, 0xD83D, false},  // two first halves
      {0xD83D, 'a', false},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(console::secondHalfOf(c.before, c.character), c.secondHalf)
        << std::hex << c.before << " then " << c.character;
  int16_t codes[2];
  // codesOfConsoleKey remembers nothing between calls, so it gives '?' for any half. Dropping the
  // second one is the work of ConsoleKeyEvents, which keeps the last character. The scan code of 0
  // is not looked up, as a key with a character returns before that.
  ASSERT_EQ(console::codesOfConsoleKey({0xE7, 0, 0xD83D, 0}, codes), 1);
  EXPECT_EQ(codes[0], '?') << "the first half gives the character's one code";
}

// The events in order, as the console sends them, and the codes they give.
struct Event {
  ConsoleKey key;
  // The defaults make `{key}` a single press.
  bool down = true;
  // Counts for presses only: a release gives its codes at most once.
  uint16_t repeats = 1;
};
// ConsoleKey has no name for the Num Lock bit because the conversion does not test it. The
// keypad's digits are told by scan code, so they are held whether the bit is set or not.
constexpr uint32_t kNumLock = 0x20, kEnhanced = ConsoleKey::kEnhanced;
// Pressing Alt gives no codes and leaves any held keypad codes where they are.
constexpr ConsoleKey kAlt{0x12, 0x38, 0, kLeftAlt};
// The release has no Alt bit, as Alt is no longer down; push knows it by the virtual key 0x12.
constexpr Event altDown{kAlt}, altUp{{0x12, 0x38, 0, 0}, false};
// The release that ends a typed number: its character replaces the held codes.
constexpr Event altUpWith(uint16_t character) { return {{0x12, 0x38, character, 0}, false}; }
// A key pressed and let go with Alt held.
std::vector<Event> withAlt(ConsoleKey key) {
  // `key` is a copy, so the shared constants stay as they are; or-ing the bit in keeps others such
  // as Num Lock.
  key.modifiers |= kLeftAlt;
  // The release is there because a console sends one; push ignores it for any key but Alt.
  return {{key}, {key, false}};
}

// Takes groups of events so that a case can mix single events with the pairs withAlt makes; they
// are pushed as one run, in order.
std::vector<int16_t> codesOf(const std::vector<std::vector<Event>>& parts) {
  // A new queue for each case, so no held codes or last character carry over.
  console::ConsoleKeyEvents events;
  for (const auto& part : parts)
    for (const Event& e : part) events.push(e.key, e.down, e.repeats);
  // Codes are pulled only after the last push, so the result shows their order but not when each
  // came. Codes still held for Alt at that point are not in the queue and do not appear.
  std::vector<int16_t> codes;
  while (!events.empty()) codes.push_back(events.next());
  return codes;
}

// The keypad's digits with Num Lock on, and off.
constexpr ConsoleKey kPad0{0x60, 0x52, 0, kNumLock}, kPad2{0x62, 0x50, 0, kNumLock},
    kPad3{0x63, 0x51, 0, kNumLock}, kPad0Off{0x2D, 0x52, 0, 0}, kPad6Off{0x27, 0x4D, 0, 0},
    kPad5Off{0x0C, 0x4C, 0, 0}, kPad7Off{0x24, 0x47, 0, 0};

TEST(ConsoleKeyEvents, WhatTakesMoreThanOneEventIsOneCharacter) {
  // In the first case each digit's press puts two codes in the held list, eight in all; Alt let go
  // with 0xE9 discards them and gives 233. In the fifth, keypad 7 holds 0, 151; Q then gives those
  // out ahead of its own 0, 16, and Alt let go finds nothing left. With no character on the
  // release, the held pairs come out as they are.
  const struct {
    const char* name;
    std::vector<std::vector<Event>> events;
    std::vector<int16_t> codes;
  } kCases[] = {
      {"Alt+0233 on the keypad, Num Lock on: é",
       {{altDown}, withAlt(kPad0), withAlt(kPad2), withAlt(kPad3), withAlt(kPad3),
        {altUpWith(0xE9)}},
       {233}},
      {"Alt+065 on the keypad, Num Lock off: A",
       {{altDown}, withAlt(kPad0Off), withAlt(kPad6Off), withAlt(kPad5Off), {altUpWith('A')}},
       {65}},
      {"a number beyond U+00FF", {{altDown}, withAlt(kPad2), {altUpWith(0x263A)}}, {'?'}},
      {"Alt let go with no character: the keypad's keys as Alt makes them, in order",
       {{altDown}, withAlt(kPad7Off), withAlt({0x26, 0x48, 0, 0}), {altUp}},
       {0, 151, 0, 152}},
      {"another key ends the keypad's keys",
       {{altDown}, withAlt(kPad7Off), withAlt({0x51, 0x10, 'q', 0}), {altUp}},
       {0, 151, 0, 16}},
      {"a character Alt carries alone, as a paste sends it", {{altDown}, {altUpWith('x')}}, {'x'}},
      {"Alt alone", {{altDown}, {altUp}}, {}},
      {"a key let go gives nothing", {{{{0x41, 0x1E, 'a', 0}, false}}}, {}},
      {"a key held down, each repeat", {{{{0x41, 0x1E, 'a', 0}, true, 3}}}, {'a', 'a', 'a'}},
      {"a character of two halves", {{{{0xE7, 0, 0xD83D, 0}}, {{0xE7, 0, 0xDE00, 0}}}}, {'?'}},
      {"a second half alone", {{{{0xE7, 0, 0xDE00, 0}}}}, {'?'}},
      {"two first halves", {{{{0xE7, 0, 0xD83D, 0}}, {{0xE7, 0, 0xD83D, 0}}}}, {'?', '?'}},
  };
  for (const auto& c : kCases) EXPECT_EQ(codesOf(c.events), c.codes) << c.name;
}

// What Alt makes a key of its own on the keypad gives its codes as it is
// pressed, Alt still held: the gray keys, the operators, Ctrl with Alt.
TEST(ConsoleKeyEvents, TheGrayKeysAndTheOperatorsGiveTheirCodesAtOnce) {
  // Each key misses one condition for being held. The gray Up shares scan code 0x48 with keypad 8
  // but has kEnhanced set; the operators' scan codes are not among the digits; Ctrl beside Alt
  // means Alt is not held alone. That last key gives 119, its code with Ctrl, not the 151 that Alt
  // gives the gray Home.
  const struct {
    const char* name;
    ConsoleKey key;
    std::vector<int16_t> codes;
  } kCases[] = {
      {"the gray Up", {0x26, 0x48, 0, kLeftAlt | kEnhanced}, {0, 152}},
      {"the gray Home", {0x24, 0x47, 0, kRightAlt | kEnhanced}, {0, 151}},
      {"keypad +", {0x6B, 0x4E, '+', kLeftAlt}, {0, 78}},
      {"keypad /", {0x6F, 0x35, '/', kLeftAlt | kEnhanced}, {0, 164}},
      {"Ctrl+Alt with a keypad digit", {0x24, 0x47, 0, kLeftAlt | kLeftCtrl}, {0, 119}},
  };
  // Alt is never let go here, so a key wrongly held would leave the result empty.
  for (const auto& c : kCases) EXPECT_EQ(codesOf({{altDown, {c.key}}}), c.codes) << c.name;
}

}  // namespace
