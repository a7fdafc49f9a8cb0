#pragma once
#include <cstdint>
#include <string_view>

namespace console {

// The screen itself, drawn on the terminal rather than through standard
// output, so clears and echoes stay off redirected output. With no
// terminal (`fd` -1) every operation does nothing.
class Screen {
 public:
  Screen(int fd, bool utf8) : fd_(fd), utf8_(utf8) {}
  void clear();
  void echo(uint8_t code);

 private:
  void write(std::string_view bytes);
  int fd_;
  bool utf8_;
};

// What the terminal is sent to show one echoed code at the cursor: bell,
// backspace, line feed (down one row, same column) and carriage return act;
// every other code is drawn as one visible character in one cell, never as
// a raw control byte, so typed input cannot drive the terminal.
struct EchoBytes {
  char bytes[3] = {};
  uint8_t length = 0;
  std::string_view view() const { return {bytes, length}; }
};
EchoBytes echoBytes(uint8_t code, bool utf8);

// The screen of the program's terminal.
Screen& controllingScreen();

}  // namespace console
