#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "byte_source.h"
#include "terminal.h"

namespace console {
namespace {

// Waits up to `ms` (-1: for ever) for `fd` to have something to read; a
// hang-up or an error counts, as the read that follows meets it.
bool readableWithin(int fd, int ms) {
  pollfd input{fd, POLLIN, 0};
  int n;
  while ((n = ::poll(&input, 1, ms)) < 0 && errno == EINTR) {
  }
  return n != 0;
}

}  // namespace

void FdSource::prepare(InputMode mode) {
  if (terminal_) terminal_->use(mode);
}

ssize_t FdSource::read(uint8_t* into, std::size_t size, InputMode mode) {
  prepare(mode);
  for (;;) {
    ssize_t n = ::read(fd_, into, size);
    if (n >= 0) return n;
    if (errno == EAGAIN || errno == EWOULDBLOCK)
      readableWithin(fd_, -1);
    else if (errno != EINTR)
      return -1;
  }
}

bool FdSource::byteWithin(int ms, InputMode mode) {
  prepare(mode);
  return readableWithin(fd_, ms);
}

ByteSource& standardSource() {
  static FdSource source(STDIN_FILENO, &terminal());
  return source;
}

}  // namespace console
