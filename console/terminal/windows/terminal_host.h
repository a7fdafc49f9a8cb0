#pragma once
#include <signal.h>

#include <cstdint>

#include "console/terminal/input_mode.h"
#include "console/terminal/terminal_family.h"

namespace console {

// The Windows console (terminal.h says what every host's Terminal gives).
// At the first change it notes the console's input and output modes and
// code pages, sets both code pages to Latin-1, so that a byte is one
// character each way, and puts all four back on every way out. Key mode
// is the input without line editing, echo or processed Ctrl+C; line mode
// is the console's own line editing and echo. There are no stops here, nor
// a kind of terminal to tell apart.
class Terminal {
 public:
  constexpr Terminal(int input, int output, bool programs = false)
      : input_(input), output_(output), programs_(programs) {}
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool inputIsTerminal();
  bool outputIsTerminal();
  bool utf8() { return false; }
  TerminalFamily family() { return TerminalFamily::Other; }
  // Where clears and echoes go: the console's screen buffer; null when
  // neither the input nor the output is the console (a scripted run
  // leaves the console alone).
  void* screen();

  void use(InputMode mode);
  void restore();
  void suspend() {}
  void continued() {}
  void beforeFirstTake(void (*prepare)()) { beforeFirstTake_ = prepare; }

 protected:
  void closeScreen() {}

 private:
  enum Wanted : sig_atomic_t { kNone, kKeys, kLines };
  int8_t decided(int8_t& decision, bool (*decide)(Terminal&));
  bool snapshot();

  int input_, output_;
  bool programs_;
  void (*beforeFirstTake_)() = nullptr;
  int8_t inputIsTerminal_ = -1, outputIsTerminal_ = -1;  // -1: not yet decided
  bool screenOpened_ = false;
  void* screen_ = nullptr;
  // The console as found; read by the handler of a console event.
  unsigned long inputMode_ = 0, outputMode_ = 0;
  unsigned inputCodePage_ = 0, outputCodePage_ = 0;
  volatile sig_atomic_t saved_ = 0;
  volatile sig_atomic_t changed_ = 0;
  volatile sig_atomic_t wanted_ = kNone;
};

}  // namespace console
