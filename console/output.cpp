#include "output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "ending_signals.h"
#include "terminal.h"

namespace console {
namespace {

constinit Output standardOut(STDOUT_FILENO, Output::AskTerminal{});

// How long the last writes before an end by a signal wait for a reader
// that has stopped reading.
constexpr int kEndingPatienceMs = 1000;

bool writableWithin(int fd, int ms) {
  pollfd writable{fd, POLLOUT, 0};
  int n;
  while ((n = ::poll(&writable, 1, ms)) < 0 && errno == EINTR) {
  }
  return n > 0;
}

}  // namespace

Output& standardOutput() { return standardOut; }

bool Output::unbuffered() {
  if (unbuffered_ < 0) unbuffered_ = terminal().outputIsTerminal() ? 1 : 0;
  return unbuffered_ == 1;
}

bool Output::endPrint() {
  if (unbuffered()) writeOut();
  bool ok = !printFailed_;
  printFailed_ = false;
  printDone();
  return ok;
}

void Output::flush() {
  beginPrint();
  writeOut();
  printDone();
}

void Output::printDone() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  printing_ = 0;
  if (int sig = heldBackSignal()) {
    writeOut(kEndingPatienceMs);  // what the print left held
    endBySignal(sig);
  }
}

bool Output::flushFromSignal() {
  if (printing_) return false;
  writeOut(kEndingPatienceMs);
  return true;
}

bool Output::waitWritable() {
  pollfd writable{fd_, POLLOUT, 0};
  while (::poll(&writable, 1, -1) < 0) {
    if (errno != EINTR || heldBackSignal()) return false;
  }
  return true;
}

void Output::writeOut(int patienceMs) {
  std::size_t done = 0;
  while (done < length_) {
    if (patienceMs >= 0 && !writableWithin(fd_, patienceMs)) break;
    ssize_t n = ::write(fd_, buffer_ + done, length_ - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    // A signal that ends the program stops a write that cannot go on,
    // such as one to a pipe whose reader has stopped reading.
    if (n < 0 && errno == EINTR && !heldBackSignal()) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitWritable()) continue;
    if (!(n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))) {
      // What cannot be written is dropped; print reports it and goes on.
      if (!everFailed_) error_ = n < 0 ? errno : EIO;
      printFailed_ = everFailed_ = true;
    }
    break;
  }
  length_ = 0;
}

}  // namespace console
