/*
 * Repeats write() until the bytes are gone, the deadline passes or an error ends it. Under a
 * deadline, poll() goes before each write, so that a full terminal costs a bounded wait.
 */
#include "console/terminal/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/terminal/monotonic.h"

namespace console {

Written writeAll(int fd, std::string_view bytes, WriteAll how, int* error) {
  int64_t deadline = how.patienceMs >= 0 ? monotonicMs() + how.patienceMs : -1;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Asked again each round until it says yes; the deadline is then fixed and not pushed back.
    if (deadline < 0 && how.hurry && how.hurry()) deadline = monotonicMs() + kEndingPatienceMs;
    if (deadline >= 0) {
      const int64_t left = deadline - monotonicMs();
      pollfd writable{fd, POLLOUT, 0};
      // Past the deadline, one look whether the reader has room still.
      const int ready = ::poll(&writable, 1, left > 0 ? static_cast<int>(left) : 0);
      if (ready == 0) return Written::TimedOut;
      if (ready < 0 && errno == EINTR) continue;
    }
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd writable{fd, POLLOUT, 0};
      // With a deadline set, the poll at the top of the loop does the waiting instead.
      if (deadline < 0) ::poll(&writable, 1, -1);
    } else {
      // A write that returns 0 sets no errno, so EIO is reported for it.
      if (error) *error = n < 0 ? errno : EIO;
      return Written::Failed;
    }
  }
  return Written::All;
}

}  // namespace console
