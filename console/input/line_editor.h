#pragma once
// The editing a terminal's line mode gives, for a host whose terminal has
// none of its own (the page's widget): bytes typed in, echo and a whole
// line out. No I/O: the host is handed the echo to write, and the line.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

class LineEditor {
 public:
  // `show` is given what the terminal shows for each byte taken.
  explicit LineEditor(void (*show)(std::string_view)) : show_(show) {}

  enum class Step : uint8_t {
    Typing,     // the line goes on
    Line,       // line() is the line, ended by Enter or Ctrl+D
    End,        // Ctrl+D on an empty line: the input has ended
    Interrupt,  // Ctrl+C: the program is to end
  };
  // One typed byte; after Line or End the next byte begins a new line.
  Step take(uint8_t byte);
  std::string_view line() const { return {line_, length_}; }

 private:
  static constexpr std::size_t kLineSize = 4096;  // as a POSIX terminal's line
  void append(uint8_t byte);
  void rubOut();

  void (*show_)(std::string_view);
  char line_[kLineSize] = {};
  std::size_t length_ = 0;
  bool done_ = false;
};

}  // namespace console
