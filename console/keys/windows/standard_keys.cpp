#include <windows.h>

#include "console/input/fd_source.h"
#include "console/keys/console_key.h"
#include "console/keys/keyboard.h"
#include "console/keys/standard_keys.h"
#include "console/terminal/monotonic.h"
#include "console/terminal/terminal.h"

namespace console {
namespace {

// Keys from the console: its key events, turned into codes by
// ConsoleKeyEvents.
class ConsoleKeys {
 public:
  int16_t next() {
    while (events_.empty()) {
      if (gone_ || !readEvent()) {
        gone_ = true;  // the console has gone
        return Keyboard::kEndOfInput;
      }
    }
    return events_.next();
  }
  // The console's input is signalled by any event; those that give no key
  // never lengthen the wait, which ends at a deadline.
  bool keyWithin(int ms) {
    const int64_t deadline = monotonicMs() + ms;
    while (events_.empty() && !gone_) {
      const int64_t left = deadline - monotonicMs();
      terminal().use(InputMode::Keys);
      const DWORD wait = left > 0 ? static_cast<DWORD>(left) : 0;
      if (WaitForSingleObject(GetStdHandle(STD_INPUT_HANDLE), wait) != WAIT_OBJECT_0) return false;
      if (!readEvent()) gone_ = true;
    }
    return true;
  }
  bool ended() {
    while (events_.empty() && !gone_)
      if (!readEvent()) gone_ = true;
    return events_.empty();
  }

 private:
  bool readEvent() {
    terminal().use(InputMode::Keys);
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &read) || read == 0)
      return false;
    if (record.EventType != KEY_EVENT) return true;
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    events_.push({event.wVirtualKeyCode, static_cast<uint8_t>(event.wVirtualScanCode),
                  event.uChar.UnicodeChar, event.dwControlKeyState},
                 event.bKeyDown != 0, event.wRepeatCount);
    return true;
  }

  ConsoleKeyEvents events_;
  bool gone_ = false;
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
