#pragma once
#include <csignal>
#include <cstdint>

#include "console/terminal/input_mode.h"
#include "console/terminal/terminal_family.h"

namespace console {

// The Windows console's own part of the Terminal (terminal.h). At the
// first change it notes the console's input mode and both code pages,
// sets the code pages to Latin-1, so that a byte is one character each
// way, and puts what it noted back on every way out; a program that only
// draws on the console, its input redirected, takes the code pages alone.
// Key mode is the input without line editing, echo or processed Ctrl+C;
// line mode is the console's own line editing and echo. Keys come as the
// console's key events, which need no reports; there are no stops, no
// forks, nor a kind of terminal to tell apart.
//
// A console made for the program alone, its window on the screen, is
// one that Windows opened when the program was started from outside a
// console (a double-click): the window closes with the program.
class TerminalHost {
 public:
  // The console's screen buffer.
  using Screen = void*;
  static constexpr Screen kNoScreen = nullptr;
  struct SignalsHeld {
    SignalsHeld() {}  // the console's events are handled on a thread of their own
  };

  constexpr TerminalHost(int input, int output) : input_(input), output_(output) {}

  bool inputIsTerminal() const;
  bool outputIsTerminal() const;
  bool utf8() const { return false; }
  TerminalFamily family() const { return TerminalFamily::Other; }
  uint8_t erase() const { return 0; }
  Screen openScreen(bool onInput) const;
  void closeScreen(Screen) const {}

  bool find();
  void apply(InputMode mode) const;
  static constexpr bool kOutputHasSettings = true;
  void takeOutput();
  void putBack() const;
  void reportKeys(Screen, TerminalFamily, bool, bool) const {}

  bool inForeground() const { return true; }
  bool waitForForeground(const volatile sig_atomic_t&) const { return true; }
  bool windowClosesWithProgram() const;
  void sayEndedAndWait(Screen screen) const;
  bool foundHere() const { return true; }

 private:
  int input_, output_;
  // The console as found; read by the handler of a console event.
  void findCodePages();
  unsigned long inputMode_ = 0;
  unsigned inputCodePage_ = 0, outputCodePage_ = 0;
  volatile bool inputModeFound_ = false, codePagesFound_ = false;
};

}  // namespace console
