#pragma once
#include <cstddef>
#include <cstdint>

#include "console/signals/print_guard.h"

namespace console {

class Screen;

// The one place where printed text leaves the program, by out(), value()
// and pad(). Every line feed goes out as carriage return and line feed.
// On a terminal each print is written out before it returns; elsewhere
// text is held in a 512-byte buffer that is written out when full and
// when the program ends.
//
// A signal that ends the program must not lose what is held, nor write a
// buffer that a print is changing: each print is guarded (print_guard.h),
// and a signal that lands meanwhile is held back until the print is done.
class Output {
 public:
  static constexpr std::size_t kBufferSize = 512;

  // `unbuffered`: each print goes out before it returns, as on a terminal.
  constexpr Output(int fd, bool unbuffered)
      : fd_(fd), buffering_(unbuffered ? Buffering::Unbuffered : Buffering::Buffered) {}
  // Unbuffered when the program's terminal says `fd` is a terminal, asked
  // at the first print.
  struct AskTerminal {};
  constexpr Output(int fd, AskTerminal) : fd_(fd) {}
  ~Output() { flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void beginPrint() {
    if (buffering_ == Buffering::NotYetAsked) askTerminal();
    beginGuardedPrint();
  }
  // The program's own text (a format's literals, the digits of a number),
  // each line feed as CR LF.
  void out(const char* bytes, std::size_t n);
  // A value it prints (the text of a %s, the byte of a %c): as out(), and
  // on a terminal drawn as the screen draws printed values.
  void value(const char* bytes, std::size_t n);
  // `n` blanks.
  void pad(std::size_t n);
  // Ends one print: on a terminal its text goes out now. False when a
  // write failed since the print began.
  bool endPrint() {
    if (buffering_ == Buffering::Unbuffered) writeOut();
    bool ok = !printFailed_;
    printFailed_ = false;
    if (int sig = endGuardedPrint()) endHeldBack(sig);
    return ok;
  }
  void flush();
  // From a signal handler, with no print under way: writes out what is
  // held, waiting a while at most for a reader. Async-signal-safe.
  void flushFromSignal();

  // True once any write has failed; error() is the errno of the first.
  bool everFailed() const { return everFailed_; }
  int error() const { return error_; }

 private:
  enum class Buffering : uint8_t { NotYetAsked, Unbuffered, Buffered };
  void askTerminal();
  // The one way bytes go into the buffer: what fits goes in, and a full
  // buffer goes out only when more must follow it, so the last write of a
  // run holds the rest.
  void put(const char* bytes, std::size_t n);
  // Writes out what is held. With `patienceMs`, as before an end by a
  // signal, a reader that has not taken it all by then gets the rest,
  // and all that would follow, dropped.
  void writeOut(int patienceMs = -1);
  // What the print left held goes out, then the program ends by `sig`.
  void endHeldBack(int sig);

  int fd_;
  Buffering buffering_ = Buffering::NotYetAsked;
  Screen* screen_ = nullptr;  // on a terminal: its screen, which follows what is written
  bool utf8_ = false;         // the terminal's
  bool printFailed_ = false;
  bool everFailed_ = false;
  bool abandoned_ = false;  // ending, with a reader that took no more
  int error_ = 0;
  std::size_t length_ = 0;
  char buffer_[kBufferSize] = {};
};

// Standard output, made at its first use. It is written out at the end
// of runProgram or, in a program of one's own, at exit.
Output& makeStandardOutput();
inline Output* standardMade = nullptr;
inline Output& standardOutput() { return standardMade ? *standardMade : makeStandardOutput(); }
// runProgram writes standard output out at its end itself: nothing is to
// be registered to run at exit.
void leaveStandardOutputToTheProgram();

}  // namespace console
