/*
 * Gathers the pieces of a print in one fixed buffer and hands them to writeAll when the buffer
 * overflows or the print must go out. A print runs from beginPrint through any number of out,
 * lines, value and pad calls to endPrint; the guard around it holds back an ending signal, which
 * endGuarded then delivers. Whether screen_ is set decides both how values are drawn and whether
 * the screen is told of the text.
 */
#include "console/output/output.h"

#include <cstring>

#include "console/screen/cell.h"
#include "console/screen/screen.h"
#include "console/signals/print_guard.h"
#include "console/signals/ending_signals.h"
#include "console/terminal/terminal.h"
#include "console/terminal/write_all.h"

namespace console {

void Output::askTerminal() {
  const bool onTerminal = terminal().outputIsTerminal();
  buffering_ = onTerminal ? Buffering::Unbuffered : Buffering::Buffered;
  if (!onTerminal) return;
  terminal().takeOutput();
  screen_ = &controllingScreen();
}

void Output::beginPrint() {
  if (buffering_ == Buffering::AskTheTerminal) askTerminal();
  beginGuardedPrint();
}

void Output::out(const char* bytes, std::size_t n) {
  // length_ never exceeds kBufferSize, so the subtraction cannot wrap; an exact fit leaves the
  // buffer full and unwritten.
  if (n <= kBufferSize - length_) {  // as most pieces are: one copy
    std::memcpy(buffer_ + length_, bytes, n);
    length_ += n;
    return;
  }
  // With 500 bytes held and 30 to add, 12 fill the buffer, 512 go out, and 18 stay held.
  while (n > 0) {
    if (length_ == kBufferSize) writeOut();
    const std::size_t run = n < kBufferSize - length_ ? n : kBufferSize - length_;
    std::memcpy(buffer_ + length_, bytes, run);
    length_ += run;
    bytes += run;
    n -= run;
  }
}

void Output::lines(const char* bytes, std::size_t n) {
  while (const void* found = std::memchr(bytes, '\n', n)) {
    const auto run = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
    out(bytes, run);
    put('\r');
    put('\n');
    bytes += run + 1;
    n -= run + 1;
  }
  out(bytes, n);
}

void Output::value(const char* bytes, std::size_t n) {
  if (!screen_) return lines(bytes, n);
  const bool utf8 = terminal().utf8();
  for (std::size_t i = 0; i < n; ++i) {
    const CellBytes shown = printedValue(static_cast<uint8_t>(bytes[i]), utf8);
    for (uint8_t b = 0; b < shown.length; ++b) putLine(shown.bytes[b]);
  }
}

void Output::pad(std::size_t blanks) {
  while (blanks > 0) {
    if (length_ == kBufferSize) writeOut();
    const std::size_t run = blanks < kBufferSize - length_ ? blanks : kBufferSize - length_;
    std::memset(buffer_ + length_, ' ', run);
    length_ += run;
    blanks -= run;
  }
}

bool Output::endPrint() {
  if (buffering_ == Buffering::Unbuffered) writeOut();
  const bool ok = !printFailed_;
  printFailed_ = false;
  endGuarded();
  return ok;
}

void Output::flush() {
  beginPrint();
  writeOut();
  endGuarded();
}

void Output::flushFromSignal() { writeOut(kEndingPatienceMs); }

void Output::endGuarded() {
  // Buffered output may still hold text here, so it goes out before the signal ends the program.
  if (int sig = endGuardedPrint()) {
    writeOut(kEndingPatienceMs);
    endBySignal(sig);
  }
}

void Output::writeOut(int patienceMs) {
  if (screen_ && patienceMs < 0) screen_->printed({buffer_, length_});
  // Once the program is ending by a signal nothing waits for long, and
  // what a reader will not take is dropped with all that would follow it,
  // so the output never has a gap.
  const WriteAll how{.patienceMs = patienceMs, .hurry = [] { return heldBackSignal() != 0; }};
  int error = 0;
  // Once abandoned, later text counts as written, so it is discarded without an error.
  const Written written = abandoned_ ? Written::All : writeAll(fd_, {buffer_, length_}, how, &error);
  if (written == Written::TimedOut) abandoned_ = true;
  if (written == Written::Failed) {
    // What cannot be written is dropped; print reports it and goes on.
    if (error_ == 0) error_ = error;
    printFailed_ = true;
  }
  // Emptied whatever the outcome, since callers go on to fill the buffer without checking for room
  // again.
  length_ = 0;
}

}  // namespace console
