#pragma once
#include <sys/types.h>

#include <csignal>
#include <cstdint>

#include "console/terminal/input_mode.h"
#include "console/terminal/terminal_family.h"
#include "job_control.h"
#include "terminal_modes.h"

namespace console {

// A POSIX terminal's own part of the Terminal (terminal.h).
//
// The terminal belongs to whoever holds its foreground. The settings to
// put back are read, and the program's mode is set, only while the
// program's process group is the terminal's foreground group; a program
// in the background that needs the terminal is stopped, as job control
// intends, until it is brought to the foreground. The settings are put
// back only from the foreground: from the background they are left alone,
// as the shell that took the terminal back has set its own. Only the
// process that found them puts them back: a child after fork leaves its
// parent's terminal alone.
//
// In key mode a terminal that takes escape sequences is also asked to
// report keys as full-screen programs have them: in keypad-transmit mode,
// so that its editing keys send the sequences that name them, and, where
// it knows them, by xterm's modifyOtherKeys and the progressive keyboard
// protocol, so that every key is told apart, ESC from the start of a
// sequence included (key_reports.h).
class TerminalHost {
 public:
  // A descriptor.
  using Screen = int;
  static constexpr Screen kNoScreen = -1;
  using SignalsHeld = SignalsBlocked;

  constexpr TerminalHost(int input, int output) : input_(input), output_(output) {}

  bool inputIsTerminal() const;
  bool outputIsTerminal() const;
  bool utf8() const;
  TerminalFamily family() const;
  uint8_t erase() const;
  // The terminal on the input or the output, opened for writing.
  Screen openScreen(bool onInput) const;
  void closeScreen(Screen screen) const;

  bool find();
  void apply(InputMode mode) const;
  // The terminal's character set is its own, and its window the user's.
  static constexpr bool kOutputHasSettings = false;
  void takeOutput() {}
  void putBack() const;
  // On a way out, on a terminal that takes nothing for a moment, what it
  // has not read of the screen is dropped, so that the undo is the next
  // thing it reads.
  void reportKeys(Screen screen, TerminalFamily family, bool on, bool leaving) const;

  bool inForeground() const { return holdsForeground(input_); }
  bool waitForForeground(const volatile sig_atomic_t& continues) const {
    return console::waitForForeground(input_, continues);
  }
  bool windowClosesWithProgram() const { return false; }
  void sayEndedAndWait(Screen) const {}
  bool foundHere() const;

 private:
  int input_, output_;
  // Written with every signal blocked; read by signal handlers.
  TerminalModes modes_;
  volatile pid_t finder_ = 0;  // the process that found the settings
};

// The width of the terminal on `fd` in columns; 0 when it has none.
int columnsOf(int fd);

}  // namespace console
