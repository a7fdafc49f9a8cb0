#include "output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>

#include "bytes.h"
#include "cell.h"
#include "ending_signals.h"
#include "screen.h"
#include "terminal.h"

namespace console {
namespace {

// In static storage without a destructor, so that a program that ends
// through runProgram registers nothing to run at exit.
alignas(Output) unsigned char standardStorage[sizeof(Output)];
Output* volatile standardMade = nullptr;
bool endsWithTheProgram = false;

// How long the last writes before an end by a signal wait for a reader
// that has stopped reading.
constexpr int kEndingPatienceMs = 1000;

// Whether `fd` takes more within `ms` (-1: for ever); false when a signal
// cut the wait short, so the writer can see whether it is to end.
bool writableWithin(int fd, int ms) {
  pollfd writable{fd, POLLOUT, 0};
  return ::poll(&writable, 1, ms) > 0;
}

}  // namespace

Output& standardOutput() {
  if (standardMade) return *standardMade;
  Output* out = new (standardStorage) Output(STDOUT_FILENO, Output::AskTerminal{});
  standardMade = out;
  if (!endsWithTheProgram) std::atexit([] { standardMade->flush(); });
  return *out;
}

Output* standardOutputIfMade() { return standardMade; }

void standardOutputEndsWithTheProgram() { endsWithTheProgram = true; }

void Output::askTerminal() {
  Terminal& t = terminal();
  unbuffered_ = t.outputIsTerminal() ? 1 : 0;
  if (unbuffered_ == 1) {
    values_ = t.utf8() ? Values::DrawnUtf8 : Values::DrawnPlain;
    tracksScreen_ = true;
  }
}

void Output::drawValue(uint8_t byte) {
  if (byte == '\n') {
    append('\r');
    return append('\n');
  }
  // Control codes are handed on as they are, but those that would drive
  // the terminal; bytes from 128 on are drawn as the Latin-1 they stand for.
  if (byte < 128 && !drivesTheTerminal(byte)) return append(static_cast<char>(byte));
  CellBytes cell = cellFor(byte, values_ == Values::DrawnUtf8);
  for (char c : cell.view()) append(c);
}

void Output::flush() {
  beginPrint();
  writeOut();
  printDone();
}

void Output::endHeldBack(int sig) {
  writeOut(kEndingPatienceMs);
  endBySignal(sig);
}

bool Output::flushFromSignal() {
  if (printing_) return false;
  writeOut(kEndingPatienceMs);
  return true;
}

void Output::writeAcross(const char* text, std::size_t length) {
  while (length > kBufferSize - length_) {
    // What fits goes in; a full buffer goes out only when more follows.
    std::size_t room = kBufferSize - length_;
    copyBytes(buffer_ + length_, text, room);
    length_ = kBufferSize;
    text += room;
    length -= room;
    writeOut();
  }
  copyBytes(buffer_ + length_, text, length);
  length_ += length;
}

void Output::writeOut(int patienceMs) {
  if (tracksScreen_ && patienceMs < 0) controllingScreen().printed({buffer_, length_});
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
    ssize_t n = ::write(fd_, buffer_ + done, length_ - done);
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
