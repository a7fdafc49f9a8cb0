#pragma once
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace console {

// Writes all of `bytes` to the terminal on `fd`, going on after a signal;
// what the terminal refuses is dropped. Async-signal-safe.
inline void writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (!(n < 0 && errno == EINTR))
      return;
  }
}

}  // namespace console
