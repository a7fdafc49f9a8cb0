#pragma once
#include <csignal>
#include <cstdint>

#include "console/terminal/input_mode.h"
#include "console/terminal/terminal_family.h"

namespace console {

// The web host's own part of the Terminal (terminal.h). In the page the
// terminal is the page's terminal widget, which speaks UTF-8 and xterm's
// sequences, sends DEL for Backspace, and has no settings of its own: key
// mode asks the page to send each key as the report of the key a terminal
// sends when asked to tell every key apart (web/keys.js), line mode for
// the widget's own bytes, and the host edits a line itself
// (fd_source.cpp). Without a page (Node.js) standard input and output are
// a pipe or a file. There are no stops, nor forks.
class TerminalHost {
 public:
  // The widget, by standard output's descriptor.
  using Screen = int;
  static constexpr Screen kNoScreen = -1;
  struct SignalsHeld {
    SignalsHeld() {}  // the program and the page take turns
  };

  // Input comes from the page, or without one from standard input
  // (fd_source.cpp), so the input descriptor named is not kept.
  constexpr TerminalHost(int /*input*/, int output) : output_(output) {}

  bool inputIsTerminal() const;
  bool outputIsTerminal() const { return inputIsTerminal(); }
  bool utf8() const { return inputIsTerminal(); }
  TerminalFamily family() const { return TerminalFamily::Other; }
  uint8_t erase() const { return 127; }
  Screen openScreen(bool) const { return output_; }
  void closeScreen(Screen) const {}

  bool find() { return true; }
  void apply(InputMode) const {}
  static constexpr bool kOutputHasSettings = false;
  void takeOutput() {}
  void putBack() const {}
  void reportKeys(Screen, TerminalFamily, bool on, bool leaving) const;

  bool inForeground() const { return true; }
  bool waitForForeground(const volatile sig_atomic_t&) const { return true; }
  bool windowClosesWithProgram() const { return false; }
  void sayEndedAndWait(Screen) const {}
  bool foundHere() const { return true; }

 private:
  int output_;
};

// The page's program holds its widget's foreground always.
inline bool holdsForeground(int) { return true; }

// The width of the terminal on `fd` in columns; 0 when it has none.
int columnsOf(int fd);

}  // namespace console
