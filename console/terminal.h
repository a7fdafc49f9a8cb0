#pragma once
#include <signal.h>
#include <termios.h>

#include <cstdint>

#include "byte_source.h"
#include "terminal_family.h"

namespace console {

// The one owner of the terminal a program talks to. It makes each
// decision once, when first asked: whether standard input and standard
// output are terminals, whether the terminal speaks UTF-8, what kind of
// terminal it is, and where the screen is drawn. It snapshots the input
// terminal's settings once, before the first change, switches between key
// mode and line mode as each read asks, and puts the settings back exactly
// with one idempotent restore: reached at the end of a program, from
// exit() (registered at the first change), and from the signals that end
// or stop a program. Readers, the screen and the output borrow it.
//
// It has no destructor, so a program whose terminal never changes runs
// nothing at exit. A terminal of one's own, put back when it goes out of
// scope, is a ScopedTerminal.
class Terminal {
 public:
  // `input`: where keys and lines are read and whose settings change;
  // `output`: where printed text goes. Only the program's own terminal
  // (`catchSignals`) puts the settings back when a signal ends it.
  constexpr Terminal(int input, int output, bool catchSignals = false)
      : input_(input), output_(output), catchSignals_(catchSignals) {}
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool inputIsTerminal();
  bool outputIsTerminal();
  bool utf8();
  // The kind of terminal, from TERM.
  TerminalFamily family();
  // Where clears and echoes go: the controlling terminal, else a terminal
  // on the input or the output; -1 when neither the input nor the output
  // is a terminal (a scripted run leaves the user's terminal alone).
  int screen();

  // The next read wants `mode`: no line buffering, no echo and every
  // control key a code (Keys), or the terminal's own line input as it was
  // found, with Ctrl+Z a character rather than a stop (Lines). Nothing
  // when the input is no terminal.
  void use(InputMode mode);
  // The settings as found, for good. Async-signal-safe, and never stopped
  // by SIGTTOU, so a job in the background can always end.
  void restore();
  // Around a stop: the settings as found while stopped, then the
  // program's mode again once it is continued in the foreground.
  // Async-signal-safe.
  void suspend();
  void resume();

 private:
  enum Wanted : sig_atomic_t { kNone, kKeys, kLines };
  int8_t decided(int8_t& decision, bool (*decide)(Terminal&));
  bool snapshot();
  const termios& settingsFor(sig_atomic_t wanted) const {
    return wanted == kKeys ? keys_ : lines_;
  }

  int input_, output_;
  bool catchSignals_;
  int8_t inputIsTerminal_ = -1, outputIsTerminal_ = -1, utf8_ = -1;  // -1: not yet decided
  int8_t family_ = -1;
  bool screenOpened_ = false;
  int screen_ = -1;
  // Written once, before `saved_` is set; read by signal handlers after.
  termios original_{}, keys_{}, lines_{};
  volatile sig_atomic_t saved_ = 0;
  volatile sig_atomic_t wanted_ = kNone;
  volatile sig_atomic_t changed_ = 0;  // the settings may differ from the found ones
};

// The program's terminal: standard input and standard output.
Terminal& terminal();

// A terminal put back as it was when this goes away.
class ScopedTerminal : public Terminal {
 public:
  using Terminal::Terminal;
  ~ScopedTerminal() { restore(); }
};

}  // namespace console
