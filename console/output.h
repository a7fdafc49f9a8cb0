#pragma once
#include <signal.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "bytes.h"

namespace console {

// The one place where printed text leaves the program. Every line feed goes
// out as carriage return and line feed. On a terminal each print is written
// out before it returns; elsewhere text is held in a 512-byte buffer that is
// written out when full and when the program ends.
//
// A signal that ends the program must not lose what is held, nor write a
// buffer that a print is changing: each print is marked as under way, and
// a signal that lands then is held back until the print is done.
class Output {
 public:
  static constexpr std::size_t kBufferSize = 512;

  // `unbuffered`: each print goes out before it returns, as on a terminal.
  constexpr Output(int fd, bool unbuffered) : fd_(fd), unbuffered_(unbuffered ? 1 : 0) {}
  // Unbuffered when the program's terminal says `fd` is a terminal, asked
  // at the first print.
  struct AskTerminal {};
  constexpr Output(int fd, AskTerminal) : fd_(fd), unbuffered_(-1) {}
  ~Output() { flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Starts one print.
  void beginPrint() {
    if (unbuffered_ < 0) askTerminal();
    printing_ = 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
  }
  void put(char c) {
    if (c == '\n') append('\r');
    append(c);
  }
  // The bytes of a value (a %s or %c argument): on a terminal each is
  // drawn in one cell, so no value can drive it; elsewhere as it stands.
  void writeValue(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
      if (values_ == Values::AsTheyAre)
        put(text[i]);
      else
        drawValue(static_cast<uint8_t>(text[i]));
    }
  }
  // A NUL-terminated value, gives its length: written as writeValue
  // would, in one pass.
  std::size_t writeText(const char* text) {
    std::size_t n = 0;
    if (values_ != Values::AsTheyAre) {
      for (; text[n]; ++n) drawValue(static_cast<uint8_t>(text[n]));
      return n;
    }
    // The fill level in a local: a member would be reloaded after every
    // byte stored, as a char may alias it.
    std::size_t at = length_;
    for (char c; (c = text[n]) != 0; ++n) {
      if (c == '\n' || at == kBufferSize) {
        length_ = at;
        put(c);
        at = length_;
      } else {
        buffer_[at++] = c;
      }
    }
    length_ = at;
    return n;
  }
  // Text known to hold no line feed, copied as it stands.
  void writeLiteral(const char* text, std::size_t length) {
    if (length > kBufferSize - length_) return writeAcross(text, length);
    copyBytes(buffer_ + length_, text, length);
    length_ += length;
  }
  // Ends one print: on a terminal its text goes out now. False when a
  // write failed since the print began.
  bool endPrint();
  void flush();
  // From a signal handler: writes out what is held, unless a print is
  // under way; then false, and the signal is for endPrint to deliver.
  // Async-signal-safe.
  bool flushFromSignal();

  // True once any write has failed; error() is the errno of the first.
  bool everFailed() const { return everFailed_; }
  int error() const { return error_; }

 private:
  void append(char c) {
    // A full buffer goes out only when more must follow it, so the last
    // write of a run holds the rest.
    if (length_ == kBufferSize) writeOut();
    buffer_[length_++] = c;
  }
  enum class Values : uint8_t { AsTheyAre, DrawnPlain, DrawnUtf8 };
  void askTerminal();
  void drawValue(uint8_t byte);
  // Writes out what is held. With `patienceMs`, as before an end by a
  // signal, each write waits at most that long for room, then the rest
  // is dropped.
  void writeOut(int patienceMs = -1);
  void writeAcross(const char* text, std::size_t length);
  void printDone();

  int fd_;
  int8_t unbuffered_;  // -1: not yet asked
  Values values_ = Values::AsTheyAre;
  bool tracksScreen_ = false;  // the terminal's screen follows what is written
  bool printFailed_ = false;
  bool everFailed_ = false;
  bool abandoned_ = false;  // ending, with a reader that took no more
  int error_ = 0;
  volatile sig_atomic_t printing_ = 0;
  std::size_t length_ = 0;
  char buffer_[kBufferSize] = {};
};

// Standard output, made at its first use. It is written out at the end
// of runProgram or, in a program of one's own, at exit.
Output& standardOutput();
// Standard output if it has been made, for a signal handler; else null.
Output* standardOutputIfMade();
// runProgram writes standard output out at its end itself.
void standardOutputEndsWithTheProgram();

}  // namespace console
