#include "console/keys/console_key.h"

#include "console/keys/key_table.h"

namespace console {
namespace {

constexpr uint16_t kTab = 9, kAltKey = 0x12;

// The console's names of Shift, Ctrl, Alt, the Windows keys and the locks,
// which type nothing of themselves.
bool isModifierKey(uint16_t virtualKey) {
  switch (virtualKey) {
    case 0x10: case 0x11: case 0x12:  // Shift, Ctrl, Alt
    case 0x14: case 0x90: case 0x91:  // Caps, Num and Scroll Lock
    case 0x5B: case 0x5C:             // the Windows keys
    case 0xA0: case 0xA1: case 0xA2: case 0xA3: case 0xA4: case 0xA5:  // left and right ones
      return true;
  }
  return false;
}

// The keypad's keys that Ctrl and Alt make keys of their own, by the
// console's names; 0 for another key.
char keypadKeyOf(const ConsoleKey& key) {
  switch (key.virtualKey) {
    case 0x6F: return '/';
    case 0x6A: return '*';
    case 0x6D: return '-';
    case 0x6B: return '+';
    case 0x65: return '5';  // with Num Lock
    case 0x0D: return key.modifiers & ConsoleKey::kEnhanced ? '\r' : 0;
  }
  return 0;
}

// The keypad's digits, by their scan codes, Num Lock on or off; the gray
// keys beside them have the same ones, but are of the extended set.
bool isKeypadDigit(const ConsoleKey& key) {
  if (key.modifiers & ConsoleKey::kEnhanced) return false;
  switch (key.scanCode) {
    case 0x47: case 0x48: case 0x49:  // 7 8 9
    case 0x4B: case 0x4C: case 0x4D:  // 4 5 6
    case 0x4F: case 0x50: case 0x51:  // 1 2 3
    case 0x52:                        // 0
      return true;
  }
  return false;
}

// Alt alone held, as for typing a character by its number: not AltGr, not
// Ctrl with Alt.
bool altAloneHeld(uint32_t modifiers) {
  const uint32_t ctrl = ConsoleKey::kLeftCtrl | ConsoleKey::kRightCtrl;
  return (modifiers & (ConsoleKey::kLeftAlt | ConsoleKey::kRightAlt)) && !(modifiers & ctrl);
}

int two(int16_t codes[2], uint8_t second) {
  codes[0] = 0;
  codes[1] = second;
  return 2;
}

}  // namespace

int codesOfConsoleKey(const ConsoleKey& key, int16_t codes[2]) {
  if (isModifierKey(key.virtualKey)) return 0;
  const uint32_t held = key.modifiers;
  const bool altGr = (held & ConsoleKey::kRightAlt) && (held & ConsoleKey::kLeftCtrl);
  const Modifiers pressed{
      .shift = (held & ConsoleKey::kShift) != 0,
      .alt = !altGr && (held & (ConsoleKey::kLeftAlt | ConsoleKey::kRightAlt)) != 0,
      .ctrl = !altGr && (held & (ConsoleKey::kLeftCtrl | ConsoleKey::kRightCtrl)) != 0,
  };
  const bool alt = pressed.alt, ctrl = pressed.ctrl, shift = pressed.shift;
  if (const KeypadOperator* keypad = ctrl || alt ? keypadOperator(keypadKeyOf(key)) : nullptr)
    if (uint8_t scan = ctrl ? keypad->ctrl : keypad->alt) return two(codes, scan);
  if (key.virtualKey == kTab && ctrl) return two(codes, 148);
  if (key.virtualKey == '2' && ctrl && key.character == 0) return two(codes, 3);  // NUL
  if (key.character != 0) {
    if (alt && key.character < 0x80)
      if (uint8_t scan = altScanFor(static_cast<uint8_t>(key.character))) return two(codes, scan);
    if (key.character == kTab && shift) return two(codes, 15);
    codes[0] = latin1Of(key.character);
    return 1;
  }
  const KeyScan* scan = keyOfScanCode(key.scanCode);
  if (scan == nullptr) return 0;
  return two(codes, scan->with(pressed));
}

void ConsoleKeyEvents::give(const int16_t* codes, int n) {
  if (tail_ - head_ + static_cast<unsigned>(n) > kQueued) return;
  for (int i = 0; i < n; ++i) queue_[tail_++ % kQueued] = codes[i];
}

void ConsoleKeyEvents::giveHeld() {
  give(held_, heldCount_);
  heldCount_ = 0;
}

void ConsoleKeyEvents::push(const ConsoleKey& event, bool down, uint16_t repeats) {
  ConsoleKey key = event;
  if (!down) {
    // Alt let go carries the character its keypad digits made, if any.
    if (key.virtualKey != kAltKey) return;
    if (key.character == 0) return giveHeld();
    heldCount_ = 0;
    key = {0, 0, key.character, 0};
    repeats = 1;
  }
  int16_t codes[2];
  const uint16_t before = lastCharacter_;
  lastCharacter_ = key.character;
  if (secondHalfOf(before, key.character)) return;  // its first half gave its code
  const int n = codesOfConsoleKey(key, codes);
  if (n == 0) return;
  if (altAloneHeld(key.modifiers) && isKeypadDigit(key)) {
    if (heldCount_ + n > static_cast<int>(sizeof held_ / sizeof *held_)) giveHeld();
    for (int i = 0; i < n; ++i) held_[heldCount_++] = codes[i];
    return;
  }
  giveHeld();  // another key: those held were keys of their own
  for (uint16_t repeat = 0; repeat < repeats; ++repeat) give(codes, n);
}

}  // namespace console
