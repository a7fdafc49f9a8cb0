#pragma once
#include <cstddef>
#include <cstdint>

namespace console {

class Screen;

// The one place where printed text leaves the program, by out(), lines(),
// value() and pad(), each line feed as carriage return and line feed. On a
// terminal each print goes out before it returns; elsewhere text is held
// in a 512-byte buffer, written out when full and when the output ends.
// Each print is guarded (print_guard.h): a signal that would end the
// program meanwhile waits until the print is done, and the rest of what
// is held goes out before it ends the program.
class Output {
 public:
  static constexpr std::size_t kBufferSize = 512;
  // AskTheTerminal: unbuffered when the program's terminal says `fd` is a
  // terminal, asked at the first print.
  enum class Buffering : uint8_t { AskTheTerminal, Unbuffered, Buffered };

  constexpr Output(int fd, Buffering buffering) : fd_(fd), buffering_(buffering) {}
  ~Output() {
    if (length_ > 0) flush();
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void beginPrint();
  // The program's own text as it stands: a format's literal that holds no
  // line feed, the digits of a number.
  void out(const char* bytes, std::size_t n);
  // Text with line feeds, each going out as CR LF.
  void lines(const char* bytes, std::size_t n);
  // A value it prints (a %s, a %c): on a terminal drawn as the screen
  // draws printed values; each line feed as CR LF.
  void value(const char* bytes, std::size_t n);
  void pad(std::size_t blanks);
  // Ends one print, on a terminal written out: false when a write failed
  // since it began.
  bool endPrint();
  void flush();
  // From now on each print goes out before it returns, as on a terminal.
  void writeThrough() {
    flush();
    buffering_ = Buffering::Unbuffered;
  }
  // From a signal handler, with no print under way: writes out what is
  // held, waiting a second at most for a reader. Async-signal-safe.
  void flushFromSignal();

  // True once any write has failed; error() is the errno of the first.
  bool everFailed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  void askTerminal();
  // Into the buffer; a full buffer goes out only when more must follow
  // it, so the last write of a run holds the rest.
  void put(char byte) {
    if (length_ == kBufferSize) writeOut();
    buffer_[length_++] = byte;
  }
  void putLine(char byte) {
    if (byte == '\n') put('\r');
    put(byte);
  }
  // With `patienceMs`, as on the way out, a reader that has not taken
  // what is held by then gets it, and all that would follow, dropped.
  void writeOut(int patienceMs = -1);
  void endGuarded();

  int fd_;
  Buffering buffering_;
  Screen* screen_ = nullptr;  // on the program's terminal: its screen, following the cursor
  bool printFailed_ = false;
  bool abandoned_ = false;  // ending, with a reader that took no more
  int error_ = 0;
  std::size_t length_ = 0;
  char buffer_[kBufferSize] = {};
};

}  // namespace console
