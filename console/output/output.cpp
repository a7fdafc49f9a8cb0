#include "console/output/output.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "console/screen/cell.h"
#include "console/screen/screen.h"
#include "console/signals/ending_signals.h"
#include "console/signals/print_guard.h"
#include "console/terminal/terminal.h"
#include "console/terminal/write_all.h"

namespace console {
namespace {

// In static storage without a destructor, so that a program that ends
// through runProgram registers nothing to run at exit.
alignas(Output) unsigned char standardStorage[sizeof(Output)];
bool programWritesItOut = false;

}  // namespace

Output& makeStandardOutput() {
  Output* out = new (standardStorage) Output(kStandardOutput, Output::AskTerminal{});
  standardMade = out;
  writeOutBeforeEnding([] { standardMade->flushFromSignal(); });
  if (!programWritesItOut) std::atexit([] { standardMade->flush(); });
  return *out;
}

void leaveStandardOutputToTheProgram() { programWritesItOut = true; }

void Output::askTerminal() {
  Terminal& t = terminal();
  buffering_ = t.outputIsTerminal() ? Buffering::Unbuffered : Buffering::Buffered;
  if (buffering_ == Buffering::Unbuffered) {
    screen_ = &controllingScreen();
    utf8_ = t.utf8();
  }
}

void Output::endHeldBack(int sig) {
  writeOut(kEndingPatienceMs);
  endBySignal(sig);
}

void Output::out(const char* bytes, std::size_t n) {
  while (const void* found = std::memchr(bytes, '\n', n)) {
    const auto run = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
    put(bytes, run);
    put("\r\n", 2);
    bytes += run + 1;
    n -= run + 1;
  }
  put(bytes, n);
}

void Output::value(const char* bytes, std::size_t n) {
  if (!screen_) return out(bytes, n);
  // Runs of bytes that go as they are leave through out(); a byte that
  // would drive the terminal goes as its cell.
  std::size_t run = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const CellBytes shown = printedValue(static_cast<uint8_t>(bytes[i]), utf8_);
    if (shown.length == 1 && shown.bytes[0] == bytes[i]) continue;
    out(bytes + run, i - run);
    put(shown.bytes, shown.length);
    run = i + 1;
  }
  out(bytes + run, n - run);
}

void Output::pad(std::size_t n) {
  static constexpr char kBlanks[] = "                                ";
  for (std::size_t run; n > 0; n -= run) {
    run = n < sizeof kBlanks - 1 ? n : sizeof kBlanks - 1;
    put(kBlanks, run);
  }
}

void Output::flush() {
  beginPrint();
  writeOut();
  if (int sig = endGuardedPrint()) endHeldBack(sig);
}

void Output::flushFromSignal() { writeOut(kEndingPatienceMs); }

void Output::put(const char* bytes, std::size_t n) {
  while (n > kBufferSize - length_) {
    const std::size_t room = kBufferSize - length_;
    std::memcpy(buffer_ + length_, bytes, room);
    length_ = kBufferSize;
    bytes += room;
    n -= room;
    writeOut();
  }
  std::memcpy(buffer_ + length_, bytes, n);
  length_ += n;
}

void Output::writeOut(int patienceMs) {
  if (screen_ && patienceMs < 0) screen_->printed({buffer_, length_});
  // Once the program is ending by a signal nothing waits for long, and
  // what a reader will not take is dropped with all that would follow it,
  // so the output never has a gap.
  const WriteAll how{.patienceMs = patienceMs, .hurry = [] { return heldBackSignal() != 0; }};
  int error = 0;
  const Written written = abandoned_ ? Written::All : writeAll(fd_, {buffer_, length_}, how, &error);
  if (written == Written::TimedOut) abandoned_ = true;
  if (written == Written::Failed) {
    // What cannot be written is dropped; print reports it and goes on.
    if (!everFailed_) error_ = error;
    printFailed_ = everFailed_ = true;
  }
  length_ = 0;
}

}  // namespace console
