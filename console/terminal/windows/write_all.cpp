#include "console/terminal/write_all.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>

namespace console {

// A write to the console, a pipe or a file waits of itself until it is
// done: there is no reader's patience to keep.
Written writeAll(int fd, std::string_view bytes, WriteAll, int* error) {
  // The bytes as they are: no line end turned into another.
  static bool binary[3] = {};
  if (fd >= 0 && fd < 3 && !binary[fd]) {
    _setmode(fd, _O_BINARY);
    binary[fd] = true;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const int n = _write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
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
