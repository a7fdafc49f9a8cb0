#include <windows.h>

#include "console/input/fd_source.h"
#include "console/keys/console_key.h"
#include "console/keys/keyboard.h"
#include "console/keys/standard_keys.h"
#include "console/terminal/monotonic.h"
#include "console/terminal/terminal.h"

namespace console {
namespace {

// Keys from the console: its key-down events, each turned into its codes
// (console_key.h), a key held down giving its codes once a repeat.
class ConsoleKeys {
 public:
  int16_t next() {
    while (head_ == tail_) {
      if (gone_ || !readEvent()) {
        gone_ = true;  // the console has gone
        return Keyboard::kEndOfInput;
      }
    }
    return codes_[head_++ % kSize];
  }
  // The console's input is signalled by any event; those that give no key
  // never lengthen the wait, which ends at a deadline.
  bool keyWithin(int ms) {
    const int64_t deadline = monotonicMs() + ms;
    while (head_ == tail_ && !gone_) {
      const int64_t left = deadline - monotonicMs();
      terminal().use(InputMode::Keys);
      const DWORD wait = left > 0 ? static_cast<DWORD>(left) : 0;
      if (WaitForSingleObject(GetStdHandle(STD_INPUT_HANDLE), wait) != WAIT_OBJECT_0) return false;
      if (!readEvent()) gone_ = true;
    }
    return true;
  }
  bool ended() {
    while (head_ == tail_ && !gone_)
      if (!readEvent()) gone_ = true;
    return head_ == tail_;
  }

 private:
  static constexpr int kSize = 64;
  bool readEvent() {
    terminal().use(InputMode::Keys);
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &read) || read == 0)
      return false;
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return true;
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    const ConsoleKey key{event.wVirtualKeyCode, static_cast<uint8_t>(event.wVirtualScanCode),
                         event.uChar.UnicodeChar, event.dwControlKeyState};
    const uint16_t before = lastCharacter_;
    lastCharacter_ = key.character;
    if (secondHalfOf(before, key.character)) return true;  // its first half gave its code
    int16_t codes[2];
    const int n = codesOfConsoleKey(key, codes);
    for (WORD repeat = 0; repeat < event.wRepeatCount && tail_ - head_ + n <= kSize; ++repeat)
      for (int i = 0; i < n; ++i) codes_[tail_++ % kSize] = codes[i];
    return true;
  }

  int16_t codes_[kSize] = {};
  unsigned head_ = 0, tail_ = 0;
  bool gone_ = false;
  uint16_t lastCharacter_ = 0;  // of the last key-down event
};

ConsoleKeys& consoleKeys() {
  static ConsoleKeys console;
  return console;
}

// From a pipe or a file each byte is one code, as on every host.
Keyboard& pipedKeys() {
  static Keyboard bytes(standardInput(), false);
  return bytes;
}

}  // namespace

int16_t nextStandardKey() {
  return terminal().inputIsTerminal() ? consoleKeys().next() : pipedKeys().next();
}

bool standardKeyWithin(int ms) {
  return terminal().inputIsTerminal() ? consoleKeys().keyWithin(ms) : pipedKeys().keyWithin(ms);
}

bool standardInputEnded() {
  return terminal().inputIsTerminal() ? consoleKeys().ended() : pipedKeys().ended();
}

}  // namespace console
