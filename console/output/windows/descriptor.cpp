#include "console/output/descriptor.h"

#include <fcntl.h>
#include <io.h>

namespace console {

std::ptrdiff_t writeSome(int fd, const char* bytes, std::size_t n) {
  // The bytes as they are: no line end turned into another.
  static bool binary[3] = {};
  if (fd >= 0 && fd < 3 && !binary[fd]) {
    _setmode(fd, _O_BINARY);
    binary[fd] = true;
  }
  return _write(fd, bytes, static_cast<unsigned>(n));
}

// A write to a pipe or a file waits of itself until it is done.
bool writableWithin(int, int) { return true; }

}  // namespace console
