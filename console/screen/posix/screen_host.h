#pragma once
#include <cstdint>
#include <string_view>

#include "console/screen/cell.h"

namespace console {

// The screen on a POSIX host (screen.h says what every host's does):
// escape sequences written to the terminal. With no terminal (`fd` -1)
// every operation does nothing.
//
// It keeps track of the cursor's column from all that the console layer
// writes to the terminal (printed text too, when standard output is that
// terminal), so that an echo in the last column can move the cursor on to
// the next row, where a terminal would leave it waiting in that column.
class Screen {
 public:
  // `dumb`: a terminal that takes no escape sequences.
  Screen(int fd, bool utf8, bool dumb = false) : fd_(fd), utf8_(utf8), dumb_(dumb) {}
  void clear();
  void echo(uint8_t code);
  // Printed text that reached the terminal: only the column it leaves.
  void printed(std::string_view bytes);
  // The terminal's width changed, or may have.
  void resized() { width_ = kUnknown; }

 private:
  static constexpr int kUnknown = -1;
  void write(std::string_view bytes);
  int width();
  // The cursor stands past the last column, its wrap to the next row due.
  bool wrapDue() { return width() > 0 && column_ >= width(); }
  void advance(uint8_t byte);

  int fd_;
  bool utf8_;
  bool dumb_;
  int width_ = kUnknown;  // 0: no width to go by
  int column_ = 0;        // `width_` while a wrap is due
};

// What the terminal is sent for one echoed code at the cursor: bell,
// backspace, line feed (down one row, same column) and carriage return
// act; every other code is drawn in one cell (cellFor).
CellBytes echoBytes(uint8_t code, bool utf8, bool dumb = false);

}  // namespace console
