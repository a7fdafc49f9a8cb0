#pragma once
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace console {

// How long a way out waits for a terminal to take its last bytes.
constexpr int kEndingPatienceMs = 1000;

// Writes all of `bytes` to the terminal on `fd`, going on after a signal;
// what the terminal refuses is dropped. With `patienceMs`, as on the ways
// out, a terminal that has not taken them all by then gets the rest
// dropped too: a program never waits for good on a terminal whose reader
// has stopped reading. Async-signal-safe.
inline void writeAll(int fd, std::string_view bytes, int patienceMs = -1) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const long long deadlineMs = now.tv_sec * 1000LL + now.tv_nsec / 1000000 + patienceMs;
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (patienceMs >= 0) {
      ::clock_gettime(CLOCK_MONOTONIC, &now);
      const long long left = deadlineMs - (now.tv_sec * 1000LL + now.tv_nsec / 1000000);
      pollfd writable{fd, POLLOUT, 0};
      const int ready = left > 0 ? ::poll(&writable, 1, static_cast<int>(left)) : 0;
      if (ready == 0) return;
      if (ready < 0) {
        if (errno == EINTR) continue;
        return;
      }
    }
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (!(n < 0 && errno == EINTR))
      return;
  }
}

}  // namespace console
