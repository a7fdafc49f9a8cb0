#include "console/terminal/write_all.h"

#include <unistd.h>

#include <cerrno>

#include "page.h"

namespace console {

// In the page standard output and standard error are the widget, which
// takes everything at once. Elsewhere a write goes to the descriptor, which
// under Node.js is a pipe or a file that waits of itself.
Written writeAll(int fd, std::string_view bytes, WriteAll, int* error) {
  if (onPage() && (fd == kStandardOutput || fd == kStandardError)) {
    pageWrite(bytes.data(), bytes.size());
    return Written::All;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (!(n < 0 && errno == EINTR)) {
      if (error) *error = n < 0 ? errno : EIO;
      return Written::Failed;
    }
  }
  return Written::All;
}

}  // namespace console
