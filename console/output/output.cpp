#include "console/output/output.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#include "console/output/descriptor.h"
#include "console/screen/cell.h"
#include "console/screen/screen.h"
#include "console/signals/ending_signals.h"
#include "console/signals/print_guard.h"
#include "console/terminal/terminal.h"

namespace console {
namespace {

// In static storage without a destructor, so that a program that ends
// through runProgram registers nothing to run at exit.
alignas(Output) unsigned char standardStorage[sizeof(Output)];
bool programWritesItOut = false;

// How long the last writes before an end by a signal wait for a reader
// that has stopped reading.
constexpr int kEndingPatienceMs = 1000;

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
    values_ = t.utf8() ? Values::DrawnUtf8 : Values::DrawnPlain;
    screen_ = &controllingScreen();
  }
}

void Output::endHeldBack(int sig) {
  writeOut(kEndingPatienceMs);
  endBySignal(sig);
}

std::size_t Output::putDrawnText(const char* text) {
  const char* const start = text;
  for (; *text; ++text) putDrawn(static_cast<uint8_t>(*text));
  return static_cast<std::size_t>(text - start);
}

void Output::putCharacter(uint8_t byte) {
  if (values_ != Values::AsTheyAre) return putDrawn(byte);
  if (byte == '\n') return put("\r\n", 2);
  const char c = static_cast<char>(byte);
  put(&c, 1);
}

void Output::putDrawn(uint8_t byte) {
  if (byte == '\n') return put("\r\n", 2);
  // Control codes are handed on as they are, but those that would drive
  // the terminal; bytes from 128 on are drawn as the Latin-1 they stand for.
  if (byte < 128 && !drivesTheTerminal(byte)) {
    char c = static_cast<char>(byte);
    return put(&c, 1);
  }
  const CellBytes cell = cellFor(byte, values_ == Values::DrawnUtf8);
  for (char c : cell.view()) put(&c, 1);
}

void Output::flush() {
  beginPrint();
  writeOut();
  if (int sig = endGuardedPrint()) endHeldBack(sig);
}

void Output::flushFromSignal() { writeOut(kEndingPatienceMs); }

void Output::putAcross(const char* bytes, std::size_t n) {
  while (n > kBufferSize - length_) {
    std::size_t room = kBufferSize - length_;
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
  std::size_t done = 0;
  while (done < length_ && !abandoned_) {
    // Once the program is ending by a signal nothing waits for long, and
    // what a reader will not take is dropped with all that would follow
    // it, so the output never has a gap.
    if (heldBackSignal()) patienceMs = kEndingPatienceMs;
    if (patienceMs >= 0 && !writableWithin(fd_, patienceMs)) {
      abandoned_ = true;
      break;
    }
    ssize_t n = writeSome(fd_, buffer_ + done, length_ - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (patienceMs < 0) writableWithin(fd_, -1);
    } else {
      // What cannot be written is dropped; print reports it and goes on.
      if (!everFailed_) error_ = n < 0 ? errno : EIO;
      printFailed_ = everFailed_ = true;
      break;
    }
  }
  length_ = 0;
}

}  // namespace console
