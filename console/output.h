#pragma once
#include <signal.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "ending_signals.h"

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
  // A print writes its bytes straight into the free part of the buffer,
  // from freeStart() up to bufferEnd(), then says with filledTo() how far
  // it got, before any other call on the output.
  char* freeStart() { return buffer_ + length_; }
  char* bufferEnd() { return buffer_ + kBufferSize; }
  void filledTo(const char* at) { length_ = static_cast<std::size_t>(at - buffer_); }
  // Bytes that did not fit what is free: what fits goes in, and a full
  // buffer goes out only when more must follow it, so the last write of a
  // run holds the rest.
  void writeAcross(const char* text, std::size_t length);
  // Whether the bytes of a value (a %s or %c argument) are written as they
  // stand. On a terminal they are not quite: a byte that would drive the
  // terminal is drawn in one cell instead, and 128..255 as Latin-1.
  bool valuesAsTheyAre() const { return values_ == Values::AsTheyAre; }
  // One byte of a value, as a terminal is to get it.
  void drawValue(uint8_t byte);
  // Ends one print: on a terminal its text goes out now. False when a
  // write failed since the print began.
  bool endPrint() {
    if (unbuffered_ == 1) writeOut();
    bool ok = !printFailed_;
    printFailed_ = false;
    printDone();
    return ok;
  }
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
    if (length_ == kBufferSize) writeOut();
    buffer_[length_++] = c;
  }
  enum class Values : uint8_t { AsTheyAre, DrawnPlain, DrawnUtf8 };
  void askTerminal();
  // Writes out what is held. With `patienceMs`, as before an end by a
  // signal, each write waits at most that long for room, then the rest
  // is dropped.
  void writeOut(int patienceMs = -1);
  void printDone() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    printing_ = 0;
    if (int sig = heldBackSignal()) endHeldBack(sig);
  }
  // What the print left held goes out, then the program ends by `sig`.
  void endHeldBack(int sig);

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
