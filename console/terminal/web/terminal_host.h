#pragma once
#include <cstdint>

#include "console/terminal/input_mode.h"
#include "console/terminal/terminal_family.h"

namespace console {

// The terminal on the web host (terminal.h says what every host's gives).
// In the page it is the page's terminal widget, which speaks UTF-8 and
// xterm's sequences, sends DEL for Backspace, and has no settings of its
// own: key mode asks the page to send each key as the report of the key a
// terminal sends when asked to tell every key apart (web/keys.js), line
// mode for the widget's own bytes, and the host edits a line itself
// (fd_source.cpp).
// Without a page (Node.js) standard input and output are a pipe or a file.
// There are no stops.
class Terminal {
 public:
  // Input comes from the page, or without one from standard input
  // (fd_source.cpp), so the input descriptor named is not kept.
  constexpr Terminal(int /*input*/, int output, bool programs = false)
      : output_(output), programs_(programs) {}
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool inputIsTerminal();
  bool outputIsTerminal() { return inputIsTerminal(); }
  bool utf8() { return inputIsTerminal(); }
  TerminalFamily family() { return TerminalFamily::Other; }
  uint8_t erase() { return inputIsTerminal() ? 127 : 0; }
  // Where clears and echoes go: the widget, by standard output's
  // descriptor; -1 without a page.
  int screen() { return inputIsTerminal() ? output_ : -1; }

  void use(InputMode mode);
  void restore();
  void suspend() {}
  void continued() {}
  void beforeFirstTake(void (*prepare)()) { beforeFirstTake_ = prepare; }

 protected:
  void closeScreen() {}

 private:
  void setKeyReports(bool on);

  int output_;
  bool programs_;
  void (*beforeFirstTake_)() = nullptr;
  bool taken_ = false;
  bool keyReportsOn_ = false;
};

// The page's program holds its widget's foreground always.
inline bool holdsForeground(int) { return true; }

// The width of the terminal on `fd` in columns; 0 when it has none.
int columnsOf(int fd);

}  // namespace console
