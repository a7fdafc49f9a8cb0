#pragma once
#include <termios.h>

namespace console {

// Owns a terminal's settings while keys or lines are read from it:
// snapshots them once, before the first change, and puts them back exactly
// on every way out: destruction (and so normal exit and exit(1)), and the
// signals that end a program, after which the signal goes on as it would
// have. A stop (SIGTSTP) puts them back before the program stops, and the
// program's own mode returns when it is continued.
class TerminalMode {
 public:
  explicit TerminalMode(int fd) : fd_(fd) {}
  ~TerminalMode();
  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  // No line buffering, no echo, and every control key delivered as a
  // code: no signals from Ctrl+C, Ctrl+\ or Ctrl+Z, no flow control from
  // Ctrl+S and Ctrl+Q, and Enter as carriage return.
  void enterKeyMode();
  // The terminal's own line input, as it was, except that Ctrl+Z is
  // delivered as a character instead of suspending the program.
  void enterLineMode();
  // Puts the settings back for good. Idempotent and async-signal-safe.
  void restore();

  // For the stop and continue signals; async-signal-safe.
  void suspend();
  void resume();

 private:
  bool snapshot();
  void apply(const termios& mode);

  int fd_;
  bool saved_ = false;
  volatile bool wanted_ = false;   // the program's mode should be in force
  volatile bool changed_ = false;  // the terminal is not as it was found
  termios original_{};
  termios mode_{};
};

}  // namespace console
