#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/input/fd_source.h"
#include "console/terminal/monotonic.h"

namespace console {

// A signal cuts a read or a wait short, and the read goes on.
std::ptrdiff_t FdSource::read(uint8_t* into, std::size_t size, InputMode) {
  for (;;) {
    ssize_t n = ::read(fd_, into, size);
    if (n >= 0) return n;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd input{fd_, POLLIN, 0};
      ::poll(&input, 1, -1);
    } else if (errno != EINTR) {
      return -1;
    }
  }
}

// The wait ends at a deadline on a monotonic clock, so signals landing
// meanwhile neither shorten nor lengthen it. A hang-up or an error counts
// as a byte: the read that follows meets it.
bool FdSource::byteWithin(int ms, InputMode) {
  const int64_t deadline = monotonicMs() + ms;
  for (;;) {
    const int64_t left = deadline - monotonicMs();
    pollfd input{fd_, POLLIN, 0};
    int n = ::poll(&input, 1, left > 0 ? static_cast<int>(left) : 0);
    if (n >= 0) return n > 0;
    if (errno != EINTR) return true;
  }
}

ByteSource& standardSource() {
  static FdSource source(STDIN_FILENO);
  return source;
}

}  // namespace console
