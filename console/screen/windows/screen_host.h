#pragma once
#include <cstdint>
#include <string_view>

namespace console {

// The screen of the Windows console (screen.h says what every host's
// does): the console's own screen buffer, drawn through the console API,
// which keeps the cursor itself. Null `console`: no screen, and every
// operation does nothing.
class Screen {
 public:
  explicit Screen(void* console);
  void clear();
  void echo(uint8_t code);
  void printed(std::string_view) {}

 private:
  // The cursor moved by `columns` and `rows`, wrapping at the row's end
  // and scrolling at the buffer's bottom.
  void move(int columns, int rows);
  void* console_;
  uint16_t colours_ = 0x07;  // found at the start
};

}  // namespace console
