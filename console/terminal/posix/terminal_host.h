#pragma once
#include <signal.h>
#include <termios.h>

#include <cstdint>

#include "console/terminal/input_mode.h"
#include "console/terminal/terminal_family.h"
#include "terminal_modes.h"

namespace console {

// Whether the program's process group holds the foreground of the
// terminal on `fd`; true for a terminal that is not the controlling one,
// which has no foreground to hold. Async-signal-safe.
bool holdsForeground(int fd);

// The terminal on a POSIX host (terminal.h says what every host's gives).
//
// The terminal belongs to whoever holds its foreground. The settings to
// put back are read, and the program's mode is set, only while the
// program's process group is the terminal's foreground group; a program
// in the background that needs the terminal is stopped, as job control
// intends, until it is brought to the foreground. After every continue
// the settings are read again, unless the terminal holds the program's own
// mode (a shell may put a stopped job's settings back when it continues
// it). The restore puts them back only from the foreground, at the end of
// a program, from exit() (registered at the first change), and from the
// signals that end or stop a program; from the background the settings
// are left alone: the shell that took the terminal back has set its own.
// A continue takes the mode of the read under way again at once, so a stop
// that lands between a read's mode and the read itself leaves the read in
// its mode all the same. Only the process that took the terminal puts it
// back: a child after fork leaves its parent's terminal alone.
//
// In key mode a terminal that takes escape sequences is also asked to
// report keys as full-screen programs have them: in keypad-transmit mode,
// so that its editing keys send the sequences that name them, and, where
// it knows them, by xterm's modifyOtherKeys and the progressive keyboard
// protocol, so that every key is told apart, ESC from the start of a
// sequence included. Those reports are undone before a line is read and
// wherever the settings are put back, from the background too (they are
// the program's change to the terminal, not drawing), each asked for
// exactly once and undone exactly once.
class Terminal {
 public:
  // `input`: where keys and lines are read and whose settings change;
  // `output`: where printed text goes. Only the program's own terminal
  // (`programs`) puts the settings back at exit.
  constexpr Terminal(int input, int output, bool programs = false)
      : input_(input), output_(output), programs_(programs) {}
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool inputIsTerminal();
  bool outputIsTerminal();
  bool utf8();
  // The kind of terminal, from TERM.
  TerminalFamily family();
  // The character the terminal's settings erase with (what its Backspace
  // key sends); 0 for none, or when the input is no terminal.
  uint8_t erase();
  // Where clears and echoes go: the terminal on the input, else the one on
  // the output, opened for writing; -1 when neither the input nor the
  // output is a terminal (a scripted run leaves the user's terminal alone).
  int screen();

  // The next read wants `mode`: no line buffering, no echo and every
  // control key a code (Keys), or the terminal's own line input as it was
  // found, with Ctrl+Z a character rather than a stop (Lines). Nothing
  // when the input is no terminal, or when the program is in the
  // background and cannot be stopped to wait for the foreground.
  void use(InputMode mode);
  // The settings as found, for good. Async-signal-safe, and never stopped
  // by SIGTTOU: from the background it leaves the terminal alone.
  void restore();
  // Before a stop: the settings as found, unless in the background. The
  // next read takes the program's mode again. Async-signal-safe.
  void suspend();
  // The program was continued: in the foreground the read under way takes
  // its mode again, its settings read afresh; in the background the key
  // reports are undone. Async-signal-safe.
  void continued();
  // Runs `prepare` once, before the terminal is first taken.
  void beforeFirstTake(void (*prepare)()) { beforeFirstTake_ = prepare; }

 protected:
  // The screen's descriptor closed, if this terminal opened it.
  void closeScreen();

 private:
  enum Wanted : sig_atomic_t { kNone, kKeys, kLines };
  int8_t decided(int8_t& decision, bool (*decide)(Terminal&));
  bool inForeground() const { return holdsForeground(input_); }
  bool snapshot();
  void retake();
  // Whether this process took the terminal (not a child after fork).
  bool ownedHere() const;
  // The mode `wanted_` set; called with every signal blocked.
  void apply();
  // On a way out (`leaving`) the undo waits a moment at most: on a
  // terminal that takes nothing by then, what it has not read of the
  // screen is dropped first.
  void setKeyReports(bool on, bool leaving = false);
  const termios& settingsFor(sig_atomic_t wanted) const {
    return wanted == kKeys ? modes_.keys : modes_.lines;
  }

  int input_, output_;
  bool programs_;
  void (*beforeFirstTake_)() = nullptr;
  int8_t inputIsTerminal_ = -1, outputIsTerminal_ = -1, utf8_ = -1;  // -1: not yet decided
  int8_t family_ = -1;
  bool screenOpened_ = false;
  int screen_ = -1;
  // Written before `saved_` is set, and later only with every signal
  // blocked; read by signal handlers.
  TerminalModes modes_;
  volatile sig_atomic_t saved_ = 0;
  volatile sig_atomic_t wanted_ = kNone;
  volatile sig_atomic_t changed_ = 0;    // the settings may differ from the found ones
  volatile sig_atomic_t keyReportsOn_ = 0;  // the key reports were asked for
  volatile sig_atomic_t continues_ = 0;  // continues so far
  volatile sig_atomic_t continuesSeen_ = 0;  // those the last take knew of
  volatile pid_t owner_ = 0;             // the process that took the terminal
};

// The width of the terminal on `fd` in columns; 0 when it has none.
int columnsOf(int fd);

}  // namespace console
