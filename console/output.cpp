#include "output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "terminal.h"

namespace console {

Output::Output(int fd, bool unbuffered) : fd_(fd), unbuffered_(unbuffered) {}

Output::~Output() { flush(); }

bool Output::endPrint() {
  if (unbuffered_) writeOut();
  bool ok = !printFailed_;
  printFailed_ = false;
  return ok;
}

void Output::flush() { writeOut(); }

void Output::writeOut() {
  std::size_t done = 0;
  while (done < length_) {
    ssize_t n = ::write(fd_, buffer_ + done, length_ - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd writable{fd_, POLLOUT, 0};
      ::poll(&writable, 1, -1);
    } else {
      // What cannot be written is dropped; print reports it and goes on.
      if (!everFailed_) error_ = n < 0 ? errno : EIO;
      printFailed_ = everFailed_ = true;
      break;
    }
  }
  length_ = 0;
}

Output& standardOutput() {
  static Output out(STDOUT_FILENO, terminal().outputIsTerminal());
  return out;
}

}  // namespace console
