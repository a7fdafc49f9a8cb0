/*
 * Passes each call straight to POSIX once, with no retry, so a short or failed write shows in the
 * result.
 */
#include "console/output/descriptor.h"

#include <poll.h>
#include <unistd.h>

namespace console {

std::ptrdiff_t writeSome(int fd, const char* bytes, std::size_t n) { return ::write(fd, bytes, n); }

bool writableWithin(int fd, int ms) {
  pollfd writable{fd, POLLOUT, 0};
  // An error or hang-up also counts as writable, so the next write reports it; a timeout gives
  // false.
  return ::poll(&writable, 1, ms) > 0;
}

}  // namespace console
