#pragma once
#include <termios.h>

namespace console {

// Owns a terminal's settings while keys or lines are read from it:
// snapshots them once, before the first change, and puts them back exactly
// on every way out: destruction (and so normal exit and exit(1)), and the
// signals that end a program, after which the signal goes on as it would
// have.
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
  // Idempotent and async-signal-safe.
  void restore();

 private:
  bool snapshot();
  void apply(const termios& mode);

  int fd_;
  bool saved_ = false;
  volatile bool changed_ = false;
  termios original_{};
};

}  // namespace console
